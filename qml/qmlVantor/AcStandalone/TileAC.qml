import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import FSM_StateEnum 1.0
import FsmControlCommandsEnum 1.0
import Vantor.Controls 1.0
import Vantor.Parts 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The control panel of a stand-alone accelerator module: its state, digital
// inputs and outputs, analogue signals, the two operating options, the pedal
// calibration and the module information.
Item {
    id: panel
    objectName: "controlPanel"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    readonly property bool ready: device !== null && device.isReady
    readonly property bool shown: visible && ready
    readonly property int moduleState: stateEntry.value
    readonly property bool canCalibrate: ready && moduleState !== FSM_State.STATE_SW_PEDAL
                                         && moduleState !== FSM_State.STATE_HW_PEDAL
    // The options are changed from what the module reported since it became ready.
    readonly property bool optionsRead: ready && overlapEntry.valid && hillStartEntry.valid

    // What the module reports once after it became ready (polarity, log level).
    property var startValues: ({})
    property bool startChecked: false

    property var inputNames: []
    property var outputNames: []

    function rebuildLabels() {
        inputNames = [qsTr("Digital HMI Eco / Hillholder"), qsTr("Digital HMI Horn"), qsTr("Horn"),
                      qsTr("Hillholder"), qsTr("Economy"), qsTr("Brake (-)"), qsTr("Brake (+)")]
        outputNames = [qsTr("Horn Status (-)"), qsTr("Horn Status (+)"), qsTr("Hillholder Status"),
                       qsTr("LED Status")]
    }

    function moduleReady() {
        startValues = {}
        startChecked = false
        polarityEntry.read()
        logLevelEntry.read()
    }

    // Polarity kept at 0xBC, log level at least "warning"; saved once when either was written.
    function checkStartValues() {
        if (startChecked || startValues.polarity === undefined || startValues.logLevel === undefined)
            return
        startChecked = true
        var todo = Scripts.panelStartWrites(startValues.polarity, startValues.logLevel)
        if (todo.polarity)
            polarityEntry.write(0xBC)
        if (todo.logLevel)
            logLevelEntry.write(3)
        if (todo.save)
            AppWindow.window.saveParameters(nodeID)
    }

    function setOverlap(value) {
        overlapEntry.write(value)
        AppWindow.window.saveParameters(nodeID)
    }

    function setHillStart(allowed) {
        hillStartEntry.write(allowed ? 1 : 0)
        AppWindow.window.saveParameters(nodeID)
    }

    Component.onCompleted: {
        rebuildLabels()
        if (ready)
            moduleReady()
        if (shown)
            refreshOptions()
    }
    onReadyChanged: if (ready) moduleReady()
    // Whenever the panel is shown (the module ready) the options are asked for
    // anew: they may have changed meanwhile.
    function refreshOptions() {
        overlapEntry.refresh()
        hillStartEntry.refresh()
    }
    onShownChanged: if (shown) refreshOptions()

    Connections {
        target: commons
        function onLanguageChanged() { panel.rebuildLabels() }
        ignoreUnknownSignals: true
    }
    Connections {
        target: canOpen
        function onSdoChanged(node, index, subindex, value) {
            if (node !== panel.nodeID || panel.startChecked)
                return
            var v = panel.startValues
            if (dictionary.isAt("standalone.inputPolarity", index, subindex))
                v.polarity = Number(value)
            else if (dictionary.isAt("module.logLevel", index, subindex))
                v.logLevel = Number(value)
            else
                return
            panel.startValues = v
            panel.checkStartValues()
        }
    }

    ModuleEntry { id: stateEntry; node: panel.nodeID; name: "module.state"; pollMs: 500; active: panel.shown }
    ModuleEntry { id: inputsEntry; node: panel.nodeID; name: "standalone.inputs"; pollMs: 500; active: panel.shown }
    ModuleEntry { id: outputsEntry; node: panel.nodeID; name: "standalone.outputs"; pollMs: 500; active: panel.shown }
    ModuleEntry { id: polarityEntry; node: panel.nodeID; name: "standalone.inputPolarity" }
    ModuleEntry { id: logLevelEntry; node: panel.nodeID; name: "module.logLevel" }
    // Polled while shown, so an answer that did not come is asked for again.
    ModuleEntry { id: overlapEntry; node: panel.nodeID; name: "standalone.overlap"; pollMs: 2000; active: panel.shown }
    ModuleEntry { id: hillStartEntry; node: panel.nodeID; name: "standalone.hillStart"; pollMs: 2000; active: panel.shown }
    ModuleEntry { id: hmi1Entry; node: panel.nodeID; name: "standalone.hmi1"; pollMs: 500; active: panel.shown }
    ModuleEntry { id: hmi2Entry; node: panel.nodeID; name: "standalone.hmi2"; pollMs: 500; active: panel.shown }
    ModuleEntry { id: returnEntry; node: panel.nodeID; name: "standalone.returnSignal"; pollMs: 500; active: panel.shown }
    ModuleEntry { id: outputEntry; node: panel.nodeID; name: "standalone.outputSignal"; pollMs: 500; active: panel.shown }

    ScrollingPage {
        anchors.fill: parent

        GridLayout {
            id: grid
            Layout.fillWidth: true
            columns: width > 700 ? 2 : 1
            columnSpacing: Theme.margin
            rowSpacing: Theme.margin

            Tile {
                objectName: "panelModuleTile"
                title: qsTr("Control Panel")
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop
                headerItems: ToolButton {
                    objectName: "moduleInformationButton"
                    implicitHeight: 32
                    implicitWidth: 40
                    padding: 0
                    contentItem: FontIcon { icon: IconMap.informationOutline; color: Theme.accent }
                    hoverEnabled: true
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("Module Information")
                    enabled: panel.ready
                    onClicked: eventLogDialog.open()
                }

                Label {
                    objectName: "panelModuleName"
                    text: panel.device ? commons.deviceTypeToString(panel.device.deviceType) : ""
                    color: Theme.muted
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                GridLayout {
                    columns: 2
                    columnSpacing: Theme.margin
                    Layout.fillWidth: true
                    Label { text: qsTr("Module State"); color: Theme.muted }
                    Label {
                        objectName: "moduleStateText"
                        text: panel.ready ? commons.stateToString(panel.moduleState) : qsTr("Loading...")
                        font.bold: true
                        Layout.fillWidth: true
                    }
                    Label { text: qsTr("Node"); color: Theme.muted }
                    Label { text: panel.nodeID }
                    Label { text: qsTr("Module Serial"); color: Theme.muted }
                    Label {
                        readonly property string serial: panel.device ? panel.device.moduleSerialNumber : ""
                        text: Scripts.isPackedSerial(serial) ? commons.serial32ToString(Number(serial)) : serial
                    }
                }

                MenuSeparator { Layout.fillWidth: true }
                Label { text: qsTr("Gas-/Brake Overlap"); font.bold: true }
                RowLayout {
                    spacing: Theme.spacing
                    Repeater {
                        model: [{ text: qsTr("0s"), value: 0, name: "overlap0" },
                                { text: qsTr("0.5s"), value: 50, name: "overlap50" },
                                { text: qsTr("2s"), value: 200, name: "overlap200" }]
                        RadioButton {
                            objectName: modelData.name
                            text: modelData.text
                            enabled: panel.optionsRead
                            checked: overlapEntry.valid && overlapEntry.value === modelData.value
                            onClicked: panel.setOverlap(modelData.value)
                        }
                    }
                }
                Switch {
                    objectName: "hillStartSwitch"
                    text: qsTr("Hill Start Allowed")
                    enabled: panel.optionsRead
                    checked: hillStartEntry.valid && hillStartEntry.value !== 0
                    onToggled: panel.setHillStart(checked)
                }
                Label {
                    objectName: "panelOptionsReason"
                    visible: panel.ready && !panel.optionsRead
                    text: qsTr("Waiting for the values of the module...")
                    color: Theme.muted
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
                MenuSeparator { Layout.fillWidth: true }
                Button {
                    objectName: "calibrationButton"
                    text: qsTr("Calibration...")
                    enabled: panel.canCalibrate
                    highlighted: true
                    onClicked: calibrationDialog.start()
                }
                Label {
                    visible: panel.ready && !panel.canCalibrate
                    text: qsTr("Calibration is possible when the pedal is not in use.")
                    color: Theme.muted
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                }
            }

            Tile {
                objectName: "panelIoTile"
                title: qsTr("Inputs and Outputs")
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignTop

                Label { text: qsTr("Digital Inputs"); font.bold: true }
                Repeater {
                    model: panel.inputNames
                    Indicator {
                        objectName: "input" + index
                        label: modelData
                        on: Scripts.bitSet(inputsEntry.value, index)
                        Layout.fillWidth: true
                    }
                }
                MenuSeparator { Layout.fillWidth: true }
                Label { text: qsTr("Digital Outputs"); font.bold: true }
                Repeater {
                    model: panel.outputNames
                    Indicator {
                        objectName: "output" + index
                        label: modelData
                        on: Scripts.bitSet(outputsEntry.value, index)
                        Layout.fillWidth: true
                    }
                }
            }

            Tile {
                objectName: "panelSignalTile"
                title: qsTr("Analogue Signals")
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.columnSpan: grid.columns
                Layout.alignment: Qt.AlignTop

                PercentBar { objectName: "signalHmi1"; label: qsTr("Input HMI1"); percent: hmi1Entry.value; Layout.fillWidth: true }
                PercentBar { objectName: "signalHmi2"; label: qsTr("Input HMI2"); percent: hmi2Entry.value; Layout.fillWidth: true }
                PercentBar { objectName: "signalReturn"; label: qsTr("Return Signal"); percent: returnEntry.value; Layout.fillWidth: true }
                PercentBar { objectName: "signalOutput"; label: qsTr("Output Signal"); percent: outputEntry.value; Layout.fillWidth: true }
                SignalHistory {
                    objectName: "signalHistory"
                    running: panel.shown
                    names: [qsTr("Input HMI1"), qsTr("Input HMI2"), qsTr("Return Signal"), qsTr("Output Signal")]
                    values: [hmi1Entry.value, hmi2Entry.value, returnEntry.value, outputEntry.value]
                    Layout.fillWidth: true
                    Layout.preferredHeight: 260
                }
            }
        }
    }

    CalibrationDialog {
        id: calibrationDialog
        device: panel.device
        isStandalone: true
    }
    EventLogScreen {
        id: eventLogDialog
        device: panel.device
    }
}
