import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The car interface: what it hears from the car (speed, gear), or that the
// car has stopped sending.
ModuleTile {
    id: tile

    readonly property bool carData: valid.value !== 0
    readonly property var gears: ({ 99: qsTr("Park"), 1: qsTr("Reverse"), 2: qsTr("Neutral"), 3: qsTr("Drive"),
                                    4: qsTr("Sport"), 5: qsTr("Plus"), 6: qsTr("Minus"), 7: qsTr("On the move"),
                                    8: qsTr("Other") })

    ModuleEntry { id: speed; node: tile.nodeID; name: "carInterface.speed"; pollMs: 500; active: tile.polling }
    ModuleEntry { id: gear; node: tile.nodeID; name: "carInterface.gear"; pollMs: 500; active: tile.polling }
    ModuleEntry { id: valid; node: tile.nodeID; name: "carInterface.dataValid"; pollMs: 500; active: tile.polling }

    Label {
        objectName: "noCarData" + tile.nodeID
        visible: tile.ready && !tile.carData
        text: qsTr("No data from car!")
        color: Theme.error
        font.bold: true
    }
    ValueRow {
        objectName: "carSpeed" + tile.nodeID
        visible: tile.ready && tile.carData
        label: qsTr("Vehicle speed")
        text: speed.text
    }
    ValueRow {
        objectName: "carGear" + tile.nodeID
        visible: tile.ready && tile.carData
        label: qsTr("Gear")
        text: tile.gears[gear.value] !== undefined ? tile.gears[gear.value] : qsTr("Unknown")
    }
}
