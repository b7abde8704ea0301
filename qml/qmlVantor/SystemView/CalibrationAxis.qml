import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The axis of one HMI module in the calibration dialog: its state machine
// (polled until it reaches its configuration state), its raw channels while
// idle and its angle while calibrating or done.
ColumnLayout {
    id: axis

    property var device: null
    property bool isGasBrake: false
    property bool showRawValues: true
    property bool open: false
    property bool configured: false
    // The state a command was last sent for, and the ticks until it is sent again.
    property int commandedFor: -1
    property int resendTicks: 0
    readonly property int nodeID: device ? device.nodeID : 0
    readonly property int state: Math.round(stateEntry.value)
    // The catalogue names the axis's entries "hmi.steer…" or "hmi.gas…".
    readonly property string entries: isGasBrake ? "hmi.gas" : "hmi.steer"
    readonly property int limit: device ? Scripts.angleLimit(device.deviceType) : 1000

    function resetAngle() { if (angle.object) angle.object.resetMinMax() }

    spacing: Theme.spacing / 2

    ModuleEntry { id: stateEntry; node: axis.nodeID; name: "module.state"; pollMs: 100; active: axis.open && !axis.configured }
    ModuleEntry { id: angle; node: axis.nodeID; name: axis.entries + "Angle"; pollMs: 100; active: axis.open && !axis.showRawValues }

    RowLayout {
        Label {
            text: axis.device ? commons.deviceTypeToString(axis.device.deviceType) + " (" + qsTr("node %1").arg(axis.nodeID) + ")" : ""
            font.bold: true
            Layout.fillWidth: true
        }
        Label {
            objectName: "axisState" + (axis.isGasBrake ? "GasBrake_" : "Steering_") + axis.nodeID
            text: axis.configured ? qsTr("Ready") : qsTr("Preparing...")
            color: axis.configured ? Theme.ok : Theme.muted
        }
    }
    CalibDataChannel {
        visible: axis.showRawValues
        node: axis.nodeID
        entry: axis.entries + "Sensor1"
        label: qsTr("Raw channel 1")
        active: axis.open && axis.showRawValues
        Layout.fillWidth: true
    }
    CalibDataChannel {
        visible: axis.showRawValues
        node: axis.nodeID
        entry: axis.entries + "Sensor2"
        label: qsTr("Raw channel 2")
        active: axis.open && axis.showRawValues
        Layout.fillWidth: true
    }
    RowLayout {
        visible: !axis.showRawValues
        spacing: Theme.spacing
        Label {
            text: qsTr("Angle")
            Layout.preferredWidth: 120
        }
        RangeView {
            from: -axis.limit
            to: axis.limit
            value: angle.value
            seenMin: angle.minValue
            seenMax: angle.maxValue
            Layout.fillWidth: true
        }
        Label {
            objectName: "angleValue" + (axis.isGasBrake ? "GasBrake_" : "Steering_") + axis.nodeID
            text: qsTr("%1°").arg(Math.round(angle.value))
            horizontalAlignment: Text.AlignRight
            Layout.preferredWidth: 60
        }
    }
}
