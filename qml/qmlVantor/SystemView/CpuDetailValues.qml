import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// What a CPU measures and how each stage of the system stands: per stage the
// state of steering, gas and brake, then battery and car interface.
ColumnLayout {
    id: details

    property var cpu: null
    property bool active: true

    readonly property int nodeID: cpu ? cpu.nodeID : 0
    readonly property var stage: CpuStatus.stages(interfaceVersion.value, [s1.value, s3.value, s5.value, s7.value, s9.value],
                                                  s11.value)
    readonly property var codeTexts: [qsTr("Off"), qsTr("OK"), qsTr("Warning"), qsTr("Fault")]
    readonly property var codeColors: [Theme.muted, Theme.ok, Theme.warning, Theme.error]

    spacing: Theme.spacing

    ModuleEntry { id: interfaceVersion; node: details.nodeID; name: "cpu.interfaceVersion"; pollMs: 10000; active: details.active }
    ModuleEntry { id: oemVoltage; node: details.nodeID; name: "cpu.supplyVoltage"; pollMs: 1000; active: details.active }
    ModuleEntry { id: oemCurrent; node: details.nodeID; name: "cpu.oemCurrent"; pollMs: 1000; active: details.active }
    ModuleEntry { id: systemCurrent; node: details.nodeID; name: "cpu.systemCurrent"; pollMs: 1000; active: details.active }
    ModuleEntry { id: s1; node: details.nodeID; name: "cpu.stageExternal"; pollMs: 1000; active: details.active }
    ModuleEntry { id: s3; node: details.nodeID; name: "cpu.stageHmi"; pollMs: 1000; active: details.active }
    ModuleEntry { id: s5; node: details.nodeID; name: "cpu.stageCpu"; pollMs: 1000; active: details.active }
    ModuleEntry { id: s7; node: details.nodeID; name: "cpu.stageLink"; pollMs: 1000; active: details.active }
    ModuleEntry { id: s9; node: details.nodeID; name: "cpu.stageActuator"; pollMs: 1000; active: details.active }
    ModuleEntry { id: s11; node: details.nodeID; name: "cpu.stageSupply"; pollMs: 1000; active: details.active }
    ModuleEntry { id: s13; node: details.nodeID; name: "cpu.systemStatus"; pollMs: 1000; active: details.active }

    Label { text: qsTr("Measurement Values"); font.bold: true }
    GridLayout {
        columns: 2
        columnSpacing: Theme.margin
        rowSpacing: 2
        Label { text: qsTr("OEM battery voltage"); color: Theme.muted }
        Label {
            objectName: "oemVoltage" + details.nodeID
            text: oemVoltage.text
            font.family: fixedFont.family
        }
        Label { text: qsTr("OEM battery current"); color: Theme.muted }
        Label {
            objectName: "oemCurrent" + details.nodeID
            text: oemCurrent.text
            font.family: fixedFont.family
        }
        Label { text: qsTr("System battery current"); color: Theme.muted }
        Label {
            objectName: "systemCurrent" + details.nodeID
            text: systemCurrent.text
            font.family: fixedFont.family
        }
    }

    Label { text: qsTr("Stage Status"); font.bold: true }
    Label {
        visible: !CpuStatus.hasStageStatus(interfaceVersion.value)
        text: qsTr("This firmware does not report its stages.")
        color: Theme.muted
    }
    ColumnLayout {
        objectName: "stageStatus" + details.nodeID
        visible: CpuStatus.hasStageStatus(interfaceVersion.value)
        spacing: 2
        RowLayout {
            spacing: Theme.margin
            Label { text: ""; Layout.preferredWidth: 40 }
            Label { text: qsTr("Steer"); color: Theme.muted; Layout.preferredWidth: 70 }
            Label { text: qsTr("Gas"); color: Theme.muted; Layout.preferredWidth: 70 }
            Label { text: qsTr("Brake"); color: Theme.muted; Layout.preferredWidth: 70 }
        }
        Repeater {
            model: details.stage.rows
            RowLayout {
                objectName: "stage" + modelData.name + details.nodeID
                spacing: Theme.margin
                Label { text: modelData.name; font.family: fixedFont.family; Layout.preferredWidth: 40 }
                Repeater {
                    model: [modelData.steer, modelData.gas, modelData.brake]
                    Label {
                        text: details.codeTexts[modelData]
                        color: details.codeColors[modelData]
                        font.bold: modelData > 1
                        Layout.preferredWidth: 70
                    }
                }
            }
        }
    }
    GridLayout {
        visible: CpuStatus.hasStageStatus(interfaceVersion.value)
        columns: 2
        columnSpacing: Theme.margin
        rowSpacing: 2
        Label { text: qsTr("System status"); color: Theme.muted }
        Label {
            objectName: "stageSystemStatus" + details.nodeID
            text: commons.systemStatusToString(CpuStatus.systemStatus(s13.value))
            font.bold: true
        }
        Label { text: "BAT"; font.family: fixedFont.family }
        Label {
            objectName: "stageBattery" + details.nodeID
            text: details.codeTexts[Math.max(0, details.stage.battery)]
            color: details.codeColors[Math.max(0, details.stage.battery)]
        }
        Label { text: "CI"; font.family: fixedFont.family }
        Label {
            objectName: "stageCarInterface" + details.nodeID
            text: details.codeTexts[Math.max(0, details.stage.carInterface)]
            color: details.codeColors[Math.max(0, details.stage.carInterface)]
        }
    }
}
