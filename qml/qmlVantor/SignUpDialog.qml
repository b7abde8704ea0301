import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "."

// Asks the server for a new account; the credentials come by e-mail.
Dialog {
    id: dialog
    objectName: "signUpDialog"

    readonly property bool complete: Scripts.canSubmitSignUp(firstName.text, lastName.text, company.text, email.text)

    title: qsTr("Sign up")
    modal: true
    width: Math.min(440, parent ? parent.width - 32 : 440)
    anchors.centerIn: Overlay.overlay

    onAccepted: {
        vantor.requestRegisterUser({ "firstname": firstName.text.trim(), "lastname": lastName.text.trim(),
                                     "company": company.text.trim(), "email": email.text.trim() })
        firstName.text = ""
        lastName.text = ""
        company.text = ""
        email.text = ""
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing
        TextField { id: firstName; objectName: "signUpFirstName"; placeholderText: qsTr("First name"); Layout.fillWidth: true }
        TextField { id: lastName; objectName: "signUpLastName"; placeholderText: qsTr("Last name"); Layout.fillWidth: true }
        TextField { id: company; objectName: "signUpCompany"; placeholderText: qsTr("Company name"); Layout.fillWidth: true }
        TextField {
            id: email
            objectName: "signUpEmail"
            placeholderText: qsTr("Email address")
            inputMethodHints: Qt.ImhEmailCharactersOnly
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "signUpSubmit"
            text: qsTr("Submit")
            enabled: dialog.complete
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "signUpCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
