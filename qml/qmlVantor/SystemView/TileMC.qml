import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// A motor-control module: where its motor stands, the current it draws and
// how warm it is; technicians also see how it is configured.
ModuleTile {
    id: tile

    property string positionLabel: qsTr("Position")
    // The catalogue's entry of the motor's position: an angle or a stroke.
    property string positionEntry: ""

    ModuleEntry { id: position; name: tile.positionEntry; node: tile.nodeID; pollMs: 200; active: tile.polling }
    ModuleEntry { id: current; node: tile.nodeID; name: "actuator.current"; pollMs: 500; active: tile.polling }
    ModuleEntry { id: temperature; node: tile.nodeID; name: "actuator.temperature"; pollMs: 2000; active: tile.polling }

    ValueRow {
        objectName: "motorPosition" + tile.nodeID
        visible: tile.ready
        label: tile.positionLabel
        text: position.text
    }
    ValueRow {
        objectName: "motorCurrent" + tile.nodeID
        visible: tile.ready
        label: qsTr("Motor current")
        text: current.text
    }
    ValueRow {
        objectName: "motorTemperature" + tile.nodeID
        visible: tile.ready
        label: qsTr("Temperature")
        text: temperature.text
    }
    ModuleParameters {
        objectName: "motorParameters" + tile.nodeID
        visible: tile.ready && vantor.userRole >= UserRoles.ROLE_TECHNICIAN
        device: tile.ready ? tile.device : null
        Layout.fillWidth: true
    }
}
