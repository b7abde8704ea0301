import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import DbTablesEnum 1.0
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "."

// Theme, language, 3-D views, flashing speed, release channel, version.
Dialog {
    id: dialog
    objectName: "settingsDialog"

    property var mainWindow
    property var channels: []
    readonly property bool technician: vantor.loggedIn && vantor.userRole >= UserRoles.ROLE_TECHNICIAN
    readonly property var languages: [
        { code: "en", name: "English" },
        { code: "de", name: "Deutsch" },
        { code: "it", name: "Italiano" },
        { code: "fr", name: "Français" },
        { code: "es", name: "Español" }
    ]

    title: qsTr("Settings")
    modal: true
    width: Math.min(480, parent ? parent.width - 32 : 480)
    anchors.centerIn: Overlay.overlay

    function storedChannelIndex() {
        return Math.max(0, Scripts.indexOfChannel(channels, commons.getSettingText("RemoteBranch")))
    }

    onAboutToShow: {
        darkMode.checked = mainWindow.theme === Material.Dark
        var language = commons.getSettingText("language")
        for (var i = 0; i < languages.length; ++i)
            if (languages[i].code === language)
                languageBox.currentIndex = i
        enable3d.checked = Scripts.isFlagSet(commons.getSetting("enable3d"))
        slowFlashing.checked = Scripts.isFlagSet(commons.getSetting("interfaces/slowFlashing"))
        channels = vantor.loggedIn
                ? Scripts.releaseChannels(dbInstance.getModel(DbTables.DbBranch).getJsonValues(),
                                          branchusermodel.getJsonValues("iduser", String(vantor.iduser)))
                : Scripts.releaseChannels([], [])
        channelBox.currentIndex = storedChannelIndex()
    }

    onAccepted: {
        mainWindow.theme = darkMode.checked ? Material.Dark : Material.Light
        commons.setSetting("theme", mainWindow.theme)
    }

    Connections {
        target: fwUpdater
        enabled: dialog.visible
        function onReleaseChannelUpdated(releaseChannel) {
            var chosen = dialog.channels[channelBox.currentIndex]
            if (!chosen || chosen.name !== releaseChannel)
                return
            commons.setSetting("RemoteBranch", releaseChannel)
            Toasts.show(qsTr("Release channel: ") + chosen.label, 1)
        }
        function onDownloadError() {
            Toasts.show(qsTr("Failed to download firmware releases. Please check your internet connection."), 1)
        }
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: Theme.margin
        rowSpacing: Theme.spacing

        Label { text: qsTr("Dark mode") }
        Switch {
            id: darkMode
            objectName: "darkModeSwitch"
            Layout.alignment: Qt.AlignRight
        }

        Label { text: qsTr("Language"); visible: !commons.isHelmix }
        ComboBox {
            id: languageBox
            objectName: "languageBox"
            visible: !commons.isHelmix
            model: dialog.languages
            textRole: "name"
            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: 180
            onActivated: commons.setLanguage(dialog.languages[index].code)
        }

        Label { text: qsTr("Enable 3D"); visible: commons.isHelmix }
        Switch {
            id: enable3d
            objectName: "enable3dSwitch"
            visible: commons.isHelmix
            Layout.alignment: Qt.AlignRight
            onToggled: commons.setSetting("enable3d", checked)
        }

        Label { text: qsTr("Slow firmware flashing"); visible: dialog.technician }
        Switch {
            id: slowFlashing
            objectName: "slowFlashingSwitch"
            visible: dialog.technician
            Layout.alignment: Qt.AlignRight
            onToggled: commons.setSetting("interfaces/slowFlashing", checked)
        }

        Label { text: qsTr("Release channel"); visible: commons.isHelmix && dialog.technician }
        ComboBox {
            id: channelBox
            objectName: "releaseChannelBox"
            visible: commons.isHelmix && dialog.technician
            model: dialog.channels
            textRole: "label"
            Layout.alignment: Qt.AlignRight
            Layout.preferredWidth: 180
            onActivated: {
                if (vantor.isMediatorConnected) {
                    fwUpdater.refreshReleases(dialog.channels[index].name)
                } else {
                    Toasts.show(qsTr("Can not switch release channel without internet connection."), 1)
                    currentIndex = dialog.storedChannelIndex()
                }
            }
        }

        Label { text: qsTr("Software version"); Layout.alignment: Qt.AlignTop }
        Label {
            objectName: "softwareVersion"
            text: commons.getSoftwareVersion() + "\n" + commons.getRevisionString()
            horizontalAlignment: Text.AlignRight
            Layout.alignment: Qt.AlignRight
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "settingsOk"
            text: qsTr("OK")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "settingsCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
