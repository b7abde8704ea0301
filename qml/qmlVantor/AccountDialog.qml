import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Logging in and out, and changing the password of the logged-in user.
Dialog {
    id: dialog
    objectName: "accountDialog"

    property bool loginRequested: false

    title: qsTr("Account")
    modal: true
    width: Math.min(440, parent ? parent.width - 32 : 440)
    anchors.centerIn: Overlay.overlay

    function clearPasswordChange() {
        currentPassword.text = ""
        newPassword.text = ""
        confirmPassword.text = ""
    }

    onAboutToShow: {
        userField.text = commons.getSettingText("username")
        passwordField.text = commons.getSettingText("hash", true)
        passwordField.placeholderText = qsTr("Password")
        loginRequested = false
        clearPasswordChange()
    }

    Connections {
        target: vantor
        function onLoginFailed() {
            passwordField.text = ""
            passwordField.placeholderText = qsTr("Login failed")
            dialog.clearPasswordChange()
            currentPassword.placeholderText = qsTr("Login failed")
            dialog.loginRequested = false
        }
        function onLoggedInChanged() {
            if (vantor.loggedIn && dialog.loginRequested) {
                dialog.loginRequested = false
                dialog.close()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Label {
            objectName: "loggedInAs"
            visible: vantor.loggedIn
            text: qsTr("Logged in as ") + vantor.fullname + " (" + commons.getSettingText("username") + ")"
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        TextField {
            id: userField
            objectName: "userName"
            placeholderText: qsTr("User name")
            enabled: !vantor.loggedIn
            selectByMouse: true
            Layout.fillWidth: true
        }
        TextField {
            id: passwordField
            objectName: "password"
            placeholderText: qsTr("Password")
            echoMode: TextInput.Password
            enabled: !vantor.loggedIn
            selectByMouse: true
            Layout.fillWidth: true
            onAccepted: if (loginButton.enabled) loginButton.clicked()
        }
        Button {
            id: loginButton
            objectName: "loginButton"
            text: vantor.loggedIn ? qsTr("Logout") : qsTr("Login")
            enabled: passwordField.text.length > 0 && !vantor.loggingIn
            highlighted: true
            Layout.alignment: Qt.AlignRight
            onClicked: {
                if (vantor.loggedIn) {
                    vantor.disconnectInterface()
                    vantor.logout()
                    return
                }
                dialog.loginRequested = true
                vantor.checkLogin(userField.text, passwordField.text)
                if (!vantor.isMediatorConnected)
                    Toasts.show(qsTr("No internet connection available"), 1)
            }
        }

        ColumnLayout {
            objectName: "changePasswordSection"
            visible: vantor.loggedIn
            enabled: vantor.isMediatorConnected
            spacing: Theme.spacing
            Layout.fillWidth: true
            Layout.topMargin: Theme.margin

            Label {
                text: qsTr("Change password")
                font.family: Theme.headingFont
                font.pixelSize: 16
            }
            TextField {
                id: currentPassword
                objectName: "currentPassword"
                placeholderText: qsTr("Current password")
                echoMode: TextInput.Password
                Layout.fillWidth: true
            }
            TextField {
                id: newPassword
                objectName: "newPassword"
                placeholderText: qsTr("Enter new password")
                echoMode: TextInput.Password
                Layout.fillWidth: true
            }
            TextField {
                id: confirmPassword
                objectName: "confirmPassword"
                placeholderText: qsTr("Confirm new password")
                echoMode: TextInput.Password
                Layout.fillWidth: true
            }
            Button {
                objectName: "savePassword"
                text: qsTr("Save")
                enabled: currentPassword.text.length > 0 && newPassword.text.length > 0
                         && newPassword.text === confirmPassword.text
                Layout.alignment: Qt.AlignRight
                onClicked: {
                    vantor.requestChangePassword({ "currentPassword": currentPassword.text,
                                                   "newPassword": newPassword.text })
                    dialog.clearPasswordChange()
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "accountClose"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
