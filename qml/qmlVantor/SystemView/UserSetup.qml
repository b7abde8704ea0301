import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ToastDurationEnum 1.0
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// "User Configuration": a new user's names, login and role, or an existing
// user's. The server creates a new user (and assigns it to whoever creates
// it); the next download brings it into the local database, so it can log in
// here as well. An edit is stored in the local database and synchronised up;
// the server takes of it what the editor's role allows.
Dialog {
    id: dialog
    objectName: "userSetupDialog"

    // Roles the logged-in user may give: up to its own.
    property var roleNames: []
    // The user edited (a row of the user table); null creates a new user.
    property var user: null
    readonly property bool editing: user !== null
    // The edited user's assignment to an instructor (a row of userassign), if any.
    property var assignment: null
    readonly property var rights: editing ? Scripts.userEditRights(vantor.iduser, vantor.userRole, user,
                                                                   assignment !== null && Number(assignment.iduserassignedto) === vantor.iduser)
                                          : { edit: true, role: true, username: true, assign: false }
    readonly property var roles: roleNames.map(function (name, i) { return { role: i + 1, text: name } })
                                          .filter(function (r) { return r.role <= vantor.userRole || (dialog.editing && r.role === Number(dialog.user.idrole)) })
    // Who may look after a user: instructors and above.
    property var instructors: []
    readonly property bool complete: firstName.text.trim().length > 0 && userName.text.trim().length > 0
                                     && (editing || (password.text.length > 0 && password.text === confirm.text))

    title: qsTr("User Configuration")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 460

    function openFor(row) {
        user = row
        open()
    }

    function create() {
        if (!vantor.isMediatorConnected) {
            Toasts.show(qsTr("No internet connection available"), ToastDuration.LONG)
            return
        }
        vantor.requestCreateUser({ firstname: firstName.text.trim(), surname: lastName.text.trim(),
                                   username: userName.text.trim(), password: password.text,
                                   idrole: roles[roleBox.currentIndex].role })
        close()
    }

    function save() {
        var id = Number(user.iduser)
        var stored = usermodel.updateRow([["iduser", id], ["firstname", firstName.text.trim()], ["surname", lastName.text.trim()],
                                          ["username", userName.text.trim()], ["idrole", roles[roleBox.currentIndex].role]])
        if (stored && assignment !== null && instructorBox.currentIndex >= 0) {
            var instructor = Number(instructors[instructorBox.currentIndex].iduser)
            if (instructor !== Number(assignment.iduserassignedto))
                stored = userassignmodel.updateRow([["iduserassign", Number(assignment.iduserassign)],
                                                    ["iduserassignedto", instructor], ["iduser", id]])
        }
        if (!stored)
            return
        usermodel.refreshChain()
        userassignmodel.refreshChain()
        vantor.requestSyncAllUp(id)
        Toasts.show(qsTr("User saved"), ToastDuration.LONG)
        close()
    }

    function indexOfRole(role) {
        for (var i = 0; i < roles.length; ++i)
            if (roles[i].role === role)
                return i
        return 0
    }

    onOpened: {
        password.text = ""
        confirm.text = ""
        instructors = usermodel.getJsonValues().filter(function (r) {
            return Number(r.idstate) === 1 && Number(r.idrole) >= UserRoles.ROLE_INSTRUCTOR
        })
        if (!editing) {
            assignment = null
            firstName.text = ""
            lastName.text = ""
            userName.text = ""
            roleBox.currentIndex = 0
            return
        }
        var assigned = userassignmodel.getJsonValues("iduser", String(user.iduser)).filter(function (r) { return Number(r.idstate) === 1 })
        assignment = assigned.length > 0 ? assigned[0] : null
        firstName.text = user.firstname || ""
        lastName.text = user.surname || ""
        userName.text = user.username || ""
        roleBox.currentIndex = indexOfRole(Number(user.idrole))
        instructorBox.currentIndex = -1
        for (var i = 0; assignment !== null && i < instructors.length; ++i)
            if (Number(instructors[i].iduser) === Number(assignment.iduserassignedto))
                instructorBox.currentIndex = i
    }
    onClosed: user = null

    contentItem: GridLayout {
        columns: 2
        columnSpacing: Theme.margin
        Label { text: qsTr("First name") }
        TextField { id: firstName; objectName: "newUserFirstName"; selectByMouse: true; Layout.fillWidth: true }
        Label { text: qsTr("Last name") }
        TextField { id: lastName; objectName: "newUserLastName"; selectByMouse: true; Layout.fillWidth: true }
        Label { text: qsTr("User name") }
        TextField {
            id: userName
            objectName: "newUserName"
            selectByMouse: true
            enabled: dialog.rights.username
            Layout.fillWidth: true
        }
        Label { text: qsTr("Password"); visible: !dialog.editing }
        TextField {
            id: password
            objectName: "newUserPassword"
            visible: !dialog.editing
            echoMode: TextInput.Password
            Layout.fillWidth: true
        }
        Label { text: qsTr("Confirm password"); visible: !dialog.editing }
        TextField {
            id: confirm
            objectName: "newUserPasswordConfirm"
            visible: !dialog.editing
            echoMode: TextInput.Password
            Layout.fillWidth: true
        }
        Label { text: qsTr("Role") }
        ComboBox {
            id: roleBox
            objectName: "newUserRole"
            model: dialog.roles
            textRole: "text"
            enabled: dialog.rights.role
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Instructor")
            visible: dialog.assignment !== null
        }
        ComboBox {
            id: instructorBox
            objectName: "userInstructor"
            visible: dialog.assignment !== null
            model: dialog.instructors.map(function (r) { return ((r.firstname || "") + " " + (r.surname || "")).trim() + " (" + r.username + ")" })
            enabled: dialog.rights.assign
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
            text: dialog.editing ? qsTr("Save") : qsTr("Create")
            flat: true
            enabled: dialog.complete && dialog.roles.length > 0 && dialog.rights.edit
            onClicked: dialog.editing ? dialog.save() : dialog.create()
        }
    }
}
