import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "."

// A page that only says where the user stands and offers the next step:
// icon, title, text, and the buttons given as children.
Item {
    id: page

    property string icon: ""
    property string title: ""
    property string text: ""
    default property alias buttons: buttonRow.data

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.margin, 520)
        spacing: Theme.margin

        FontIcon {
            icon: page.icon
            size: 72
            color: Theme.accent
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "pageTitle"
            text: page.title
            font.family: Theme.headingFont
            font.pixelSize: Theme.titleSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.preferredWidth: parent.width
        }
        Label {
            objectName: "pageText"
            text: page.text
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.preferredWidth: parent.width
        }
        RowLayout {
            id: buttonRow
            spacing: Theme.margin
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.margin
        }
    }
}
