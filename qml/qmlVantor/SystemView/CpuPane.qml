import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor/SystemView/SystemRules.js" as Rules
import ".."

// One CPU of the system: its leg, status and live values, tinted by the
// system status it reports; technicians page between its modules and its
// detail values. Until the CPU is ready it shows the loading tile.
Rectangle {
    id: pane
    objectName: "cpuPane" + nodeID

    property var cpu: null
    property bool active: true

    readonly property int nodeID: cpu ? cpu.nodeID : 0
    readonly property bool ready: cpu !== null && cpu.isReady
    readonly property bool isTechnician: vantor.userRole >= UserRoles.ROLE_TECHNICIAN
    readonly property bool readOnly: canOpen.isReadOnlyMode
    property var tint: null

    function retint() {
        var t = Rules.paneTint({ r: Theme.tile.r, g: Theme.tile.g, b: Theme.tile.b }, liveValues.systemStatus, Theme.dark)
        if (t)
            tint = t
    }

    radius: Theme.tileRadius
    color: tint ? Qt.rgba(tint.r, tint.g, tint.b, 1) : Theme.tile
    border.color: Theme.tileBorder
    implicitHeight: column.implicitHeight + 2 * Theme.margin

    // A status already known when the pane is made (another page polled it)
    // sends no change: the tint is taken once at the start as well.
    Component.onCompleted: retint()
    Connections {
        target: liveValues
        function onSystemStatusChanged() { pane.retint() }
    }
    Connections {
        target: Theme
        function onDarkChanged() { pane.tint = null; pane.retint() }
    }

    TileLoading {
        anchors.centerIn: parent
        visible: !pane.ready
        device: pane.cpu
    }

    ColumnLayout {
        id: column
        visible: pane.ready
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: Theme.margin

        LegHeader {
            leg: pane.cpu ? pane.cpu.leg : 0
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 2 * Theme.margin
            Layout.fillWidth: true
            SysViewCPUStatus {
                cpu: pane.cpu
                active: pane.active && pane.ready
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
            }
            SysViewCPULiveValues {
                id: liveValues
                cpu: pane.cpu
                visible: pane.isTechnician
                active: pane.active && pane.ready
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
            }
        }

        TabBar {
            id: tabs
            objectName: "cpuTabs" + pane.nodeID
            visible: pane.isTechnician
            Layout.fillWidth: true
            currentIndex: pane.readOnly ? 1 : 0
            TabButton { objectName: "modulesTab" + pane.nodeID; text: qsTr("Modules") }
            TabButton { objectName: "detailsTab" + pane.nodeID; text: qsTr("Details") }
        }
        CpuModulesList {
            visible: pane.isTechnician && tabs.currentIndex === 0
            enabled: !pane.readOnly
            cpu: pane.cpu
            Layout.fillWidth: true
        }
        CpuDetailValues {
            visible: pane.isTechnician && tabs.currentIndex === 1
            cpu: pane.cpu
            active: pane.active && pane.ready && visible
            Layout.fillWidth: true
        }
    }
}
