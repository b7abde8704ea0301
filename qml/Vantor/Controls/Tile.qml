import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A titled panel of a page; its children are laid out in a column below the title.
Rectangle {
    id: tile

    property string title: ""
    property alias headerItems: headerRow.data
    default property alias content: column.data

    implicitWidth: 320
    // From the laid-out column, not its implicit height: asking a layout for
    // that lays it out on the spot, and a wrapping text in it then changes the
    // height this binding is being evaluated for.
    implicitHeight: column.y + column.height + Theme.margin
    radius: Theme.tileRadius
    color: Theme.tile
    border.color: Theme.tileBorder

    RowLayout {
        id: headerRow
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: Theme.spacing
        // A long module name takes a second line rather than losing its end.
        Label {
            text: tile.title
            Layout.minimumHeight: 32
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.headingFont
            font.pixelSize: 18
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: headerRow.bottom; margins: Theme.margin }
        spacing: Theme.spacing
    }
}
