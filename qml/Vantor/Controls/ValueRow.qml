import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A named live value with its unit.
RowLayout {
    id: row

    property string label: ""
    property string text: ""
    property color color: Theme.foreground

    spacing: Theme.spacing
    Layout.fillWidth: true

    Label { text: row.label; color: Theme.muted; Layout.fillWidth: true; elide: Text.ElideRight }
    Label {
        objectName: row.objectName.length > 0 ? row.objectName + "Text" : ""
        text: row.text
        color: row.color
        font.family: fixedFont.family
        horizontalAlignment: Text.AlignRight
    }
}
