import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Qt.labs.platform 1.1 as Platform
import UserRoleEnum 1.0
import ToastDurationEnum 1.0
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The system at a glance: the system-wide actions (diagnostic mode, event
// log, function switches, system definition), one pane per CPU and a tile per
// module with its live values.
ScrollingPage {
    id: page
    objectName: "sysViewCPUs"

    readonly property var cpus: canOpen.systemCPUs.filter(function (c) { return c.isReady })
    readonly property bool isTechnician: vantor.userRole >= UserRoles.ROLE_TECHNICIAN
    readonly property bool isExpert: vantor.userRole >= UserRoles.ROLE_EXPERT
    readonly property bool shown: visible

    // The switches' names by their number; the gas limit (5) has a field of its own.
    readonly property var functionLabels: ({
        1: qsTr("Steer"), 2: qsTr("Brake"), 3: qsTr("Accelerate"), 4: qsTr("Redundant operation"),
        6: qsTr("Emergency Stop"), 7: qsTr("Force Override") })
    property bool awaitingLog: false

    spacing: Theme.margin

    SystemFunctions {
        id: functions
        network: canOpen
        active: page.shown
        expert: page.isExpert
        onSaved: AppWindow.window.saveParameters(nodeIDs, qsTr("System functions saved"))
    }

    function readLog() {
        awaitingLog = true
        canOpen.uploadLogSD()
    }
    function deleteLog() {
        canOpen.clearLogSD()
        Toasts.show(qsTr("Deleted all log entries on module"), ToastDuration.LONG)
    }

    Connections {
        target: canOpen
        function onEventLogUploadProgress(serial, progress) {
            if (page.awaitingLog && Scripts.percent(progress, true) >= 100) {
                page.awaitingLog = false
                logDialog.open()
            }
        }
    }

    SystemLogDialog { id: logDialog }
    SystemDefinitionDialog { id: definitionDialog }
    Platform.FolderDialog {
        id: folderDialog
        objectName: "systemLogFolderDialog"
        title: qsTr("Please choose export folder")
        onAccepted: vantor.exportSystemLog(folder)
    }

    Tile {
        objectName: "systemPane"
        title: qsTr("System Overview")
        enabled: !canOpen.isReadOnlyMode
        Layout.fillWidth: true

        Flow {
            spacing: 2 * Theme.margin
            Layout.fillWidth: true

            ColumnLayout {
                visible: page.isTechnician
                spacing: Theme.spacing
                Label { text: qsTr("Diagnostic mode"); font.bold: true }
                Button {
                    objectName: "enterDiagnosticButton"
                    text: qsTr("Enter")
                    onClicked: fwUpdater.enterDiagnosticMode()
                }
            }

            ColumnLayout {
                spacing: Theme.spacing
                Label { text: qsTr("System Log"); font.bold: true }
                RowLayout {
                    spacing: Theme.spacing
                    Button {
                        objectName: "readSystemLogButton"
                        text: qsTr("Read")
                        highlighted: true
                        enabled: page.cpus.length > 0
                        onClicked: page.readLog()
                    }
                    Button {
                        objectName: "showSystemLogButton"
                        text: qsTr("Show")
                        onClicked: logDialog.open()
                    }
                    Button {
                        objectName: "exportSystemLogButton"
                        text: qsTr("Export")
                        onClicked: folderDialog.open()
                    }
                    Button {
                        objectName: "deleteSystemLogButton"
                        text: qsTr("Delete")
                        visible: page.isTechnician
                        enabled: page.cpus.length > 0
                        onClicked: page.deleteLog()
                    }
                }
            }

            ColumnLayout {
                spacing: Theme.spacing
                Label { text: qsTr("System Definition"); font.bold: true }
                RowLayout {
                    spacing: Theme.spacing
                    Button {
                        objectName: "manageSystemButton"
                        text: qsTr("Manage System")
                        onClicked: definitionDialog.open()
                    }
                    Button {
                        objectName: "regenerateSrdoButton"
                        visible: page.isExpert
                        text: qsTr("Regenerate SRDO file")
                        onClicked: canOpen.regenerateSrdoMappingsFile()
                    }
                }
                Label {
                    objectName: "systemMatching"
                    text: !(vantor.system.idsystem > 0) ? qsTr("No system definition for these modules")
                          : vantor.isSystemMatching ? qsTr("System: %1").arg(vantor.system.name)
                          : qsTr("System: %1 (modules differ)").arg(vantor.system.name)
                    color: vantor.isSystemMatching ? Theme.foreground : Theme.warning
                }
            }

            ColumnLayout {
                objectName: "systemFunctions"
                spacing: 0
                width: 480
                Label { text: qsTr("System Functions"); font.bold: true }
                GridLayout {
                    columns: 2
                    columnSpacing: Theme.margin
                    rowSpacing: 0
                    Layout.fillWidth: true
                    Repeater {
                        model: functions.switchNumbers
                        FeatureAccessMode {
                            readonly property var current: functions.switches[index]
                            objectName: "function" + modelData
                            label: page.functionLabels[modelData]
                            reading: current.reading
                            known: current.known
                            mode: current.mode
                            visible: current.shown
                            editable: current.editable
                            pending: current.pending
                            onChosen: functions.choose(modelData, value)
                            Layout.preferredWidth: 232
                        }
                    }
                }
                RowLayout {
                    spacing: Theme.margin
                    Layout.fillWidth: true
                    ValueAccessMode {
                        objectName: "gasLimit"
                        label: qsTr("Gas limit")
                        steps: functions.gasLimitSteps
                        reading: functions.gasLimit.reading
                        known: functions.gasLimit.known
                        mode: functions.gasLimit.mode
                        visible: functions.gasLimit.shown
                        editable: functions.gasLimit.editable
                        pending: functions.gasLimit.pending
                        onChosen: functions.chooseGasLimit(percent)
                        Layout.fillWidth: true
                    }
                    Button {
                        objectName: "saveFunctionsButton"
                        text: qsTr("Save")
                        visible: page.isExpert
                        highlighted: functions.hasPending
                        enabled: functions.saveBlockedReason === ""
                        onClicked: functions.save()
                    }
                }
                Label {
                    objectName: "saveFunctionsReason"
                    visible: text !== ""
                    text: functions.saveBlockedReason
                    color: Theme.muted
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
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
            model: canOpen.systemCPUs
            CpuPane {
                cpu: modelData
                active: page.shown
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.minimumHeight: 160
            }
        }
    }

    SystemTiles {
        active: page.shown
        Layout.fillWidth: true
    }
}
