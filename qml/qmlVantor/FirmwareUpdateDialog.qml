import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import FirmwareUpdateStateEnum 1.0
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "."

// The firmware update of the modules on the bus: one row per module with its
// state and installed version; cannot be closed while an update runs.
Dialog {
    id: dialog
    objectName: "firmwareUpdateDialog"

    property var mainWindow
    property bool recovery: false
    readonly property int serviceState: fwUpdater.fwUpdateState
    readonly property bool updating: serviceState === FwUpdateState.STATE_POWER_OFF
                                     || serviceState === FwUpdateState.STATE_BOOT_BOOTLOADER
                                     || serviceState === FwUpdateState.STATE_FLASH_FIRMWARE
                                     || serviceState === FwUpdateState.STATE_BOOT_FIRMWARE
    readonly property bool technician: vantor.loggedIn && vantor.userRole >= UserRoles.ROLE_TECHNICIAN

    title: recovery ? qsTr("Recovery") : qsTr("Update")
    modal: true
    closePolicy: updating ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Math.min(720, mainWindow ? mainWindow.width - 32 : 720)
    height: Scripts.updateDialogHeight(mainWindow ? mainWindow.height : 800, rowsColumn.implicitHeight)
    anchors.centerIn: Overlay.overlay

    function openUpdate() {
        recovery = false
        prepare()
        open()
    }

    function openRecovery() {
        recovery = true
        prepare()
        open()
    }

    function prepare() {
        fwUpdater.checkForLocalUpdateFiles()
        channelLabel.text = qsTr("Release channel: ") + commons.getSettingText("RemoteBranch")
        var newest = fwUpdater.latestVersions.indexOf(fwUpdater.latestVersion)
        versionBox.currentIndex = newest >= 0 ? newest : 0
    }

    // The state text of the service or of one module.
    function stateText(state, forModule) {
        var manual = fwUpdater.manualPowerCycle
        switch (state) {
        case FwUpdateState.STATE_UPDATE_AVAILABLE: return qsTr("To start update, press update.")
        case FwUpdateState.STATE_POWER_OFF: return manual ? qsTr("Turn off ignition.") : qsTr("Please wait...")
        case FwUpdateState.STATE_BOOT_BOOTLOADER: return manual ? qsTr("Turn ignition back on.") : qsTr("Please wait...")
        case FwUpdateState.STATE_FLASH_FIRMWARE: return qsTr("Flashing firmware. Please stand by.")
        case FwUpdateState.STATE_BOOT_FIRMWARE: return qsTr("Firmware flashed, starting up...")
        case FwUpdateState.STATE_UPDATE_DONE:
            return manual ? qsTr("Firmware update done. Please restart module.") : qsTr("Firmware update done.")
        case FwUpdateState.STATE_ERROR:
            return forModule ? qsTr("Firmware update failed.")
                             : qsTr("Failed to download update, please check internet connection.")
        default: return commons.fwUpdateStateToString(state)
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            Label {
                id: channelLabel
                objectName: "updateChannel"
                color: Theme.muted
                Layout.fillWidth: true
            }
            Label { text: qsTr("Version") }
            ComboBox {
                id: versionBox
                objectName: "versionBox"
                model: fwUpdater.latestVersions
                enabled: !dialog.updating
                Layout.preferredWidth: 200
            }
        }
        Label {
            objectName: "updateState"
            text: dialog.stateText(dialog.serviceState, false)
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        // The rows' full height (not a list view's estimate, which changes as
        // the view's height does) sizes the dialog.
        ScrollView {
            id: rowsView
            clip: true
            contentWidth: availableWidth
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                id: rowsColumn
                width: rowsView.availableWidth
                spacing: 4

                Repeater {
                    id: rows
                    objectName: "updateRows"
                    model: fwUpdater.updateNodes

                    delegate: Rectangle {
                        objectName: "updateRow_" + modelData.node
                        width: rowsColumn.width
                        height: rowLayout.implicitHeight + 12
                        radius: Theme.tileRadius
                        color: Theme.tile
                        border.color: Theme.tileBorder

                        readonly property int nodeState: Number(modelData.state)

                        RowLayout {
                            id: rowLayout
                            anchors.fill: parent
                            anchors.margins: 6
                            spacing: Theme.spacing

                            CheckBox {
                                objectName: "updateEnabled_" + modelData.node
                                visible: dialog.technician
                                enabled: !dialog.updating
                                checked: Scripts.isFlagSet(modelData.enabled)
                                onToggled: fwUpdater.setUpdateEnabled(Number(modelData.node), checked)
                            }
                            ColumnLayout {
                                spacing: 0
                                Layout.preferredWidth: 240
                                Label {
                                    text: commons.deviceTypeToString(Number(modelData.type))
                                    font.bold: true
                                    elide: Text.ElideRight
                                    Layout.fillWidth: true
                                }
                                Label {
                                    text: qsTr("Node %1").arg(modelData.node)
                                    color: Theme.muted
                                }
                            }
                            Label {
                                objectName: "updateRowState_" + modelData.node
                                text: dialog.stateText(nodeState, true)
                                color: nodeState === FwUpdateState.STATE_ERROR ? Theme.error : Theme.foreground
                                wrapMode: Text.Wrap
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "updateRowInstalled_" + modelData.node
                                text: modelData.installed
                                font.family: fixedFont.family
                            }
                            Label {
                                objectName: "updateRowProgress_" + modelData.node
                                visible: nodeState === FwUpdateState.STATE_FLASH_FIRMWARE
                                text: Scripts.percent(Number(modelData.progress), true) + " %"
                                Layout.preferredWidth: 48
                                horizontalAlignment: Text.AlignRight
                            }
                        }
                    }
                }
            }
        }
        Label {
            visible: rows.count === 0
            text: qsTr("No modules to update.")
            color: Theme.muted
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "startUpdate"
            text: qsTr("Update")
            enabled: !dialog.updating && rows.count > 0 && versionBox.currentText.length > 0
            highlighted: true
            onClicked: fwUpdater.startFirmwareUpdate(versionBox.currentText)
        }
        Button {
            objectName: "updateClose"
            text: qsTr("Close")
            enabled: !dialog.updating
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
