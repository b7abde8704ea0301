import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The axis of one HMI module in the calibration dialog: whether it reached its
// configuration state, its raw channels while idle and its angle while
// calibrating or done.
ColumnLayout {
    id: axis

    property var device: null
    property bool isGasBrake: false
    property bool showRawValues: true
    property bool open: false
    property bool configured: false
    // Largest angle shown either side of neutral, in degrees.
    property int limit: 1000
    readonly property int nodeID: device ? device.nodeID : 0
    // The catalogue names the axis's entries "hmi.steer…" or "hmi.gas…".
    readonly property string entries: isGasBrake ? "hmi.gas" : "hmi.steer"

    function resetAngle() { if (angle.object) angle.object.resetMinMax() }

    spacing: Theme.spacing / 2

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
