import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// A board without a device type, as it leaves production: who it is, and
// "Set Device Type..." to make it the module it is built as (a technician's task).
ModuleTile {
    id: tile

    readonly property bool maySet: vantor.userRole >= UserRoles.ROLE_TECHNICIAN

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
        enabled: tile.ready && tile.maySet
        onClicked: AppWindow.window.openDeviceTypeSetter(tile.device)
    }
    Label {
        objectName: "setDeviceTypeReason" + tile.nodeID
        visible: !tile.maySet
        text: qsTr("Only a technician or an expert may set the device type.")
        color: Theme.muted
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
}
