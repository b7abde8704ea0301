import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The CPU's live values at a glance: the system status it reports and the
// supply it measures.
GridLayout {
    id: live

    property var cpu: null
    property bool active: true

    readonly property int nodeID: cpu ? cpu.nodeID : 0
    readonly property int systemStatus: CpuStatus.systemStatus(stage13.value)

    columns: 2
    columnSpacing: Theme.margin
    rowSpacing: 4

    ModuleEntry { id: stage13; node: live.nodeID; name: "cpu.systemStatus"; pollMs: 500; active: live.active }
    ModuleEntry { id: voltage; node: live.nodeID; name: "cpu.supplyVoltage"; pollMs: 1000; active: live.active }
    ModuleEntry { id: current; node: live.nodeID; name: "cpu.systemCurrent"; pollMs: 1000; active: live.active }

    Label {
        text: qsTr("Live Values")
        font.bold: true
        Layout.columnSpan: 2
    }
    Label { text: qsTr("System status:"); color: Theme.muted }
    Label {
        objectName: "cpuSystemStatus" + live.nodeID
        text: commons.systemStatusToString(live.systemStatus)
        font.bold: true
        Layout.fillWidth: true
    }
    Label { text: qsTr("Vehicle battery:"); color: Theme.muted }
    Label {
        objectName: "cpuSupplyVoltage" + live.nodeID
        text: voltage.text
        font.family: fixedFont.family
    }
    Label { text: qsTr("System current:"); color: Theme.muted }
    Label {
        text: current.text
        font.family: fixedFont.family
    }
}
