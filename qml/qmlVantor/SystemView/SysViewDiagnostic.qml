import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import DeviceTypeEnum 1.0
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The system in diagnostic mode: leave it, start the commissioning wizard,
// reboot the secondary modules, and per CPU its version and the modules
// attached to it with their identity and compatibility.
ScrollingPage {
    id: page
    objectName: "sysViewDiagnostic"

    readonly property bool isExpert: vantor.userRole >= UserRoles.ROLE_EXPERT

    spacing: Theme.margin

    Tile {
        objectName: "diagnosticPane"
        title: qsTr("Diagnostic Mode")
        enabled: !canOpen.isAttaching
        Layout.fillWidth: true

        GridLayout {
            columns: 2
            columnSpacing: 2 * Theme.margin
            rowSpacing: Theme.spacing
            Label { text: qsTr("Exit Diagnostic Mode") }
            Button {
                objectName: "exitDiagnosticButton"
                text: qsTr("Exit")
                onClicked: fwUpdater.exitDiagnosticMode()
            }
            Label { text: qsTr("Commissioning Wizard") }
            Button {
                objectName: "startWizardButton"
                text: qsTr("Start")
                highlighted: true
                onClicked: AppWindow.window.startParametrisation()
            }
            Label { text: qsTr("Reboot to"); visible: page.isExpert }
            RowLayout {
                visible: page.isExpert
                spacing: Theme.spacing
                Button {
                    objectName: "rebootFirmwareButton"
                    text: qsTr("Firmware")
                    onClicked: canOpen.rebootSecondaryModules()
                }
                Button {
                    objectName: "rebootRecoveryButton"
                    text: qsTr("Recovery")
                    onClicked: canOpen.rebootSecondaryModules(true)
                }
            }
        }
    }

    GridLayout {
        columns: page.width > 1150 ? 2 : 1
        columnSpacing: Theme.margin
        rowSpacing: Theme.margin
        Layout.fillWidth: true

        Repeater {
            model: canOpen.systemCPUsDiagnostic
            Tile {
                id: cpuPane
                readonly property var cpu: modelData
                objectName: "diagnosticCpu" + cpu.nodeID
                title: commons.deviceTypeToString(DeviceType.DEVTYPE_BOOTLOADER_HX3_CPU)
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop

                ModuleEntry { id: revision; node: cpuPane.cpu.isReady ? cpuPane.cpu.nodeID : 0; name: "module.revision" }
                Connections {
                    target: cpuPane.cpu
                    function onIsReadyChanged() { if (cpuPane.cpu.isReady) revision.read() }
                }
                Component.onCompleted: if (cpu.isReady) revision.read()

                Label {
                    objectName: "cpuVersion" + cpuPane.cpu.nodeID
                    visible: cpuPane.cpu.isReady
                    text: qsTr("Version: ") + CpuStatus.versionText(revision.value)
                }
                RowLayout {
                    spacing: Theme.spacing
                    Label { text: qsTr("Modules List"); font.bold: true }
                    BusyIndicator {
                        objectName: "attachingIndicator" + cpuPane.cpu.nodeID
                        running: canOpen.isAttaching
                        visible: running
                        Layout.preferredHeight: 28
                        Layout.preferredWidth: 28
                    }
                }
                Label {
                    objectName: "noModules" + cpuPane.cpu.nodeID
                    visible: cpuPane.cpu.attachedDevices.length === 0
                    text: qsTr("No connected modules...")
                    color: Theme.muted
                }
                CpuModulesList {
                    visible: cpuPane.cpu.attachedDevices.length > 0
                    cpu: cpuPane.cpu
                    showCpu: false
                    markOutdated: true
                    Layout.fillWidth: true
                }
            }
        }
    }
}
