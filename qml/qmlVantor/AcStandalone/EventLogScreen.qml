import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Qt.labs.platform 1.1 as Platform
import UserRoleEnum 1.0
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import Vantor.Parts 1.0
import "qrc:/"
import ".."

// Module information of a stand-alone module: who it is, its error fields,
// and its event log as uploaded into the local database.
Dialog {
    id: dialog
    objectName: "eventLogDialog"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    readonly property bool ready: device !== null && device.isReady
    readonly property bool isExpert: vantor.loggedIn && vantor.userRole >= UserRoles.ROLE_EXPERT

    title: qsTr("Module Information")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: AppWindow.window ? Math.min(AppWindow.window.width - 40, 1000) : 900
    height: AppWindow.window ? AppWindow.window.height - 60 : 700
    standardButtons: Dialog.Close

    // The log levels the module takes ("all" to "error").
    readonly property var levels: [qsTr("All"), qsTr("System"), qsTr("Info"), qsTr("Warning"), qsTr("Error")]

    function refresh() {
        if (!device)
            return
        devicelogmodel.filterByColumn("pcbserial", device.pcbSerialNumber)
        devicelogmodel.sortByColumn("timestamp", false)
        devicelogmodel.refreshChain()
        logLevel.read()
    }

    function deleteLog() {
        var serial = device.moduleSerialNumber
        devicelogmodel.deleteEntries(serial, "moduleserial")
        eventCount.write(0) // the module empties its log
        refresh()
        Toasts.show(qsTr("Deleted log entries for module ") + serial, ToastDuration.LONG)
    }

    function setLogLevel(level) {
        logLevel.write(level)
        AppWindow.window.saveParameters(nodeID)
    }

    function exportTo(folder) {
        vantor.exportModuleLog(device, folder)
    }

    // The level shown (and set again unless changed) is the module's of this visit.
    onOpened: {
        logLevel.refresh()
        refresh()
    }

    Connections {
        target: vantor
        function onDeviceLogsChanged() { if (dialog.opened) dialog.refresh() }
    }

    ModuleEntry { id: logLevel; node: dialog.nodeID; name: "module.logLevel" }
    ModuleEntry { id: eventCount; node: dialog.nodeID; name: "module.eventCount" }

    Platform.FolderDialog {
        id: folderDialog
        objectName: "exportFolderDialog"
        title: qsTr("Export Log")
        onAccepted: dialog.exportTo(folder)
    }

    contentItem: ColumnLayout {
        spacing: Theme.margin

        ModuleInfoHeader {
            device: dialog.device
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: Theme.margin
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Errors, and for experts the parameters below them: they scroll,
            // the event log keeps its room.
            Flickable {
                objectName: "moduleStateColumn"
                clip: true
                contentWidth: width
                contentHeight: leftColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Layout.preferredWidth: dialog.isExpert ? 440 : 320
                Layout.fillHeight: true
                ColumnLayout {
                    id: leftColumn
                    width: parent.width
                    spacing: Theme.margin
                    ErrorFields {
                        device: dialog.device
                        visible: dialog.visible
                        Layout.fillWidth: true
                    }
                    ModuleParametersOld {
                        visible: dialog.isExpert
                        device: dialog.device
                        Layout.fillWidth: true
                    }
                }
            }

            Tile {
                title: qsTr("Module Event Log")
                Layout.fillWidth: true
                Layout.fillHeight: true

                Flow {
                    spacing: Theme.spacing
                    Layout.fillWidth: true
                    Button {
                        objectName: "readLogButton"
                        text: qsTr("Read Log")
                        highlighted: true
                        enabled: dialog.ready
                        onClicked: canOpen.uploadLogAC(dialog.nodeID)
                    }
                    Button {
                        objectName: "exportLogButton"
                        text: qsTr("Export Log")
                        enabled: dialog.device !== null
                        onClicked: folderDialog.open()
                    }
                    Button {
                        objectName: "deleteLogButton"
                        text: qsTr("Delete Log")
                        visible: dialog.isExpert
                        enabled: dialog.ready
                        onClicked: dialog.deleteLog()
                    }
                }
                RowLayout {
                    visible: dialog.isExpert
                    spacing: Theme.spacing
                    Label { text: qsTr("Log Level") }
                    ComboBox {
                        id: levelBox
                        objectName: "logLevelBox"
                        enabled: logLevel.valid
                        model: dialog.levels
                        currentIndex: Math.max(0, Math.min(4, logLevel.value))
                        Layout.preferredWidth: 160
                    }
                    Button {
                        objectName: "setLogLevelButton"
                        text: qsTr("Set")
                        enabled: dialog.ready && logLevel.valid
                        onClicked: dialog.setLogLevel(levelBox.currentIndex)
                    }
                    Label {
                        objectName: "moduleLogLevel"
                        text: qsTr("Module: %1").arg(dialog.levels[Math.max(0, Math.min(4, logLevel.value))])
                        color: Theme.muted
                    }
                }
                LogList {
                    objectName: "eventLogList"
                    model: devicelogmodel.readModel
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(200, dialog.height - 330)
                }
            }
        }
    }
}
