import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "."

// Picks the interface to connect: one radio button per name the controller lists.
Dialog {
    id: dialog
    objectName: "connectDialog"

    property string selected: ""

    title: qsTr("Connect")
    modal: true
    width: 400
    anchors.centerIn: Overlay.overlay

    onAboutToShow: {
        scanError.visible = false
        selected = String(commons.getSetting("interfaces/lastSelected") || "")
        if (vantor.interfaces.indexOf(selected) < 0 && !vantor.isScanning)
            vantor.refreshInterfaces()
    }

    onAccepted: {
        if (selected.length === 0 || vantor.interfaces.indexOf(selected) < 0)
            return
        vantor.selectInterface(selected)
        commons.setSetting("interfaces/lastSelected", selected)
    }

    Connections {
        target: vantor
        function onConnectionStatusChanged() {
            if (vantor.isConnected)
                dialog.close()
        }
        function onBtDiscoveryError() { scanError.visible = true }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Repeater {
            model: vantor.interfaces
            RadioButton {
                objectName: "interface_" + modelData
                text: modelData
                checked: modelData === dialog.selected
                onClicked: dialog.selected = modelData
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "noInterfaces"
            visible: vantor.interfaces.length === 0 && !vantor.isScanning
            text: qsTr("No interfaces found.")
            color: Theme.muted
        }
        BusyIndicator {
            objectName: "scanBusy"
            visible: vantor.isScanning
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            id: scanError
            objectName: "scanError"
            visible: false
            text: qsTr("Failed to scan for Bluetooth devices!")
            color: Theme.error
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                objectName: "refreshInterfaces"
                text: qsTr("Refresh")
                enabled: !vantor.isScanning
                onClicked: {
                    scanError.visible = false
                    vantor.refreshInterfaces()
                }
            }
            Item { Layout.fillWidth: true }
            CheckBox {
                objectName: "autoConnect"
                text: qsTr("Auto Connect")
                checked: Scripts.isFlagSet(commons.getSetting("interfaces/autoConnect"))
                onToggled: commons.setSetting("interfaces/autoConnect", checked)
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "connectOk"
            text: qsTr("OK")
            enabled: dialog.selected.length > 0 && vantor.interfaces.indexOf(dialog.selected) >= 0
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "connectCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
