import QtQuick 2.15
import QtQuick.Controls 2.15
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Nobody is logged in: log in, or ask for an account.
MessagePage {
    objectName: "pageNotLoggedIn"
    icon: IconMap.accountCircle
    title: qsTr("Not logged in")
    text: qsTr("Please login or request a new account")

    Button {
        objectName: "pageLogin"
        text: qsTr("Login")
        highlighted: true
        onClicked: AppWindow.window.openAccountDialog()
    }
    Button {
        objectName: "pageSignUp"
        text: qsTr("Sign up")
        onClicked: signUp.open()
    }

    SignUpDialog { id: signUp }

    Connections {
        target: vantor
        function onRequestRegisterResult(result) {
            Toasts.show(result ? qsTr("Registration request submitted. We are verifying your request. You will soon receive an email with your login credentials.")
                                       : qsTr("Failed to send registering request. Please try again later."),
                                ToastDuration.LONG)
        }
    }
}
