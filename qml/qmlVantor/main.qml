import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import ToastDurationEnum 1.0
import "qrc:/"
import "."

// The main window: tool bar, page stack, and the dialogs every page may open.
ApplicationWindow {
    id: window
    objectName: "mainWindow"

    property int theme: Number(commons.getSetting("theme"))
    readonly property int role: vantor.loggedIn ? vantor.userRole : UserRoles.ROLE_LOGGED_OUT
    readonly property bool isExpert: role >= UserRoles.ROLE_EXPERT
    property bool hasError: false
    readonly property bool showHeader: width > 800
    readonly property bool showBanner: width > 500
    readonly property bool isPortrait: width < height

    width: 1200
    height: 800
    minimumWidth: 400
    minimumHeight: 600
    visible: true
    title: commons.branding + " " + commons.appName

    Material.theme: theme === Material.Dark ? Material.Dark : Material.Light
    Material.accent: Theme.accent
    Material.background: Theme.background
    Material.primary: Theme.primary
    Material.foreground: Theme.foreground

    onThemeChanged: Theme.dark = theme === Material.Dark

    function openAccountDialog() { accountDialog.open() }
    function openDeviceTypeSetter(device) {
        deviceTypeSetter.device = device
        deviceTypeSetter.open()
    }

    // Connects through the connect dialog, or disconnects.
    function toggleConnection() {
        if (vantor.isConnected)
            vantor.disconnectInterface()
        else
            connectDialog.open()
    }

    // Parametrisation: the user selector of a system, or the stand-alone module's parameters.
    function startParametrisation() {
        if (commons.isHelmix)
            pushPage("qrc:/qmlVantor/SystemView/UserParameters.qml", qsTr("Users"))
        else
            pushPage("qrc:/qmlVantor/AcStandalone/Parameters.qml", qsTr("Parameters"))
    }

    // Opens a page on top of the current one (the back bar leads back).
    function pushPage(page, title, properties) {
        stack.push(stackedPage, { page: page, title: title, properties: properties || {} })
    }

    // Back to the page below the current one.
    function popPage() {
        if (stack.depth > 1)
            stack.pop()
    }

    // Stores the nodes' parameters; successText is shown once every module took its values.
    function saveParameters(nodes, successText) { parameterSave.store(nodes, successText) }

    ParameterSave {
        id: parameterSave
        objectName: "parameterSave"
        onReport: toast.show(message, ToastDuration.LONG)
    }

    Component.onCompleted: {
        Theme.helmix = commons.isHelmix
        Theme.dark = theme === Material.Dark
        vantor.hideSplash()
        // The interfaces are listed once the window shows, so "Auto Connect" can
        // take the last one and the connect dialog opens with its list ready.
        Qt.callLater(vantor.refreshInterfaces)
    }

    Connections {
        target: canOpen
        function onErrorFieldsChanged(nodeID, errorFields) { window.hasError = errorFields.length > 0 }
        function onEventLogUploadProgress(serial, progress) { logUploadDialog.showProgress(progress) }
    }
    Connections {
        target: commons
        function onOnShowToast(message, duration) { toast.show(message, duration) }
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

    header: ToolBar {
        objectName: "toolBar"
        Material.background: Theme.primary
        Material.foreground: Theme.foreground
        implicitHeight: Theme.toolBarHeight

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 8
            spacing: 0

            Image {
                objectName: "logo"
                source: window.showBanner ? "qrc:/vectorlogo.svg" : "qrc:/vectorimagelogo.svg"
                fillMode: Image.PreserveAspectFit
                sourceSize.height: 40
                Layout.preferredHeight: 40
                Layout.rightMargin: 12

                MouseArea {
                    objectName: "logoArea"
                    anchors.fill: parent
                    pressAndHoldInterval: 1500
                    onPressAndHold: recoveryDialog.open()
                }
            }
            Label {
                objectName: "appName"
                visible: window.showHeader
                text: commons.branding + " " + commons.appName
                font.family: Theme.headingFont
                font.pixelSize: Theme.headingSize
                color: Theme.foreground
            }
            Item { Layout.fillWidth: true }

            ToolBarAction {
                objectName: "actionUserSetup"
                text: qsTr("User Setup")
                glyph: vantor.isMediatorLoggedIn ? IconMap.accountCheck : IconMap.account
                showText: window.showHeader
                onClicked: accountDialog.open()
            }
            ToolBarAction {
                objectName: "actionParameters"
                text: commons.isHelmix ? qsTr("Users") : qsTr("Parameters")
                glyph: commons.isHelmix ? IconMap.accountMultiple : IconMap.tune
                showText: window.showHeader
                visible: vantor.loggedIn && window.role >= UserRoles.ROLE_INSTRUCTOR
                onClicked: window.startParametrisation()
            }
            ToolBarAction {
                objectName: "actionConnect"
                text: vantor.isConnected ? qsTr("Disconnect") : qsTr("Connect")
                glyph: vantor.isConnected ? IconMap.lanDisconnect : IconMap.lanConnect
                showText: window.showHeader
                enabled: vantor.loggedIn
                onClicked: window.toggleConnection()
            }
            ToolBarAction {
                objectName: "actionFirmwareUpdate"
                text: qsTr("Firmware Update")
                glyph: IconMap.update
                iconColor: fwUpdater.hasUpdate ? Theme.accent : Theme.foreground
                showText: window.showHeader
                visible: window.role >= UserRoles.ROLE_TECHNICIAN
                enabled: canOpen.devices.length > 0
                onClicked: {
                    if (!fwUpdater.enterDiagnosticMode())
                        updateDialog.openUpdate()
                }
            }
            ToolBarAction {
                objectName: "actionTestbench"
                text: qsTr("Test Bench")
                glyph: IconMap.stethoscope
                showText: window.showHeader
                visible: window.role >= UserRoles.ROLE_TECHNICIAN
                onClicked: window.pushPage("qrc:/qmlVantor/Testbench/main_testbench.qml", qsTr("Test Bench"))
            }
            ToolBarAction {
                objectName: "actionDatabase"
                text: qsTr("Database")
                glyph: IconMap.database
                showText: window.showHeader
                visible: window.isExpert
                onClicked: window.pushPage("qrc:/qmlDbMan/DatabaseView.qml", qsTr("Database"))
            }
            ToolBarAction {
                objectName: "actionSettings"
                text: qsTr("Settings")
                glyph: IconMap.settings
                showText: window.showHeader
                onClicked: settingsDialog.open()
            }
        }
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
    SettingsDialog { id: settingsDialog; mainWindow: window }
    FirmwareUpdateDialog { id: updateDialog; mainWindow: window }
    DiagModeDialog { id: diagModeDialog }
    RecoveryDialog { id: recoveryDialog }
    LogUploadDialog { id: logUploadDialog }
    DeviceTypeSetter { id: deviceTypeSetter }
    Toast { id: toast }
}
