import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The system's event log as uploaded from the CPUs' SD cards into the local
// database: newest first, with the leg and module of each entry.
Dialog {
    id: dialog
    objectName: "systemLogDialog"

    title: qsTr("System Event Log")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: AppWindow.window ? Math.min(AppWindow.window.width - 40, 1000) : 900
    height: AppWindow.window ? AppWindow.window.height - 60 : 700
    standardButtons: Dialog.Close

    function refresh() {
        devicelogmodel.clearFilters()
        devicelogmodel.sortByColumn("timestamp", false)
        devicelogmodel.refreshChain()
    }

    onOpened: refresh()

    Connections {
        target: vantor
        function onDeviceLogsChanged() { if (dialog.opened) dialog.refresh() }
    }

    contentItem: ColumnLayout {
        Label {
            objectName: "systemLogCount"
            text: qsTr("%n entries", "", logList.count)
            color: Theme.muted
        }
        LogListHelmix {
            id: logList
            objectName: "systemLogList"
            model: devicelogmodel.readModel
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
