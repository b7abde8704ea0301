import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ToastDurationEnum 1.0
import "qrc:/"
import ".."

// "User Configuration": a new user's names, login and role. The server creates
// the user (and assigns it to whoever creates it); the next download brings it
// into the local database, so it can log in here as well.
Dialog {
    id: dialog
    objectName: "userSetupDialog"

    // Roles the logged-in user may give: up to its own.
    property var roleNames: []
    readonly property var roles: roleNames.map(function (name, i) { return { role: i + 1, text: name } })
                                          .filter(function (r) { return r.role <= vantor.userRole })
    readonly property bool complete: firstName.text.trim().length > 0 && userName.text.trim().length > 0
                                     && password.text.length > 0 && password.text === confirm.text

    title: qsTr("User Configuration")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 420

    function create() {
        if (!vantor.isMediatorConnected) {
            commons.onShowToast(qsTr("No internet connection available"), ToastDuration.LONG)
            return
        }
        vantor.requestCreateUser({ firstname: firstName.text.trim(), surname: lastName.text.trim(),
                                   username: userName.text.trim(), password: password.text,
                                   idrole: roles[roleBox.currentIndex].role })
        close()
    }

    onOpened: {
        firstName.text = ""
        lastName.text = ""
        userName.text = ""
        password.text = ""
        confirm.text = ""
        roleBox.currentIndex = 0
    }

    contentItem: GridLayout {
        columns: 2
        columnSpacing: Theme.margin
        Label { text: qsTr("First name") }
        TextField { id: firstName; objectName: "newUserFirstName"; selectByMouse: true; Layout.fillWidth: true }
        Label { text: qsTr("Last name") }
        TextField { id: lastName; objectName: "newUserLastName"; selectByMouse: true; Layout.fillWidth: true }
        Label { text: qsTr("User name") }
        TextField { id: userName; objectName: "newUserName"; selectByMouse: true; Layout.fillWidth: true }
        Label { text: qsTr("Password") }
        TextField { id: password; objectName: "newUserPassword"; echoMode: TextInput.Password; Layout.fillWidth: true }
        Label { text: qsTr("Confirm password") }
        TextField { id: confirm; objectName: "newUserPasswordConfirm"; echoMode: TextInput.Password; Layout.fillWidth: true }
        Label { text: qsTr("Role") }
        ComboBox {
            id: roleBox
            objectName: "newUserRole"
            model: dialog.roles
            textRole: "text"
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "userSetupCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "userSetupOk"
            text: qsTr("Create")
            flat: true
            enabled: dialog.complete && dialog.roles.length > 0
            onClicked: dialog.create()
        }
    }
}
