import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import "qrc:/"
import ".."

// A motor-control module: where its motor stands, the current it draws and
// how warm it is; technicians also see how it is configured.
ModuleTile {
    id: tile

    property string positionLabel: qsTr("Position")
    property real positionScale: 1
    property string positionUnit: ""
    property int positionDecimals: 0

    ModuleEntry { id: position; node: tile.nodeID; index: 0x3000; sub: 1; pollMs: 200; active: tile.polling }
    ModuleEntry { id: current; node: tile.nodeID; index: 0x3000; sub: 2; pollMs: 500; active: tile.polling }
    ModuleEntry { id: temperature; node: tile.nodeID; index: 0x3000; sub: 3; pollMs: 2000; active: tile.polling }

    ValueRow {
        objectName: "motorPosition" + tile.nodeID
        visible: tile.ready
        label: tile.positionLabel
        text: (position.value * tile.positionScale).toFixed(tile.positionDecimals) + " " + tile.positionUnit
    }
    ValueRow {
        objectName: "motorCurrent" + tile.nodeID
        visible: tile.ready
        label: qsTr("Motor current")
        text: (current.value / 1000).toFixed(2) + " A"
    }
    ValueRow {
        objectName: "motorTemperature" + tile.nodeID
        visible: tile.ready
        label: qsTr("Temperature")
        text: (temperature.value / 10).toFixed(1) + " °C"
    }
    ModuleParameters {
        objectName: "motorParameters" + tile.nodeID
        visible: tile.ready && vantor.userRole >= UserRoles.ROLE_TECHNICIAN
        device: tile.ready ? tile.device : null
        Layout.fillWidth: true
    }
}
