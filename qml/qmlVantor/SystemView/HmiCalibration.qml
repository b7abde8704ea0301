import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import SystemFunctionsEnum 1.0
import ToastDurationEnum 1.0
import "qrc:/"
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import ".."

// "HMI Calibration" of one axis (steering or gas/brake) of the HMI modules of
// a system function. The modules are brought into their configuration state,
// then a passive HMI is moved to both ends by the user while a force-feedback
// one finds its ends by itself; "Save" tells them the calibration is done and
// stores their parameters. The sequence is the controller's (HmiAxisCalibration);
// the dialog shows it and passes the user's actions on.
Dialog {
    id: dialog
    objectName: "hmiCalibrationDialog" + axisName

    property int moduleFunction: SystemFunctions.FUNCTION_HMI_STEERING
    property var nodes: []
    property var wizard: null
    // The page's "Center to Lock Angle" fields, one per force-feedback device type (steering only).
    property var lockAngleFields: []
    // {deviceType, min, max} of the lock angles the page shows for these modules.
    readonly property alias lockAngleRanges: calibration.lockAngleRanges

    readonly property bool isCalibrating: calibration.calibrating
    readonly property bool isCalibrationDone: calibration.done
    readonly property bool isGasBrake: calibration.gasBrake
    readonly property bool isForceFeedback: calibration.forceFeedback
    readonly property bool activeCalibration: calibration.activeCalibration
    readonly property bool showRawValues: visible && !isCalibrating && !isCalibrationDone
    readonly property bool allReady: calibration.allReady
    readonly property string axisName: isGasBrake ? "GasBrake" : "Steering"
    // The lock angle shown is the modules' (or the user's): until it arrived it is neither shown nor written.
    readonly property bool lockAnglesKnown: !activeCalibration
                                            || lockAngleFields.every(function (f) { return f.value !== undefined })

    title: qsTr("HMI Calibration")
    modal: true
    // Without the shadow: its layer drew the wizard page through this dialog's
    // background (seen with Mesa's OpenGL); the dimmed window sets it apart.
    Material.elevation: 0
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(AppWindow.window ? AppWindow.window.width - 40 : 700, 700)

    HmiAxisCalibration {
        id: calibration
        network: canOpen
        moduleFunction: dialog.moduleFunction
        nodes: dialog.nodes
        onSelfCalibrated: Toasts.show(qsTr("Calibration done."), ToastDuration.LONG)
        onSaved: {
            Toasts.show(qsTr("Calibration done."), ToastDuration.LONG)
            AppWindow.window.saveParameters(nodeIDs)
            dialog.close()
        }
        onRefused: Toasts.show(qsTr("Node %1 did not take the calibration command (%2). Please start again.")
                                       .arg(nodeID).arg(reason), ToastDuration.LONG)
    }

    onOpened: calibration.begin()
    onClosed: calibration.stop()

    function start() {
        if (wizard)
            wizard.savePage(moduleFunction)
        for (var i = 0; i < axes.count; ++i)
            axes.itemAt(i).resetAngle()
        calibration.start()
    }

    function save() { calibration.save() }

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
        if (field.hasChanged)
            calibration.lockAngleChanged()
    }

    // The longest lock-angle label, measured outside the layout it sizes.
    TextMetrics {
        id: lockLabelMetrics
        font: dialog.font
        text: dialog.lockAngleFields.map(dialog.lockAngleLabel).reduce(function (a, b) { return b.length > a.length ? b : a }, "")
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
            visible: !dialog.allReady || (dialog.isCalibrating && dialog.activeCalibration) || calibration.saving
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        Repeater {
            id: axes
            model: dialog.nodes
            CalibrationAxis {
                device: modelData
                isGasBrake: dialog.isGasBrake
                configured: calibration.readyNodes.indexOf(nodeID) >= 0
                limit: modelData ? calibration.angleLimit(modelData.deviceType) : 1000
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
            enabled: calibration.saveEnabled
            onClicked: dialog.save()
        }
    }
}
