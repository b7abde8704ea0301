import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The system definition in the database against the modules on the bus:
// what is recorded but missing, what is on the bus but not recorded, and a
// new definition made from the attached modules.
Dialog {
    id: dialog
    objectName: "systemDefinitionDialog"

    property var users: []

    title: qsTr("Manage System")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: AppWindow.window ? Math.min(AppWindow.window.width - 40, 760) : 700
    height: AppWindow.window ? Math.min(AppWindow.window.height - 60, 640) : 600
    standardButtons: Dialog.Close

    function userText(u) {
        var name = ((u.firstname || "") + " " + (u.surname || "")).trim()
        return name.length > 0 ? name + " (" + u.username + ")" : u.username
    }

    onAboutToShow: {
        users = usermodel.getJsonValues()
        nameField.text = vantor.system.idsystem > 0 ? vantor.system.name : ""
        var mine = vantor.system.iduser > 0 ? vantor.system.iduser : vantor.iduser
        userBox.currentIndex = Math.max(0, users.findIndex(function (u) { return Number(u.iduser) === Number(mine) }))
    }

    function create() {
        if (nameField.text.length === 0) {
            Toasts.show(qsTr("Please enter a system name"), ToastDuration.LONG)
            return
        }
        var user = users[userBox.currentIndex]
        vantor.requestDefineConnectedSystem(user ? Number(user.iduser) : vantor.iduser, nameField.text)
    }

    contentItem: ColumnLayout {
        spacing: Theme.margin

        ModuleIdentityList {
            objectName: "missingModules"
            title: qsTr("Missing Modules")
            modules: vantor.missingCAN
            emptyText: qsTr("None")
            Layout.fillWidth: true
        }
        ModuleIdentityList {
            objectName: "surplusModules"
            title: qsTr("Surplus Modules")
            modules: vantor.missingDB
            emptyText: qsTr("None")
            Layout.fillWidth: true
        }

        Label { text: qsTr("Create System"); font.bold: true }
        Label {
            text: qsTr("To create a new system definition from the currently attached modules, please enter its name and user assignment.")
            wrapMode: Text.WordWrap
            Layout.preferredWidth: dialog.availableWidth
        }
        RowLayout {
            spacing: Theme.margin
            Layout.fillWidth: true
            TextField {
                id: nameField
                objectName: "systemNameField"
                placeholderText: qsTr("System name")
                validator: RegularExpressionValidator { regularExpression: /[A-Za-z0-9]*/ }
                selectByMouse: true
                Layout.fillWidth: true
            }
            Label { text: qsTr("Assign to user") }
            ComboBox {
                id: userBox
                objectName: "systemUserBox"
                model: dialog.users.map(dialog.userText)
                Layout.preferredWidth: 220
            }
            Button {
                objectName: "createSystemButton"
                text: qsTr("Create")
                highlighted: true
                onClicked: dialog.create()
            }
        }
    }
}
