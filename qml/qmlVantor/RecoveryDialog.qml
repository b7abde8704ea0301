import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Keeps modules in their bootloaders while they power up, for a module whose
// firmware no longer starts. Closing the dialog always stops the backdoor.
Dialog {
    id: dialog
    objectName: "recoveryDialog"

    title: qsTr("Enter Recovery")
    modal: true
    width: Math.min(460, parent ? parent.width - 32 : 460)
    anchors.centerIn: Overlay.overlay

    onClosed: canOpen.setBackDoorRunning(false)

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.margin

        Label {
            text: qsTr("!!! PROCEED WITH CAUTION !!!")
            color: Theme.error
            font.bold: true
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "recoveryInstructions"
            text: qsTr("Use this only when a module no longer starts its firmware. Start the backdoor, then "
                       + "switch the ignition off and on again: the modules stay in their bootloaders. Then open "
                       + "the firmware update and flash them. Stop the backdoor when you are done.")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "backdoorButton"
            text: canOpen.backDoorRunning ? qsTr("Stop Backdoor") : qsTr("Start Backdoor")
            highlighted: canOpen.backDoorRunning
            Layout.alignment: Qt.AlignHCenter
            onClicked: canOpen.setBackDoorRunning(!canOpen.backDoorRunning)
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "recoveryClose"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
