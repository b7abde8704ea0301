import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Window 2.15
import Vantor.Controls 1.0
import "."

// The main window. What it makes itself is only its frame: theme colours,
// title and the tool bar's band, drawn in the first frame before the
// controller exists. Once the start-up has published the controller it sets
// `controllerReady`; the tool bar's actions and the body (page stack and
// dialogs) then load asynchronously, beside the frames that follow. It is a
// plain window: the controls' ApplicationWindow makes its first frame some
// milliseconds later. Pages and dialogs find it through `AppWindow`.
Window {
    id: window
    color: Theme.background
    objectName: "mainWindow"

    property bool controllerReady: false
    // Tool bar and body are there: the window is complete.
    readonly property bool ready: toolBarContent.status === Loader.Ready && body.status === Loader.Ready
    property int theme: Number(commons.getSetting("theme"))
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

    // What pages and the tool bar open; all of it lives in the body.
    function openAccountDialog() { body.item.accountDialog.open() }
    function openSettingsDialog() { body.item.settingsDialog.open() }
    function openRecoveryDialog() { body.item.recoveryDialog.open() }
    function openUpdateDialog() { body.item.updateDialog.openUpdate() }
    function openDeviceTypeSetter(device) { body.item.openDeviceTypeSetter(device) }
    // Connects through the connect dialog, or disconnects.
    function toggleConnection() { body.item.toggleConnection() }
    // Parametrisation: the user selector of a system, or the stand-alone module's parameters.
    function startParametrisation() {
        if (commons.isHelmix)
            pushPage("qrc:/qmlVantor/SystemView/UserParameters.qml", qsTr("Users"))
        else
            pushPage("qrc:/qmlVantor/AcStandalone/Parameters.qml", qsTr("Parameters"))
    }
    // Opens a page on top of the current one (the back bar leads back).
    function pushPage(page, title, properties) { body.item.pushPage(page, title, properties) }
    // Back to the page below the current one.
    function popPage() { body.item.popPage() }

    // Stores the nodes' parameters; successText is shown once every module took its values.
    function saveParameters(nodes, successText) { body.item.saveParameters(nodes, successText) }

    Component.onCompleted: {
        AppWindow.window = window
        Theme.helmix = commons.isHelmix
        Theme.dark = theme === Material.Dark
    }

    // The tool bar's band; the tool bar itself (whose shadow would be the
    // style's heaviest part of the frame) comes with the controller. It lies
    // above the body, so that shadow falls on the pages.
    Rectangle {
        id: band
        z: 1
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Theme.toolBarHeight
        color: Theme.primary

        Loader {
            id: toolBarContent
            anchors.fill: parent
            asynchronous: true
        }
    }

    Loader {
        id: body
        anchors { left: parent.left; right: parent.right; top: band.bottom; bottom: parent.bottom }
        asynchronous: true
    }

    onControllerReadyChanged: {
        toolBarContent.setSource("qrc:/qmlVantor/MainToolBar.qml", { mainWindow: window })
        body.setSource("qrc:/qmlVantor/MainBody.qml", { mainWindow: window })
    }
}
