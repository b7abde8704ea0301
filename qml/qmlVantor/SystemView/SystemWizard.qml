import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import SystemFunctionsEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The wizard's pages: Welcome (user and set), one page per system function
// with the parameters a technician sets there, and Finish.
Item {
    id: pagesRoot

    property var wizard: null
    readonly property var pages: [welcome, hmiSteering, hmiGasBrake, actSteering, actBrake, actAcceleration,
                                  carInterface, battery, undefinedModules, finish]

    anchors.fill: parent

    WizardPageSelectSet {
        id: welcome
        objectName: "wizardPageWelcome"
        index: 0
        alwaysPresent: true
        wizard: pagesRoot.wizard
        allowExitPage: wizard !== null && wizard.setChosen
    }

    WizardPage {
        id: hmiSteering
        objectName: "wizardPageSteeringHmi"
        index: 1
        systemFunction: SystemFunctions.FUNCTION_HMI_STEERING
        nodes: canOpen.systemHMIsSteering
        category: "HMI Specific"
        icon: IconMap.steering
        HmiSteering {
            page: hmiSteering
            wizard: pagesRoot.wizard
            Layout.fillWidth: true
        }
    }
    WizardPage {
        id: hmiGasBrake
        objectName: "wizardPageGasBrakeHmi"
        index: 2
        systemFunction: SystemFunctions.FUNCTION_HMI_GASBRAKE
        nodes: canOpen.systemHMIsGasBrake
        category: "HMI Specific"
        icon: IconMap.speedometer
        HmiGasBrake {
            page: hmiGasBrake
            wizard: pagesRoot.wizard
            Layout.fillWidth: true
        }
    }
    WizardPage {
        id: actSteering
        objectName: "wizardPageSteeringActuator"
        index: 4
        systemFunction: SystemFunctions.FUNCTION_ACT_STEERING
        nodes: canOpen.systemACTsSteering
        category: "Car Specific"
        icon: IconMap.steering
        ValueRanges {
            wizard: pagesRoot.wizard
            systemFunction: actSteering.systemFunction
            parameters: [
                { paramID: 300, name: qsTr("Torque limit"), entry: "actuator.steer.torqueLimit", unit: "Nm", from: 0, to: 20, decimals: 1 },
                { paramID: 302, name: qsTr("Velocity limit"), entry: "actuator.steer.velocityLimit", unit: "°/s", from: 30, to: 720 },
                { paramID: 303, name: qsTr("Maximum steer angle"), entry: "actuator.steer.maxAngle", unit: "°", from: 90, to: 900 },
                { paramID: 301, name: qsTr("Power steering assist torque"), entry: "actuator.steer.assistTorque", unit: "Nm", from: 0, to: 5, decimals: 1 }
            ]
        }
    }
    WizardPage {
        id: actBrake
        objectName: "wizardPageBrakeActuator"
        index: 5
        systemFunction: SystemFunctions.FUNCTION_ACT_BRAKE
        nodes: canOpen.systemACTsBrake
        category: "Car Specific"
        icon: IconMap.car
        ValueRanges {
            wizard: pagesRoot.wizard
            systemFunction: actBrake.systemFunction
            parameters: [
                { paramID: 400, name: qsTr("Force limit"), entry: "actuator.brake.forceLimit", unit: "N", from: 100, to: 1500 },
                { paramID: 401, name: qsTr("Velocity limit"), entry: "actuator.brake.velocityLimit", unit: "mm/s", from: 10, to: 300 },
                { paramID: 402, name: qsTr("Position limit"), entry: "actuator.brake.positionLimit", unit: "mm", from: 5, to: 100 },
                { paramID: 404, name: qsTr("Pressure limit"), entry: "actuator.brake.pressureLimit", unit: "bar", from: 10, to: 160 },
                // The car's brake pressure range, measured at installation: kept with the set only.
                { paramID: 405, name: qsTr("Brake pressure range of the car"), entry: "", unit: "bar", from: 0, to: 250 }
            ]
        }
    }
    WizardPage {
        id: actAcceleration
        objectName: "wizardPageAccelerationActuator"
        index: 6
        systemFunction: SystemFunctions.FUNCTION_ACT_ACCELERATION
        nodes: canOpen.systemACTsAcceleration
        category: "Car Specific"
        icon: IconMap.gauge
        Label {
            text: qsTr("The accelerator takes the gas limit from the system overview; it has no parameters of its own here.")
            wrapMode: Text.WordWrap
            color: Theme.muted
            Layout.fillWidth: true
        }
    }
    WizardPage {
        id: carInterface
        objectName: "wizardPageCarInterface"
        index: 7
        systemFunction: SystemFunctions.FUNCTION_CARINTERFACE
        nodes: canOpen.systemCarInterface
        category: "Car Specific"
        icon: IconMap.car
        Label {
            text: qsTr("The car interface reads the car's data; it has no parameters to set.")
            wrapMode: Text.WordWrap
            color: Theme.muted
            Layout.fillWidth: true
        }
    }
    WizardPage {
        id: battery
        objectName: "wizardPageBattery"
        index: 8
        systemFunction: SystemFunctions.FUNCTION_BAT
        nodes: canOpen.systemBATs
        category: "Car Specific"
        icon: IconMap.carBattery
        Label {
            text: qsTr("The battery has no parameters to set.")
            wrapMode: Text.WordWrap
            color: Theme.muted
            Layout.fillWidth: true
        }
    }
    WizardPage {
        id: undefinedModules
        objectName: "wizardPageUndefined"
        index: 99
        systemFunction: SystemFunctions.FUNCTION_NONE
        nodes: canOpen.systemUndefined
        title: qsTr("Undefined Modules")
        Label {
            text: qsTr("These modules have no device type yet: set the kind of module each is built as.")
            wrapMode: Text.WordWrap
            color: Theme.muted
            Layout.fillWidth: true
        }
        Flow {
            objectName: "undefinedModuleTiles"
            spacing: Theme.margin
            Layout.fillWidth: true
            Repeater {
                model: canOpen.systemUndefined
                TileMinimal { device: modelData; active: undefinedModules.isActive }
            }
        }
    }
    WizardPage {
        id: finish
        objectName: "wizardPageFinish"
        index: 100
        alwaysPresent: true
        title: qsTr("Finish")
        icon: IconMap.check
        Label {
            objectName: "finishText"
            text: qsTr("Please press \"Close\" to finish parametrization.")
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }
}
