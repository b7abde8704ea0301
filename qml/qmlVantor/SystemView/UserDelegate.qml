import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// One user in a list: full name, user name and role.
ItemDelegate {
    id: row

    property var user: ({})
    property string roleText

    objectName: "user_" + (user.username || "")
    text: ((user.firstname || "") + " " + (user.surname || "")).trim()
    contentItem: RowLayout {
        spacing: Theme.spacing
        FontIcon {
            icon: IconMap.account
            color: Theme.foreground
        }
        Label {
            text: row.text
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            text: row.user.username || ""
            color: Theme.muted
            Layout.preferredWidth: 140
        }
        Label {
            text: row.roleText
            color: Theme.muted
            Layout.preferredWidth: 100
        }
    }
}
