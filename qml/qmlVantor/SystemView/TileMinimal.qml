import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import ".."

// A board without a device type, as it leaves production: who it is, and
// "Set Device Type..." to make it the module it is built as.
ModuleTile {
    id: tile

    ValueRow { label: qsTr("Module Serial"); text: tile.device ? tile.device.moduleSerialNumber : "" }
    ValueRow { label: qsTr("PCB Serial"); text: tile.device ? tile.device.pcbSerialNumber : "" }
    Label {
        text: qsTr("This module has no device type yet.")
        color: Theme.muted
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    Button {
        objectName: "setDeviceType" + tile.nodeID
        text: qsTr("Set Device Type...")
        enabled: tile.ready
        onClicked: AppWindow.window.openDeviceTypeSetter(tile.device)
    }
}
