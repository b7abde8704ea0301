import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import SystemFunctionsEnum 1.0
import ConfigParametersEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The steering HMIs' page: response of the steering axis, the force feedback
// of force-feedback devices with their lock angle, and the axis calibration.
ColumnLayout {
    id: steering

    property var page: null
    property var wizard: null
    readonly property var nodes: page ? page.nodes : []
    readonly property bool hasForceFeedback: calibration.isForceFeedback
    // One lock angle per force-feedback device type, each within its own type's
    // range (the calibration's). Taken anew only when the device types change:
    // a new list would rebuild the fields and lose what the user typed.
    readonly property string lockFieldsKey: JSON.stringify(calibration.lockAngleRanges)
    property var lockFields: []
    onLockFieldsKeyChanged: lockFields = JSON.parse(lockFieldsKey)
    Component.onCompleted: lockFields = JSON.parse(lockFieldsKey)

    spacing: Theme.spacing

    ValueRanges {
        wizard: steering.wizard
        systemFunction: SystemFunctions.FUNCTION_HMI_STEERING
        parameters: [
            { paramID: ConfigParameters.HMI_Steer_Progressivity, name: qsTr("Progressivity"), entry: "hmi.steer.progressivity", unit: "%", from: 0, to: 100 },
            { paramID: ConfigParameters.HMI_Steer_Low_Pass_Filter_Coefficient, name: qsTr("Low pass filter"), entry: "hmi.steer.lowPassFilter", unit: "", from: 0, to: 100 }
        ]
        Layout.fillWidth: true
    }
    Label {
        visible: steering.hasForceFeedback
        text: qsTr("Force Feedback")
        font.bold: true
        Layout.topMargin: Theme.spacing
    }
    ValueRanges {
        visible: steering.hasForceFeedback
        wizard: steering.hasForceFeedback ? steering.wizard : null
        systemFunction: SystemFunctions.FUNCTION_HMI_STEERING
        parameters: steering.hasForceFeedback ? [
            { paramID: ConfigParameters.HMI_Steer_ForceFeedback_Nominal_Current, name: qsTr("Nominal motor current"), entry: "hmi.forceFeedback.nominalCurrent", unit: "mA", from: 500, to: 4000 }
        ] : []
        Layout.fillWidth: true
    }
    // One lock angle per force-feedback device type, read from and written to
    // the modules of that type only.
    Repeater {
        id: lockAngles
        model: steering.lockFields
        EditableParameter {
            wizard: steering.wizard
            systemFunction: SystemFunctions.FUNCTION_HMI_STEERING
            deviceType: modelData.deviceType
            name: steering.lockFields.length > 1 ? qsTr("Center to lock angle (%1)").arg(commons.deviceTypeToString(deviceType, false))
                                                 : qsTr("Center to lock angle")
            unit: "°"
            paramID: ConfigParameters.HMI_Steer_ForceFeedback_Max_Angle
            entry: "hmi.forceFeedback.maxAngle"
            from: modelData.min
            to: modelData.max
            Layout.fillWidth: true
        }
    }
    Button {
        objectName: "calibrateSteering"
        text: qsTr("Calibrate Steering Axis...")
        enabled: steering.nodes.length > 0
        onClicked: calibration.open()
    }

    HmiCalibration {
        id: calibration
        moduleFunction: SystemFunctions.FUNCTION_HMI_STEERING
        nodes: steering.nodes
        wizard: steering.wizard
        lockAngleFields: {
            var fields = []
            for (var i = 0; i < lockAngles.count; ++i)
                if (lockAngles.itemAt(i))
                    fields.push(lockAngles.itemAt(i))
            return fields
        }
    }
}
