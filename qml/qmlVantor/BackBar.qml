import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Shown above a page that was opened on top of another: leads back.
Rectangle {
    id: bar

    property string title: ""
    signal back()

    implicitHeight: 44
    color: Theme.primary

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        spacing: 4
        ToolButton {
            objectName: "backButton"
            contentItem: FontIcon { icon: IconMap.arrowLeft; color: Theme.foreground; size: Theme.iconSize }
            onClicked: bar.back()
        }
        Label {
            text: bar.title
            font.family: Theme.headingFont
            font.pixelSize: 18
            color: Theme.foreground
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
