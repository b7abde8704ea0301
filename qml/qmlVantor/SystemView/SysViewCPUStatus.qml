import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// What a CPU reports about itself: its product, the event in its status
// field, its state and, for technicians, how many entries its event log holds.
GridLayout {
    id: status

    property var cpu: null
    property bool active: true

    readonly property int nodeID: cpu ? cpu.nodeID : 0
    readonly property bool isTechnician: vantor.userRole >= UserRoles.ROLE_TECHNICIAN
    readonly property int currentEvent: commons.statusRegisterEvent(statusField.raw)
    readonly property var eventEntry: commons.getLogEntry(currentEvent, 0, false)

    columns: 2
    columnSpacing: Theme.margin
    rowSpacing: 4

    ModuleEntry { id: statusField; node: status.nodeID; name: "module.statusRegister"; pollMs: 500; active: status.active }
    ModuleEntry { id: logCount; node: status.nodeID; name: "cpu.logEntries"; pollMs: 500; active: status.active }
    ModuleEntry { id: product; node: status.nodeID; name: "cpu.product"; pollMs: 10000; active: status.active }
    ModuleEntry { id: state; node: status.nodeID; name: "module.state"; pollMs: 1000; active: status.active }

    Label {
        text: qsTr("Module Status")
        font.bold: true
        Layout.columnSpan: 2
    }
    Label { text: qsTr("Product:"); color: Theme.muted }
    Label {
        objectName: "cpuProduct" + status.nodeID
        text: commons.productIdToString(product.value)
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    Label { text: qsTr("Status field:"); color: Theme.muted }
    Label {
        objectName: "cpuStatusField" + status.nodeID
        text: status.currentEvent === 0 ? qsTr("No event")
                                        : commons.eventCode(status.currentEvent) + " " + status.eventEntry.text
        // Warnings and worse stand out in both themes.
        color: commons.eventSeverity(status.currentEvent) > 0 ? Theme.warning : Theme.foreground
        font.bold: commons.eventSeverity(status.currentEvent) > 0
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    Label { text: qsTr("State:"); color: Theme.muted }
    Label {
        objectName: "cpuState" + status.nodeID
        text: commons.stateToString(state.value)
        Layout.fillWidth: true
    }
    Label { text: qsTr("Log entries:"); color: Theme.muted; visible: status.isTechnician }
    Label {
        objectName: "cpuLogEntries" + status.nodeID
        visible: status.isTechnician
        text: logCount.value
        Layout.fillWidth: true
    }
}
