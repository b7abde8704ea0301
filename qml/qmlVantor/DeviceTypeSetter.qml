import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import DeviceTypeEnum 1.0
import UserRoleEnum 1.0
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Gives a board without a device type its kind: the kind goes into the
// module's device type setting behind the challenge and is saved; once the module reports it back the
// dialog closes and the module is reset, to come back as that kind of module.
// One dialog of the window: the tile that opened it goes with the module.
Dialog {
    id: dialog
    objectName: "deviceTypeSetter"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    // The kinds a board of the system is built as.
    readonly property var kinds: [DeviceType.DEVTYPE_CPU, DeviceType.DEVTYPE_HMI_MICROWHEEL,
        DeviceType.DEVTYPE_HMI_MICROWHEEL_FF, DeviceType.DEVTYPE_HMI_TILTER, DeviceType.DEVTYPE_HMI_SLIDER,
        DeviceType.DEVTYPE_HMI_2WJS, DeviceType.DEVTYPE_HMI_2WJGB, DeviceType.DEVTYPE_HMI_4WJ,
        DeviceType.DEVTYPE_HMI_4WJ_FFP, DeviceType.DEVTYPE_HMI_4WJ_FF, DeviceType.DEVTYPE_HMI_BRAKE_LEVER,
        DeviceType.DEVTYPE_MC_SAM, DeviceType.DEVTYPE_MC_BAM, DeviceType.DEVTYPE_AC_HELMIX,
        DeviceType.DEVTYPE_AC_STANDALONE, DeviceType.DEVTYPE_CARINTERFACE, DeviceType.DEVTYPE_BATTERY]
    readonly property int chosenKind: kinds[kindBox.currentIndex]
    property bool writing: false
    property bool resetOnClose: false
    readonly property var deviceTypeSetting: dictionary.address("module.deviceType")

    title: qsTr("Set Device Type")
    modal: true
    closePolicy: writing ? Popup.NoAutoClose : Popup.CloseOnEscape
    anchors.centerIn: Overlay.overlay
    width: 420

    function apply() {
        writing = true
        failed.visible = false
        canOpen.setProtectedProperty(nodeID, deviceTypeSetting.index, deviceTypeSetting.sub, chosenKind)
        AppWindow.window.saveParameters(nodeID)
        // Read back after the writes on the module's queue: the answer says they went in.
        canOpen.updateProperty(nodeID, deviceTypeSetting.index, deviceTypeSetting.sub)
        timeout.restart()
    }

    Connections {
        target: canOpen
        enabled: dialog.writing
        function onSdoChanged(nodeID, index, subindex, value) {
            if (nodeID !== dialog.nodeID || !dictionary.isAt("module.deviceType", index, subindex))
                return
            if (Number(value) !== dialog.chosenKind)
                return
            timeout.stop()
            dialog.writing = false
            Toasts.show(qsTr("Device type set to %1: the module restarts.")
                                .arg(commons.deviceTypeToString(dialog.chosenKind, false)), ToastDuration.LONG)
            dialog.resetOnClose = true
            dialog.close()
        }
    }
    onOpened: failed.visible = false
    onClosed: {
        if (resetOnClose)
            canOpen.resetNode(nodeID)
        resetOnClose = false
    }

    Timer {
        id: timeout
        interval: 5000
        onTriggered: {
            dialog.writing = false
            failed.visible = true
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing
        Label {
            text: qsTr("Node %1 has no device type yet. Choose the kind of module it is built as; it restarts as that module.")
                  .arg(dialog.nodeID)
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        ComboBox {
            id: kindBox
            objectName: "deviceTypeBox"
            enabled: !dialog.writing
            model: dialog.kinds.map(function (kind) { return commons.deviceTypeToString(kind, false) })
            Layout.fillWidth: true
        }
        RowLayout {
            visible: dialog.writing
            spacing: Theme.spacing
            BusyIndicator { running: dialog.writing; Layout.preferredHeight: 32; Layout.preferredWidth: 32 }
            Label { text: qsTr("Writing device type..."); Layout.fillWidth: true }
        }
        Label {
            id: failed
            objectName: "deviceTypeFailed"
            visible: false
            text: qsTr("The module did not take the device type. Please try again.")
            color: Theme.error
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "deviceTypeCancelButton"
            text: qsTr("Cancel")
            flat: true
            enabled: !dialog.writing
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "deviceTypeSetButton"
            text: qsTr("Set")
            flat: true
            enabled: !dialog.writing && dialog.device !== null && dialog.device.isReady
                     && vantor.userRole >= UserRoles.ROLE_TECHNICIAN
            onClicked: dialog.apply()
        }
    }
}
