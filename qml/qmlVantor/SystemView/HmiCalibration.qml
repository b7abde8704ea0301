import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import SystemFunctionsEnum 1.0
import FSM_StateEnum 1.0
import ModuleFlagsEnum 1.0
import ToastDurationEnum 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// "HMI Calibration" of one axis (steering or gas/brake) of the HMI modules of
// a system function. The modules are brought into their configuration state,
// then a passive HMI is moved to both ends by the user while a force-feedback
// one finds its ends by itself; "Save" tells them the calibration is done and
// stores their parameters.
Dialog {
    id: dialog
    objectName: "hmiCalibrationDialog" + axisName

    property int moduleFunction: SystemFunctions.FUNCTION_HMI_STEERING
    property var nodes: []
    property var wizard: null
    // The page's "Center to Lock Angle" fields, one per force-feedback device type (steering only).
    property var lockAngleFields: []

    property bool isCalibrating: false
    property bool isCalibrationDone: false
    property int readyCount: 0
    readonly property bool isGasBrake: moduleFunction === SystemFunctions.FUNCTION_HMI_GASBRAKE
    readonly property bool isForceFeedback: nodes.some(isFF)
    readonly property bool activeCalibration: isForceFeedback && !isGasBrake
    readonly property bool showRawValues: visible && !isCalibrating && !isCalibrationDone
    readonly property bool allReady: nodes.length > 0 && readyCount === nodes.length
    readonly property int axisFlag: Scripts.axisFlag(isGasBrake)
    readonly property string axisName: isGasBrake ? "GasBrake" : "Steering"
    // The lock angle shown is the modules' (or the user's): until it arrived it is neither shown nor written.
    readonly property bool lockAnglesKnown: !activeCalibration
                                            || lockAngleFields.every(function (f) { return f.value !== undefined })

    function isFF(device) { return (device.deviceType & ModuleFlags.FLAG_FF) !== 0 }

    title: qsTr("HMI Calibration")
    modal: true
    // Without the shadow: its layer drew the wizard page through this dialog's
    // background (seen with Mesa's OpenGL); the dimmed window sets it apart.
    Material.elevation: 0
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(AppWindow.window ? AppWindow.window.width - 40 : 700, 700)

    onOpened: {
        isCalibrating = false
        isCalibrationDone = false
        readyCount = 0
        for (var i = 0; i < axes.count; ++i) {
            axes.itemAt(i).configured = false
            axes.itemAt(i).commandedFor = -1
        }
        configurationTimer.start()
    }
    onClosed: configurationTimer.stop()

    // Drives every module into its configuration state: 22 -> 23, 24 -> 26.
    function configure() {
        var ready = 0
        for (var i = 0; i < axes.count; ++i) {
            var axis = axes.itemAt(i)
            if (axis.configured) {
                ++ready
                continue
            }
            var step = Scripts.configurationStep(axis.state)
            if (step === "ready") {
                axis.configured = true
                ++ready
                continue
            }
            if (step === "")
                continue
            // The state is polled: a command is sent again only when the module
            // has not moved on for a second.
            if (axis.commandedFor === axis.state && --axis.resendTicks > 0)
                continue
            canOpen.writeStateCommand(axis.nodeID, step === "selftest" ? FSM_State.FSM_State_SelftestActive
                                                                      : FSM_State.FSM_State_Config)
            axis.commandedFor = axis.state
            axis.resendTicks = 10
        }
        readyCount = ready
        if (allReady)
            configurationTimer.stop()
    }

    function start() {
        if (wizard)
            wizard.savePage(moduleFunction)
        isCalibrating = true
        for (var i = 0; i < axes.count; ++i) {
            var axis = axes.itemAt(i)
            axis.resetAngle()
            var word = Scripts.hmiControl.applyNeutral | axisFlag
            if (isFF(axis.device))
                word |= Scripts.hmiControl.updateFeedbackParams
            canOpen.setProperty(axis.nodeID, 0x2004, 0x03, word)
        }
    }

    // A force-feedback steering calibration ends when every force-feedback module reports done.
    function checkDone() {
        var ffNodes = nodes.filter(isFF)
        for (var i = 0; i < ffNodes.length; ++i)
            canOpen.updateProperty(ffNodes[i].nodeID, 0x2004, 0x03)
        if (!activeCalibration)
            return
        for (var k = 0; k < ffNodes.length; ++k)
            if (Number(canOpen.getProperty(ffNodes[k].nodeID, 0x2004, 0x03)) !== Scripts.hmiControl.calibrationDone)
                return
        isCalibrating = false
        isCalibrationDone = true
        commons.onShowToast(qsTr("Calibration done."), ToastDuration.LONG)
    }

    function save() {
        isCalibrating = false
        isCalibrationDone = true
        commons.onShowToast(qsTr("Calibration done."), ToastDuration.LONG)
        var saved = []
        for (var i = 0; i < nodes.length; ++i) {
            // The gas/brake axis of a force-feedback device is passive.
            if (!isFF(nodes[i]) || isGasBrake)
                canOpen.setProperty(nodes[i].nodeID, 0x2004, 0x03, Scripts.hmiControl.calibrationDone | axisFlag)
            saved.push(nodes[i].nodeID)
        }
        AppWindow.window.saveParameters(saved)
        close()
    }

    function cancel() {
        for (var i = 0; i < lockAngleFields.length; ++i)
            if (lockAngleFields[i].hasChanged)
                lockAngleFields[i].discard()
        close()
    }

    function lockAngleLabel(field) {
        return lockAngleFields.length > 1 ? qsTr("Center to Lock Angle (%1):").arg(commons.deviceTypeToString(field.deviceType, false))
                                          : qsTr("Center to Lock Angle:")
    }

    // A new lock angle after a finished calibration asks for a new one.
    function lockAngleModified(field) {
        if (visible && isCalibrationDone && field.hasChanged) {
            isCalibrationDone = false
            isCalibrating = false
        }
    }

    // The longest lock-angle label, measured outside the layout it sizes.
    TextMetrics {
        id: lockLabelMetrics
        font: dialog.font
        text: dialog.lockAngleFields.map(dialog.lockAngleLabel).reduce(function (a, b) { return b.length > a.length ? b : a }, "")
    }

    Timer {
        id: configurationTimer
        interval: 100
        repeat: true
        onTriggered: dialog.configure()
    }
    Timer {
        interval: 20
        repeat: true
        running: dialog.isCalibrating && dialog.isForceFeedback
        onTriggered: dialog.checkDone()
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        Label {
            text: commons.moduleFunctionDescription(dialog.moduleFunction)
            font.family: Theme.headingFont
            font.pixelSize: Theme.headingSize
        }
        Label {
            objectName: "hmiCalibrationGuidance" + dialog.axisName
            text: dialog.isCalibrating ? (dialog.activeCalibration ? qsTr("Please wait...")
                                                                   : qsTr("Now move your HMI to both extremas and press Save"))
                  : dialog.isCalibrationDone ? qsTr("Calibration done. Please press Save")
                  : dialog.activeCalibration ? qsTr("Adjust Center to Lock Angle, then move HMI to neutral position and press Start")
                  : qsTr("Move HMI to neutral position and press Start")
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        // A positioner, not a layout, holds the rows: a layout asked for its
        // height while the repeater fills it reports a binding loop.
        Column {
            spacing: Theme.spacing
            Layout.fillWidth: true
            Repeater {
                model: dialog.activeCalibration ? dialog.lockAngleFields : []
                RowLayout {
                    readonly property var field: modelData
                    spacing: Theme.spacing
                    Connections {
                        target: field
                        function onValueModified() { dialog.lockAngleModified(field) }
                    }
                    Label {
                        text: dialog.lockAngleLabel(field)
                        // The boxes line up under each other.
                        Layout.preferredWidth: lockLabelMetrics.advanceWidth + Theme.spacing
                    }
                    SpinBox {
                        id: lockAngle
                        objectName: "lockAngleBox_" + field.deviceType
                        from: field.from
                        to: field.to
                        editable: true
                        enabled: !dialog.isCalibrating && field.value !== undefined
                        value: field.value !== undefined ? field.value : from
                        onValueModified: field.setValue(value)
                    }
                    Label { text: qsTr("° (%1 to %2)").arg(lockAngle.from).arg(lockAngle.to); color: Theme.muted }
                }
            }
        }
        Label {
            objectName: "hmiCalibrationReason" + dialog.axisName
            visible: !dialog.lockAnglesKnown
            text: qsTr("Waiting for the values of the modules...")
            color: Theme.muted
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        BusyIndicator {
            visible: !dialog.allReady || (dialog.isCalibrating && dialog.activeCalibration)
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        Repeater {
            id: axes
            model: dialog.nodes
            CalibrationAxis {
                device: modelData
                isGasBrake: dialog.isGasBrake
                showRawValues: dialog.showRawValues
                open: dialog.visible
                Layout.fillWidth: true
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "hmiCalibrationCancel" + dialog.axisName
            text: qsTr("Cancel")
            flat: true
            enabled: !dialog.isCalibrating && !dialog.isCalibrationDone
            onClicked: dialog.cancel()
        }
        Button {
            objectName: "hmiCalibrationStart" + dialog.axisName
            text: qsTr("Start")
            flat: true
            enabled: dialog.allReady && dialog.lockAnglesKnown && !dialog.isCalibrating && !dialog.isCalibrationDone
            onClicked: dialog.start()
        }
        Button {
            objectName: "hmiCalibrationSave" + dialog.axisName
            text: qsTr("Save")
            highlighted: true
            enabled: Scripts.calibrationSaveEnabled(dialog.isForceFeedback, dialog.isGasBrake,
                                                    dialog.isCalibrating, dialog.isCalibrationDone)
            onClicked: dialog.save()
        }
    }
}
