import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ToastDurationEnum 1.0
import "qrc:/"
import "qrc:/qmlVantor"
import Vantor.Controllers 1.0
import Vantor.Controls 1.0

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
    readonly property alias pedal: calibration.pedal
    readonly property alias hmi: calibration.hmi
    readonly property alias validHmi: calibration.validHmi
    readonly property alias pedalStatus: calibration.pedalStatus

    title: qsTr("Calibration")
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(AppWindow.window ? AppWindow.window.width - 40 : 760, 760)

    PedalCalibration {
        id: calibration
        network: canOpen
        nodeID: dialog.nodeID
        standalone: dialog.isStandalone
    }

    // Opens the dialog; a stand-alone module is deactivated first.
    function start() {
        if (ready)
            calibration.prepare()
        open()
    }

    function itemText(code) {
        return [qsTr("analog HMI input 1"), qsTr("analog HMI input 2"), qsTr("digital HMI input 1"),
                qsTr("digital HMI input 2"), qsTr("pedal")][code]
    }

    function finish() {
        var result = calibration.finish()
        if (result.refused) {
            Toasts.show(qsTr("Invalid calibration: Can not calibrate more than 2 HMIs!"), ToastDuration.LONG)
            return
        }
        if (result.items.length > 0)
            Toasts.show(qsTr("Successfully calibrated ") + result.items.map(itemText).join(qsTr(" and ")),
                                ToastDuration.LONG)
        else
            Toasts.show(qsTr("Calibration Failed"), ToastDuration.LONG)
        close()
    }

    function cancel() {
        if (ready)
            calibration.cancel()
        close()
    }

    onOpened: if (ready) calibration.begin()
    onReadyChanged: if (opened && ready && !calibration.tracking) calibration.begin()
    onClosed: calibration.stop()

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
