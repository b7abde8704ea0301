import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "."

// The main window's tool bar: logo, program name and the actions, which show
// by the user's role. Its texts are the main window's, translated as such.
ToolBar {
    id: bar
    objectName: "toolBar"

    // The window whose functions the actions call.
    property var mainWindow
    readonly property int role: vantor.loggedIn ? vantor.userRole : UserRoles.ROLE_LOGGED_OUT
    readonly property bool isExpert: role >= UserRoles.ROLE_EXPERT

    Material.background: Theme.primary
    Material.foreground: Theme.foreground
    implicitHeight: Theme.toolBarHeight

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        spacing: 0

        Image {
            objectName: "logo"
            source: bar.mainWindow.showBanner ? "qrc:/vectorlogo.svg" : "qrc:/vectorimagelogo.svg"
            fillMode: Image.PreserveAspectFit
            sourceSize.height: 40
            Layout.preferredHeight: 40
            Layout.rightMargin: 12

            MouseArea {
                objectName: "logoArea"
                anchors.fill: parent
                pressAndHoldInterval: 1500
                onPressAndHold: bar.mainWindow.openRecoveryDialog()
            }
        }
        Label {
            objectName: "appName"
            visible: bar.mainWindow.showHeader
            text: commons.branding + " " + commons.appName
            font.family: Theme.headingFont
            font.pixelSize: Theme.headingSize
            color: Theme.foreground
        }
        Item { Layout.fillWidth: true }

        ToolBarAction {
            objectName: "actionUserSetup"
            text: qsTranslate("main", "User Setup")
            glyph: vantor.isMediatorLoggedIn ? IconMap.accountCheck : IconMap.account
            showText: bar.mainWindow.showHeader
            onClicked: bar.mainWindow.openAccountDialog()
        }
        ToolBarAction {
            objectName: "actionParameters"
            text: commons.isHelmix ? qsTranslate("main", "Users") : qsTranslate("main", "Parameters")
            glyph: commons.isHelmix ? IconMap.accountMultiple : IconMap.tune
            showText: bar.mainWindow.showHeader
            visible: vantor.loggedIn && bar.role >= UserRoles.ROLE_INSTRUCTOR
            onClicked: bar.mainWindow.startParametrisation()
        }
        ToolBarAction {
            objectName: "actionConnect"
            text: vantor.isConnected ? qsTranslate("main", "Disconnect") : qsTranslate("main", "Connect")
            glyph: vantor.isConnected ? IconMap.lanDisconnect : IconMap.lanConnect
            showText: bar.mainWindow.showHeader
            enabled: vantor.loggedIn
            onClicked: bar.mainWindow.toggleConnection()
        }
        ToolBarAction {
            objectName: "actionFirmwareUpdate"
            text: qsTranslate("main", "Firmware Update")
            glyph: IconMap.update
            iconColor: fwUpdater.hasUpdate ? Theme.accent : Theme.foreground
            showText: bar.mainWindow.showHeader
            visible: bar.role >= UserRoles.ROLE_TECHNICIAN
            enabled: canOpen.devices.length > 0
            onClicked: {
                if (!fwUpdater.enterDiagnosticMode())
                    bar.mainWindow.openUpdateDialog()
            }
        }
        ToolBarAction {
            objectName: "actionTestbench"
            text: qsTranslate("main", "Test Bench")
            glyph: IconMap.stethoscope
            showText: bar.mainWindow.showHeader
            visible: bar.role >= UserRoles.ROLE_TECHNICIAN
            onClicked: bar.mainWindow.pushPage("qrc:/qmlVantor/Testbench/main_testbench.qml", qsTranslate("main", "Test Bench"))
        }
        ToolBarAction {
            objectName: "actionDatabase"
            text: qsTranslate("main", "Database")
            glyph: IconMap.database
            showText: bar.mainWindow.showHeader
            visible: bar.isExpert
            onClicked: bar.mainWindow.pushPage("qrc:/qmlDbMan/DatabaseView.qml", qsTranslate("main", "Database"))
        }
        ToolBarAction {
            objectName: "actionSettings"
            text: qsTranslate("main", "Settings")
            glyph: IconMap.settings
            showText: bar.mainWindow.showHeader
            onClicked: bar.mainWindow.openSettingsDialog()
        }
    }
}
