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
import "qrc:/qmlVantor/SystemView/SystemRules.js" as Rules
import ".."

// The system at a glance: the system-wide actions (diagnostic mode, event
// log, function switches, system definition), one pane per CPU and a tile per
// module with its live values.
Flickable {
    id: page
    objectName: "sysViewCPUs"

    readonly property var cpus: canOpen.systemCPUs.filter(function (c) { return c.isReady })
    readonly property bool isTechnician: vantor.userRole >= UserRoles.ROLE_TECHNICIAN
    readonly property bool isExpert: vantor.userRole >= UserRoles.ROLE_EXPERT
    readonly property bool shown: visible

    // Function switches and their access modes, by sub-index: two objects of the
    // catalogue, the switches' and the access modes'.
    readonly property int switches: dictionary.address("cpu.functionSwitch1").index
    readonly property int accessModes: dictionary.address("cpu.functionAccess1").index
    readonly property var functions: [
        { sub: 1, label: qsTr("Steer") }, { sub: 2, label: qsTr("Brake") }, { sub: 3, label: qsTr("Accelerate") },
        { sub: 4, label: qsTr("Redundant operation") }, { sub: 6, label: qsTr("Emergency Stop") },
        { sub: 7, label: qsTr("Force Override") }]
    readonly property int gasLimitSub: 5
    readonly property var functionSubs: [1, 2, 3, 4, 5, 6, 7]
    // Every switch, the gas limit and their access modes read from every CPU in this visit:
    // only then may Save write them back.
    readonly property bool functionsRead: cpus.length > 0 && cpus.every(function (c) {
        return functionSubs.every(function (s) { return isRead(c.nodeID, page.switches, s) && isRead(c.nodeID, page.accessModes, s) })
    })
    readonly property string saveBlockedReason: !isExpert ? qsTr("Only experts may change the system functions.")
                                              : !functionsRead ? qsTr("Waiting for the values of the modules...")
                                              : ""
    property var pending: ({})     // sub -> value the user chose, not yet saved
    property var saved: ({})       // sub -> value written, until the CPUs report it
    property var subscribed: []    // nodes whose switches are polled
    property bool awaitingLog: false
    property bool leaving: false

    contentHeight: column.implicitHeight + 2 * Theme.margin
    clip: true
    ScrollBar.vertical: ScrollBar {}

    function isRead(node, index, sub) {
        var o = canOpen.getObject(node, index, sub)
        return o !== null && o.valid
    }
    // What the CPUs reported in this visit; a value not read yet counts as unknown.
    function reading(index, sub) {
        return ValueAgreement.of(cpus.map(function (c) {
            var o = canOpen.getObject(c.nodeID, index, sub)
            return o && o.valid ? o.value : undefined
        }))
    }
    function known(index, sub) {
        return cpus.length > 0 && cpus.every(function (c) { return page.isRead(c.nodeID, index, sub) })
    }
    function shownPending(sub, current) {
        if (pending[sub] !== undefined)
            return pending[sub]
        if (saved[sub] !== undefined && !(current.agreed && current.value === saved[sub]))
            return saved[sub]
        return undefined
    }
    function choose(sub, value) {
        var p = Object.assign({}, pending)
        p[sub] = value
        pending = p
    }

    // Polls the switches of the CPUs shown; the CPU list may change under the page.
    function follow() {
        var want = shown && !leaving ? cpus.map(function (c) { return c.nodeID }) : []
        var s, i
        for (i = 0; i < subscribed.length; ++i)
            if (want.indexOf(subscribed[i]) < 0)
                for (s = 1; s <= 7; ++s) {
                    canOpen.setPollingProperty(subscribed[i], page.switches, s, false)
                    canOpen.setPollingProperty(subscribed[i], page.accessModes, s, false)
                }
        for (i = 0; i < want.length; ++i)
            if (subscribed.indexOf(want[i]) < 0)
                for (s = 1; s <= 7; ++s) {
                    // A new visit: what was read before may have changed meanwhile.
                    canOpen.getObject(want[i], page.switches, s).refresh()
                    canOpen.getObject(want[i], page.accessModes, s).refresh()
                    canOpen.setPollingProperty(want[i], page.switches, s, true, 2000)
                    canOpen.setPollingProperty(want[i], page.accessModes, s, true, 5000)
                }
        subscribed = want
    }
    onCpusChanged: follow()
    onShownChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: { leaving = true; follow() }

    // Every switch and the gas limit to every CPU (protected), then "save" to each:
    // what the user chose, else what the CPUs reported in this visit. The network
    // manager refuses values it has not read and writes the user's role may not make.
    function saveFunctions() {
        var chosen = {}
        var values = {}
        for (var i = 0; i < functionSubs.length; ++i) {
            var sub = functionSubs[i]
            var current = reading(page.switches, sub)
            var p = shownPending(sub, current)
            if (p !== undefined)
                chosen[sub] = sub === gasLimitSub ? Rules.gasLimitRaw(p) : (p !== 0 ? 1 : 0)
            values[sub] = p !== undefined ? chosen[sub] : current.value
        }
        var nodes = cpus.map(function (c) { return c.nodeID })
        if (!canOpen.writeBack(nodes, page.switches, functionSubs, chosen, true)) {
            commons.onShowToast(qsTr("System functions not saved: ") + saveBlockedReason, ToastDuration.LONG)
            return
        }
        AppWindow.window.saveParameters(nodes, qsTr("System functions saved"))
        saved = values
        pending = {}
    }

    function readLog() {
        awaitingLog = true
        canOpen.uploadLogSD()
    }
    function deleteLog() {
        canOpen.clearLogSD()
        commons.onShowToast(qsTr("Deleted all log entries on module"), ToastDuration.LONG)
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

    ColumnLayout {
        id: column
        x: Theme.margin
        y: Theme.margin
        width: page.width - 2 * Theme.margin
        spacing: Theme.margin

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
                            model: page.functions
                            FeatureAccessMode {
                                readonly property var current: page.reading(page.switches, modelData.sub)
                                objectName: "function" + modelData.sub
                                label: modelData.label
                                reading: current
                                known: page.known(page.switches, modelData.sub) && page.known(page.accessModes, modelData.sub)
                                mode: page.reading(page.accessModes, modelData.sub)
                                visible: Rules.switchShown(mode)
                                editable: known && Rules.switchEditable(mode, true, page.isExpert)
                                pending: page.shownPending(modelData.sub, current)
                                onChosen: page.choose(modelData.sub, value)
                                Layout.preferredWidth: 232
                            }
                        }
                    }
                    RowLayout {
                        spacing: Theme.margin
                        Layout.fillWidth: true
                        ValueAccessMode {
                            readonly property var current: page.reading(page.switches, page.gasLimitSub)
                            objectName: "gasLimit"
                            label: qsTr("Gas limit")
                            reading: current
                            known: page.known(page.switches, page.gasLimitSub) && page.known(page.accessModes, page.gasLimitSub)
                            mode: page.reading(page.accessModes, page.gasLimitSub)
                            visible: Rules.switchShown(mode)
                            editable: known && Rules.switchEditable(mode, true, page.isExpert)
                            pending: page.shownPending(page.gasLimitSub, current)
                            onChosen: page.choose(page.gasLimitSub, percent)
                            Layout.fillWidth: true
                        }
                        Button {
                            objectName: "saveFunctionsButton"
                            text: qsTr("Save")
                            visible: page.isExpert
                            highlighted: Object.keys(page.pending).length > 0
                            enabled: page.saveBlockedReason === ""
                            onClicked: page.saveFunctions()
                        }
                    }
                    Label {
                        objectName: "saveFunctionsReason"
                        visible: text !== ""
                        text: page.saveBlockedReason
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
}
