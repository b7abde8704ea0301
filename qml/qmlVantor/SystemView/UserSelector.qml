import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// Chooses a user (the logged-in one first), creates new users, edits the
// chosen one and deletes it after asking.
RowLayout {
    id: selector

    property int userID: vantor.iduser
    property var users: []
    readonly property var chosen: box.currentIndex >= 0 && box.currentIndex < users.length ? users[box.currentIndex] : null
    readonly property var roleNames: [qsTr("Client"), qsTr("Instructor"), qsTr("Technician"), qsTr("Expert")]

    signal userChosen(int userID)

    function reload() {
        var rows = usermodel.getJsonValues().filter(function (r) { return Number(r.idstate) === 1 })
        rows.sort(function (a, b) { return String(a.username).localeCompare(String(b.username)) })
        users = rows
        showChosen()
    }

    function showChosen() {
        for (var i = 0; i < users.length; ++i)
            if (Number(users[i].iduser) === userID)
                box.currentIndex = i
    }

    function roleText(role) { return roleNames[Number(role) - 1] || "" }

    function isAssignedToMe(user) {
        return userassignmodel.getJsonValues("iduser", String(user.iduser)).some(function (r) {
            return Number(r.idstate) === 1 && Number(r.iduserassignedto) === vantor.iduser
        })
    }

    spacing: Theme.spacing
    onUserIDChanged: showChosen()
    Component.onCompleted: reload()

    // Rows come from the user (a new model) and from the server's synchronisation (a new selection).
    Connections {
        target: usermodel
        function onReadModelChanged() { selector.reload() }
    }
    Connections {
        target: usermodel.readModel
        function onModelReset() { selector.reload() }
    }

    Label { text: qsTr("User") }
    ComboBox {
        id: box
        objectName: "userSelector"
        model: selector.users
        displayText: selector.chosen ? ((selector.chosen.firstname || "") + " " + (selector.chosen.surname || "")
                                        + " (" + selector.chosen.username + ")") : ""
        Layout.preferredWidth: 360
        delegate: UserDelegate {
            width: box.width
            user: modelData
            roleText: selector.roleText(modelData.idrole)
            highlighted: box.highlightedIndex === index
        }
        onActivated: {
            selector.userID = Number(selector.users[index].iduser)
            selector.userChosen(selector.userID)
        }
    }
    Label {
        text: selector.chosen ? selector.roleText(selector.chosen.idrole) : ""
        color: Theme.muted
    }
    Item { Layout.fillWidth: true }
    Button {
        objectName: "createUser"
        text: qsTr("Create new user...")
        visible: vantor.userRole >= UserRoles.ROLE_INSTRUCTOR
        onClicked: setup.open()
    }
    Button {
        objectName: "editUser"
        text: qsTr("Edit...")
        flat: true
        visible: vantor.userRole >= UserRoles.ROLE_INSTRUCTOR
        enabled: selector.chosen !== null && Scripts.userEditRights(vantor.iduser, vantor.userRole, selector.chosen,
                                                                    selector.isAssignedToMe(selector.chosen)).edit
        onClicked: setup.openFor(selector.chosen)
    }
    Button {
        objectName: "deleteUser"
        text: qsTr("Delete")
        flat: true
        visible: vantor.userRole >= UserRoles.ROLE_INSTRUCTOR
        enabled: selector.chosen !== null && Number(selector.chosen.iduser) !== vantor.iduser
        onClicked: confirmDelete.open()
    }

    UserSetup {
        id: setup
        roleNames: selector.roleNames
    }

    Dialog {
        id: confirmDelete
        objectName: "deleteUserDialog"
        title: qsTr("Delete User")
        modal: true
        anchors.centerIn: Overlay.overlay
        Label {
            text: qsTr("Are you sure to delete user?") + "\n" + (selector.chosen ? selector.chosen.username : "")
        }
        footer: DialogButtonBox {
            Button {
                objectName: "deleteUserNo"
                text: qsTr("No")
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "deleteUserYes"
                text: qsTr("Yes")
                flat: true
                onClicked: {
                    vantor.requestDeleteUser(Number(selector.chosen.iduser))
                    selector.userID = vantor.iduser
                    selector.userChosen(selector.userID)
                    confirmDelete.close()
                }
            }
        }
    }
}
