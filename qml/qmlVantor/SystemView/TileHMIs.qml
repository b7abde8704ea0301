import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// An HMI module: the axes it has (steering, gas/brake) with both redundant
// raw channels and the angle; the 3-D view of the device when the program
// carries it and the user has it enabled.
ModuleTile {
    id: tile

    readonly property int flags: device ? (device.deviceType & 0xFF) : 0
    readonly property bool steering: (flags & 1) !== 0
    readonly property bool gasBrake: (flags & 6) !== 0
    readonly property string viewPage: "qrc:/qmlVantor/HMI/HmiView.qml"

    ModuleEntry { id: steer1; node: tile.nodeID; name: "hmi.steerSensor1"; pollMs: 100; active: tile.polling && tile.steering }
    ModuleEntry { id: steer2; node: tile.nodeID; name: "hmi.steerSensor2"; pollMs: 100; active: tile.polling && tile.steering }
    ModuleEntry { id: steerAngle; node: tile.nodeID; name: "hmi.steerAngle"; pollMs: 100; active: tile.polling && tile.steering }
    ModuleEntry { id: gas1; node: tile.nodeID; name: "hmi.gasSensor1"; pollMs: 100; active: tile.polling && tile.gasBrake }
    ModuleEntry { id: gas2; node: tile.nodeID; name: "hmi.gasSensor2"; pollMs: 100; active: tile.polling && tile.gasBrake }
    ModuleEntry { id: gasAngle; node: tile.nodeID; name: "hmi.gasAngle"; pollMs: 100; active: tile.polling && tile.gasBrake }

    ValueRow {
        objectName: "steeringAngle" + tile.nodeID
        visible: tile.ready && tile.steering
        label: qsTr("Steering angle")
        text: steerAngle.text
    }
    DoubleBar {
        objectName: "steeringChannels" + tile.nodeID
        visible: tile.ready && tile.steering
        label: qsTr("Steering sensors")
        first: steer1.value
        second: steer2.value
        maximum: 30000
        Layout.fillWidth: true
    }
    ValueRow {
        objectName: "gasBrakeAngle" + tile.nodeID
        visible: tile.ready && tile.gasBrake
        label: qsTr("Gas/brake angle")
        text: gasAngle.text
    }
    DoubleBar {
        objectName: "gasBrakeChannels" + tile.nodeID
        visible: tile.ready && tile.gasBrake
        label: qsTr("Gas/brake sensors")
        first: gas1.value
        second: gas2.value
        maximum: 30000
        Layout.fillWidth: true
    }
    Loader {
        objectName: "hmiView" + tile.nodeID
        active: tile.ready && pageCatalogue.contains(tile.viewPage) && Scripts.isFlagSet(commons.getSetting("enable3d"))
        Component.onCompleted: if (pageCatalogue.contains(tile.viewPage)) setSource(tile.viewPage, { module: tile.device })
        Layout.fillWidth: true
        Layout.preferredHeight: item ? 240 : 0
    }
}
