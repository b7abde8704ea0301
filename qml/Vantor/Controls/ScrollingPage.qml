import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A page that scrolls when it is taller than the window: its children are laid
// out in a column within the page's margins.
Flickable {
    id: page

    default property alias content: column.data
    property alias spacing: column.spacing

    contentWidth: width
    contentHeight: column.height + 2 * Theme.margin
    clip: true
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        x: Theme.margin
        y: Theme.margin
        width: page.width - 2 * Theme.margin
        spacing: Theme.spacing
    }
}
