import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// "Welcome": the driver (user) and the configuration set to parametrise the
// system for. Choosing another user clears the set choice.
WizardPage {
    id: page

    property var wizard: null

    title: qsTr("Welcome")
    icon: IconMap.account

    Label {
        text: qsTr("Choose the user and the configuration set to load. The set is compared with the modules' values.")
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    UserSelector {
        id: selector
        userID: page.wizard ? page.wizard.userID : -1
        Layout.fillWidth: true
        onUserChosen: function (id) {
            if (!page.wizard)
                return
            page.wizard.userID = id
            page.wizard.loadSet("", "")
        }
    }
    ConfigSets {
        userID: page.wizard ? page.wizard.userID : -1
        currentSetID: page.wizard ? page.wizard.setID : ""
        Layout.fillWidth: true
        Layout.preferredHeight: 320
        onSetChosen: function (id, name) { page.wizard.loadSet(id, name) }
    }
}
