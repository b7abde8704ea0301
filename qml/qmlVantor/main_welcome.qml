import QtQuick 2.15
import QtQuick.Controls 2.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Logged in, but no module on a bus yet.
MessagePage {
    objectName: "pageNotConnected"
    icon: IconMap.lanDisconnect
    title: qsTr("Not connected")
    text: qsTr("Please connect to a module...")

    Button {
        objectName: "pageConnect"
        text: vantor.isConnected ? qsTr("Disconnect") : qsTr("Connect")
        highlighted: true
        onClicked: AppWindow.window.toggleConnection()
    }
    Button {
        objectName: "pageParameters"
        visible: vantor.userRole >= UserRoles.ROLE_INSTRUCTOR
        text: commons.isHelmix ? qsTr("Users") : qsTr("Parameters")
        onClicked: AppWindow.window.startParametrisation()
    }
}
