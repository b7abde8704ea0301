import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import DeviceTypeEnum 1.0
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "qrc:/qmlVantor/SystemView/SystemRules.js" as Rules
import ".."

// The modules attached to a CPU, one row each with its identity; in the
// system overview the CPU itself heads the list. Experts load a module behind
// the gateway on demand; a ready module opens its information dialog.
ColumnLayout {
    id: list

    property var cpu: null
    property bool showCpu: true
    // In diagnostic mode a module's firmware is compared with the latest release.
    property bool markOutdated: false

    readonly property bool narrow: width < 550
    readonly property bool isExpert: vantor.userRole >= UserRoles.ROLE_EXPERT
    readonly property var rows: cpu ? (showCpu ? [cpu] : []).concat(cpu.attachedDevices) : []

    spacing: 2

    RowLayout {
        spacing: Theme.spacing
        Layout.fillWidth: true
        Label { text: ""; Layout.preferredWidth: 28 }
        Label { text: qsTr("Module"); font.bold: true; Layout.fillWidth: true }
        Label { text: qsTr("PCB Serial"); font.bold: true; visible: !list.narrow; Layout.preferredWidth: 110 }
        Label { text: qsTr("Module Serial"); font.bold: true; visible: !list.narrow; Layout.preferredWidth: 110 }
        Label { text: qsTr("FW Version"); font.bold: true; visible: !list.narrow; Layout.preferredWidth: 100 }
        Label { text: qsTr("Node"); font.bold: true; Layout.preferredWidth: 40 }
        Label { text: qsTr("Info"); font.bold: true; Layout.preferredWidth: 80 }
    }

    Repeater {
        model: list.rows
        RowLayout {
            id: row
            objectName: "moduleRow" + modelData.nodeID
            readonly property var device: modelData
            readonly property bool current: Rules.firmwareCurrent(DeviceTypeRules.isBattery(device.deviceType), device.fwVersion,
                                                                  fwUpdater.latestVersion)
            spacing: Theme.spacing
            Layout.fillWidth: true

            FontIcon {
                icon: IconMap[DeviceTypeRules.iconName(row.device.deviceType)]
                color: row.device.isReady ? Theme.accent : Theme.muted
                size: 22
                Layout.preferredWidth: 28
            }
            Label {
                objectName: "moduleName" + row.device.nodeID
                text: row.device === list.cpu && list.showCpu
                      ? commons.deviceTypeToString(DeviceType.DEVTYPE_CPU, false)
                      : commons.deviceTypeToString(row.device.deviceType, false)
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            SerialLabel {
                serial: row.device.pcbSerialNumber
                visible: !list.narrow
                Layout.preferredWidth: 110
            }
            SerialLabel {
                serial: row.device.moduleSerialNumber
                visible: !list.narrow
                Layout.preferredWidth: 110
            }
            Label {
                objectName: "moduleFirmware" + row.device.nodeID
                text: row.device.fwVersion
                visible: !list.narrow
                color: list.markOutdated && !row.current ? Theme.warning : Theme.foreground
                font.family: fixedFont.family
                Layout.preferredWidth: 100
                ToolTip.visible: list.markOutdated && !row.current && fwHover.hovered
                ToolTip.text: qsTr("Newer firmware available: %1").arg(fwUpdater.latestVersion)
                HoverHandler { id: fwHover }
            }
            Label {
                text: row.device.nodeID
                Layout.preferredWidth: 40
            }
            RowLayout {
                spacing: 4
                Layout.preferredWidth: 80
                ToolButton {
                    objectName: "loadModule" + row.device.nodeID
                    visible: Rules.canLoad(list.isExpert, row.device.isReady, row.device.enumerationProgress)
                    text: qsTr("Load")
                    onClicked: canOpen.enumerateGatewayDevice(row.device)
                }
                Label {
                    objectName: "loadProgress" + row.device.nodeID
                    visible: !row.device.isReady && row.device.enumerationProgress > 0
                    text: "(" + Scripts.percent(row.device.enumerationProgress, true) + "%)"
                }
                ModuleInfoButton {
                    objectName: "moduleInfo" + row.device.nodeID
                    device: row.device
                }
                ModuleCompatibility {
                    objectName: "compatibility" + row.device.nodeID
                    device: row.device
                }
            }
        }
    }
}
