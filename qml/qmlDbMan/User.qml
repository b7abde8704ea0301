import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor"
import "DbColumns.js" as DbColumns

// One row of the user table as people read it: the person, the login name,
// the role and state in words, the last change. `values` is the row by column.
ItemDelegate {
    id: entry

    property var values: ({})

    padding: 6
    contentItem: RowLayout {
        spacing: Theme.margin
        FontIcon {
            icon: IconMap.account
            color: Theme.accent
            size: 28
        }
        ColumnLayout {
            spacing: 0
            Layout.preferredWidth: 260
            Label {
                objectName: "userFullName"
                text: [entry.values.firstname, entry.values.surname].filter(function (s) { return s }).join(" ")
                font.pixelSize: 15
                color: Theme.foreground
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                text: entry.values.username || ""
                color: Theme.muted
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Label {
            text: entry.values.rolename || ""
            color: Theme.foreground
            Layout.preferredWidth: 140
        }
        Label {
            text: entry.values.statename || ""
            color: Theme.foreground
            Layout.preferredWidth: 120
        }
        Label {
            text: entry.values.password ? qsTr("password set") : qsTr("no password")
            color: Theme.muted
            Layout.fillWidth: true
        }
    }
}
