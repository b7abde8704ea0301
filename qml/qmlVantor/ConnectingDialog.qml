import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Shown while an interface connects; turns into its failed state after 10 s
// without a module (or when the interface is lost), and closes by itself as
// soon as the first module is listed.
Dialog {
    id: dialog
    objectName: "connectingDialog"

    property bool failed: false
    readonly property bool connecting: vantor.isConnecting
    readonly property int deviceCount: canOpen.devices.length

    title: failed ? qsTr("Timeout") : qsTr("Connecting")
    modal: true
    closePolicy: Popup.NoAutoClose
    width: 320
    anchors.centerIn: Overlay.overlay

    function openWaiting() {
        failed = false
        timeout.restart()
        open()
    }

    function openFailed() {
        timeout.stop()
        failed = true
        open()
    }

    onConnectingChanged: if (connecting) openWaiting()
    onDeviceCountChanged: if (deviceCount > 0) close()
    onOpened: if (!failed && deviceCount > 0) close()
    onClosed: timeout.stop()

    Timer {
        id: timeout
        interval: 10000
        onTriggered: dialog.failed = true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing
        Label {
            objectName: "connectingText"
            text: dialog.failed ? qsTr("Connection timeout!") : qsTr("Please wait...")
            Layout.alignment: Qt.AlignHCenter
        }
        BusyIndicator {
            visible: !dialog.failed
            running: dialog.visible && !dialog.failed
            Layout.alignment: Qt.AlignHCenter
        }
    }

    footer: DialogButtonBox {
        visible: dialog.failed
        Button {
            objectName: "connectingClose"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
