import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// "Users": the users an instructor looks after, and the way into the
// parametrisation of the connected system for one of them.
Item {
    id: page
    objectName: "usersPage"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: Theme.margin

        Label {
            text: qsTr("Users")
            font.family: Theme.headingFont
            font.pixelSize: Theme.headingSize
        }
        UserSelector {
            id: selector
            Layout.fillWidth: true
        }
        ListView {
            objectName: "userList"
            model: selector.users
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar {}
            delegate: UserDelegate {
                width: ListView.view.width
                user: modelData
                roleText: selector.roleText(modelData.idrole)
                highlighted: Number(modelData.iduser) === selector.userID
                onClicked: selector.userID = Number(modelData.iduser)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Label {
                text: canOpen.systemCPUs.length > 0 ? qsTr("A system is connected.") : qsTr("Connect a system to parametrise it.")
                color: Theme.muted
                Layout.fillWidth: true
            }
            Button {
                objectName: "startWizard"
                text: qsTr("Parametrise System...")
                highlighted: true
                enabled: canOpen.devices.length > 0
                onClicked: AppWindow.window.pushPage("qrc:/qmlVantor/SystemView/ParameterWizard.qml",
                                                             qsTr("Parametrisation"), { userID: selector.userID })
            }
        }
    }
}
