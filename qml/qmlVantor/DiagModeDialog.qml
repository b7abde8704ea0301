import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import DiagModeStateEnum 1.0
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Follows the firmware service into and out of the diagnostic mode and tells
// the user when to switch the ignition.
Dialog {
    id: dialog
    objectName: "diagModeDialog"

    readonly property int diagState: fwUpdater.diagModeState
    property string text: ""
    property bool preparing: false

    modal: true
    closePolicy: Popup.NoAutoClose
    width: 360
    anchors.centerIn: Overlay.overlay

    onDiagStateChanged: {
        if (diagState === DiagModeState.STATE_ENTER) {
            title = qsTr("Entering diagnostic mode")
            text = ""
            preparing = false
            open()
        } else if (diagState === DiagModeState.STATE_EXIT) {
            title = qsTr("Exiting diagnostic mode")
            text = qsTr("Preparing, please wait...")
            preparing = true
            preparation.restart()
            open()
        } else {
            close()
        }
    }

    Connections {
        target: fwUpdater
        function onRequestIgnitionToggle(requestState) {
            dialog.text = requestState ? qsTr("Please turn on ignition again") : qsTr("Please turn off ingition now")
        }
    }

    Timer {
        id: preparation
        interval: 2000
        onTriggered: dialog.preparing = false
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing
        Label {
            objectName: "diagModeText"
            text: dialog.text
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        ProgressBar {
            indeterminate: true
            visible: dialog.preparing
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "diagModeCancel"
            text: qsTr("Cancel")
            onClicked: {
                fwUpdater.finishEnterDiagnosticMode()
                Toasts.show(qsTr("Aborted: ") + dialog.title + "!", ToastDuration.LONG)
                dialog.close()
            }
        }
    }
}
