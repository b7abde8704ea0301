import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import Vantor.Controllers 1.0
import "qrc:/"
import "."

// The main window's body: back bar, page stack, and the dialogs every page may open.
Item {
    id: body

    // The window whose functions the pages call.
    property var mainWindow
    readonly property alias accountDialog: accountDialog
    readonly property alias settingsDialog: settingsDialog
    readonly property alias recoveryDialog: recoveryDialog
    readonly property alias updateDialog: updateDialog

    function openDeviceTypeSetter(device) {
        deviceTypeSetter.device = device
        deviceTypeSetter.open()
    }

    function toggleConnection() {
        if (vantor.isConnected)
            vantor.disconnectInterface()
        else
            connectDialog.open()
    }

    function pushPage(page, title, properties) {
        stack.push(stackedPage, { page: page, title: title, properties: properties || {} })
    }

    function popPage() {
        if (stack.depth > 1)
            stack.pop()
    }

    function saveParameters(nodes, successText) { parameterSave.store(nodes, successText) }

    Component.onCompleted: {
        vantor.hideSplash()
        // The interfaces are listed once the window shows, so "Auto Connect" can
        // take the last one and the connect dialog opens with its list ready.
        Qt.callLater(vantor.refreshInterfaces)
    }

    Connections {
        target: canOpen
        function onErrorFieldsChanged(nodeID, errorFields) { body.mainWindow.hasError = errorFields.length > 0 }
        function onEventLogUploadProgress(serial, progress) { logUploadDialog.showProgress(progress) }
    }
    Connections {
        target: commons
        function onOnShowToast(message, duration) { Toasts.show(message, duration) }
    }
    Connections {
        target: vantor
        function onInterfaceLost() { connectingDialog.openFailed() }
    }
    Connections {
        target: fwUpdater
        function onShowFirmwareRecovery() { updateDialog.openRecovery() }
        function onShowUpdateDialog() { updateDialog.openUpdate() }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BackBar {
            objectName: "backBar"
            visible: stack.depth > 1
            title: stack.currentItem && stack.currentItem.title !== undefined ? stack.currentItem.title : ""
            Layout.fillWidth: true
            onBack: stack.pop()
        }
        StackView {
            id: stack
            objectName: "pageStack"
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            initialItem: PageLoader {
                objectName: "firstPage"
                page: commons.isHelmix ? "qrc:/qmlVantor/SystemView/SystemView.qml"
                                       : "qrc:/qmlVantor/AcStandalone/main.qml"
            }
        }
    }

    Component {
        id: stackedPage
        PageLoader {
            property string title
        }
    }

    ConnectDialog { id: connectDialog }
    ConnectingDialog { id: connectingDialog }
    AccountDialog { id: accountDialog }
    SettingsDialog { id: settingsDialog; mainWindow: body.mainWindow }
    FirmwareUpdateDialog { id: updateDialog; mainWindow: body.mainWindow }
    DiagModeDialog { id: diagModeDialog }
    RecoveryDialog { id: recoveryDialog }
    LogUploadDialog { id: logUploadDialog }
    DeviceTypeSetter { id: deviceTypeSetter }
    Toast {}
    ParameterSave {
        id: parameterSave
        objectName: "parameterSave"
        network: canOpen
        onReport: Toasts.show(message, ToastDuration.LONG)
    }
}
