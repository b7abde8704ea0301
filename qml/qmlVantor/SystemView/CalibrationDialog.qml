import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import FsmControlCommandsEnum 1.0
import ToastDurationEnum 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// Teaches an accelerator module the raw ranges of the gas pedal (up to three
// channels) and, on a stand-alone module, of up to two analogue and two
// digital HMI inputs: the user moves each through its travel, the dialog
// watches, and OK writes what it found and has the module apply it.
Dialog {
    id: dialog
    objectName: "calibrationDialog"

    property var device: null
    property bool isStandalone: true
    readonly property int nodeID: device ? device.nodeID : 0
    readonly property bool ready: device !== null && device.isReady
    readonly property var addresses: Scripts.calibrationAddresses(isStandalone)

    property var pedal: [Scripts.newChannelState(), Scripts.newChannelState(), Scripts.newChannelState()]
    property var hmi: [Scripts.newChannelState(), Scripts.newChannelState(), Scripts.newChannelState(),
                       Scripts.newChannelState()]
    property bool proportional1: true
    property bool proportional2: true
    readonly property int validHmi: hmi.filter(function (c) { return c.valid }).length
    readonly property string pedalStatus: Scripts.pedalStatus(pedal[0], pedal[1], pedal[2], proportional1,
                                                               proportional2)
    property bool tracking: false

    title: qsTr("Calibration")
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(AppWindow.window ? AppWindow.window.width - 40 : 760, 760)

    // Opens the dialog; a stand-alone module is deactivated first.
    function start() {
        if (isStandalone && ready)
            canOpen.writeStateCommand(nodeID, FsmControlCommands.FSM_CMD_DEACTIVATE)
        open()
    }

    function begin() {
        var entries = [pedal0, pedal1, pedal2, hmi0, hmi1, hmi2, hmi3]
        for (var i = 0; i < entries.length; ++i)
            if (entries[i].object)
                entries[i].object.resetMinMax()
        pedal = [Scripts.newChannelState(), Scripts.newChannelState(), Scripts.newChannelState()]
        hmi = [Scripts.newChannelState(), Scripts.newChannelState(), Scripts.newChannelState(),
               Scripts.newChannelState()]
        proportional1 = true
        proportional2 = true
        tracking = true
    }

    function track(list, i, entry) {
        if (!tracking)
            return
        var states = (list === "pedal" ? pedal : hmi).slice()
        states[i] = Scripts.trackChannel(states[i], entry.value, entry.minValue, entry.maxValue)
        if (list === "pedal")
            pedal = states
        else
            hmi = states
    }

    function itemText(code) {
        return [qsTr("analog HMI input 1"), qsTr("analog HMI input 2"), qsTr("digital HMI input 1"),
                qsTr("digital HMI input 2"), qsTr("pedal")][code]
    }

    function finish() {
        var plan = Scripts.calibrationPlan(isStandalone, pedal, isStandalone ? hmi : [], proportional1, proportional2)
        if (plan.refused) {
            commons.onShowToast(qsTr("Invalid calibration: Can not calibrate more than 2 HMIs!"), ToastDuration.LONG)
            return
        }
        for (var i = 0; i < plan.writes.length; ++i)
            canOpen.setProperty(nodeID, plan.writes[i][0], plan.writes[i][1], plan.writes[i][2])
        if (plan.apply) {
            if (isStandalone)
                canOpen.writeStateCommand(nodeID, FsmControlCommands.FSM_CMD_APPLY_CALIBRATION)
            else
                canOpen.setProperty(nodeID, 0x2004, 0x03, FsmControlCommands.FSM_CMD_APPLY_CALIBRATION)
            commons.onShowToast(qsTr("Successfully calibrated ") + plan.items.map(itemText).join(qsTr(" and ")),
                                ToastDuration.LONG)
        } else {
            commons.onShowToast(qsTr("Calibration Failed"), ToastDuration.LONG)
        }
        tracking = false
        close()
    }

    function cancel() {
        if (isStandalone && ready)
            canOpen.writeStateCommand(nodeID, FsmControlCommands.FSM_CMD_RESET)
        tracking = false
        close()
    }

    onOpened: if (ready) begin()
    onReadyChanged: if (opened && ready && !tracking) begin()
    onClosed: tracking = false

    readonly property bool watching: visible && ready
    ModuleEntry { id: pedal0; node: dialog.nodeID; index: dialog.addresses.raw[0][0]; sub: dialog.addresses.raw[0][1]
                  pollMs: dialog.isStandalone ? 0 : 100; active: dialog.watching; onValueChanged: dialog.track("pedal", 0, pedal0) }
    ModuleEntry { id: pedal1; node: dialog.nodeID; index: dialog.addresses.raw[1][0]; sub: dialog.addresses.raw[1][1]
                  pollMs: dialog.isStandalone ? 0 : 100; active: dialog.watching; onValueChanged: dialog.track("pedal", 1, pedal1) }
    ModuleEntry { id: pedal2; node: dialog.nodeID; index: dialog.addresses.raw[2][0]; sub: dialog.addresses.raw[2][1]
                  pollMs: dialog.isStandalone ? 0 : 100; active: dialog.watching; onValueChanged: dialog.track("pedal", 2, pedal2) }
    ModuleEntry { id: hmi0; node: dialog.isStandalone ? dialog.nodeID : 0; index: 0x6401; sub: 0x03
                  pollMs: 100; active: dialog.watching; onValueChanged: dialog.track("hmi", 0, hmi0) }
    ModuleEntry { id: hmi1; node: dialog.isStandalone ? dialog.nodeID : 0; index: 0x6401; sub: 0x04
                  pollMs: 100; active: dialog.watching; onValueChanged: dialog.track("hmi", 1, hmi1) }
    ModuleEntry { id: hmi2; node: dialog.isStandalone ? dialog.nodeID : 0; index: 0x6401; sub: 0x05
                  pollMs: 100; active: dialog.watching; onValueChanged: dialog.track("hmi", 2, hmi2) }
    ModuleEntry { id: hmi3; node: dialog.isStandalone ? dialog.nodeID : 0; index: 0x6401; sub: 0x06
                  pollMs: 100; active: dialog.watching; onValueChanged: dialog.track("hmi", 3, hmi3) }

    // Channels 1 and 2 against channel 0; a pair once apart stays apart.
    Timer {
        interval: 100
        repeat: true
        running: dialog.watching && dialog.tracking
        onTriggered: {
            if (!Scripts.proportional(dialog.pedal[1], dialog.pedal[0]))
                dialog.proportional1 = false
            if (!Scripts.proportional(dialog.pedal[2], dialog.pedal[0]))
                dialog.proportional2 = false
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        Label { text: qsTr("Gas Pedal"); font.bold: true }
        Repeater {
            model: 3
            CalibrationChannel {
                objectName: "pedalChannel" + index
                label: qsTr("Pedal channel %1").arg(index + 1)
                channel: dialog.pedal[index]
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "pedalStatusText"
            text: dialog.pedalStatus === "calibrate"
                  ? qsTr("To calibrate, press the gas pedal until endstroke and then return to rest position")
                  : dialog.pedalStatus === "kickdown" ? qsTr("Pedal detected (Kickdown)")
                  : dialog.pedalStatus === "pedal" ? qsTr("Pedal detected")
                  : dialog.pedalStatus === "idleKickdown" ? qsTr("Pedal detected (Idle/Kickdown)") : ""
            color: dialog.pedalStatus === "calibrate" ? Theme.muted : Theme.ok
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        MenuSeparator { visible: dialog.isStandalone; Layout.fillWidth: true }
        Label { visible: dialog.isStandalone; text: qsTr("HMI Inputs"); font.bold: true }
        Repeater {
            model: dialog.isStandalone ? 4 : 0
            CalibrationChannel {
                objectName: "hmiChannel" + index
                label: [qsTr("Analog HMI input 1"), qsTr("Analog HMI input 2"), qsTr("Digital HMI input 1"),
                        qsTr("Digital HMI input 2")][index]
                channel: dialog.hmi[index]
                to: index < 2 ? 5000 : 1500
                Layout.fillWidth: true
            }
        }
        Label {
            objectName: "hmiStatusText"
            visible: dialog.isStandalone
            text: dialog.validHmi === 0
                  ? qsTr("To calibrate, accelerate until endstroke, in all directions, and then return to rest position")
                  : dialog.validHmi <= 2 ? qsTr("Number of HMIs calibrated: ") + dialog.validHmi
                  : qsTr("Please only calibrate a maximum of two HMIs!")
            color: dialog.validHmi > 2 ? Theme.error : dialog.validHmi > 0 ? Theme.ok : Theme.muted
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "calibrationCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            onClicked: dialog.cancel()
        }
        Button {
            objectName: "calibrationOk"
            text: qsTr("OK")
            flat: true
            // Not the accept role: a refused calibration keeps the dialog open.
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.finish()
        }
    }
}
