import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import SystemFunctionsEnum 1.0
import ConfigParametersEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The gas/brake HMIs' page: response and dead zones of both directions, and
// the axis calibration (passive on every device).
ColumnLayout {
    id: gasBrake

    property var page: null
    property var wizard: null
    readonly property var nodes: page ? page.nodes : []

    spacing: Theme.spacing

    ValueRanges {
        wizard: gasBrake.wizard
        systemFunction: SystemFunctions.FUNCTION_HMI_GASBRAKE
        parameters: [
            { paramID: ConfigParameters.HMI_Gas_Progressivity, name: qsTr("Gas progressivity"), entry: "hmi.gas.progressivity", unit: "%", from: 0, to: 100 },
            { paramID: ConfigParameters.HMI_Brake_Progressivity, name: qsTr("Brake progressivity"), entry: "hmi.brake.progressivity", unit: "%", from: 0, to: 100 },
            { paramID: ConfigParameters.HMI_Gas_Dead_Zone, name: qsTr("Gas dead zone"), entry: "hmi.gas.deadZone", unit: "%", from: 0, to: 20, decimals: 1 },
            { paramID: ConfigParameters.HMI_Brake_Dead_Zone, name: qsTr("Brake dead zone"), entry: "hmi.brake.deadZone", unit: "%", from: 0, to: 20, decimals: 1 },
            { paramID: ConfigParameters.HMI_GasBrake_Low_Pass_Filter_Coefficient, name: qsTr("Low pass filter"), entry: "hmi.gasBrake.lowPassFilter", unit: "", from: 0, to: 100 }
        ]
        Layout.fillWidth: true
    }
    Button {
        objectName: "calibrateGasBrake"
        text: qsTr("Calibrate Gas / Brake Axis...")
        enabled: gasBrake.nodes.length > 0
        onClicked: calibration.open()
    }

    HmiCalibration {
        id: calibration
        moduleFunction: SystemFunctions.FUNCTION_HMI_GASBRAKE
        nodes: gasBrake.nodes
        wizard: gasBrake.wizard
    }
}
