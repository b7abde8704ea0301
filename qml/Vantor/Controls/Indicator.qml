import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A lamp and its label: a digital input or output that is on or off.
RowLayout {
    id: indicator

    property string label: ""
    property bool on: false

    spacing: Theme.spacing

    Rectangle {
        width: 14
        height: 14
        radius: 7
        color: indicator.on ? Theme.ok : "transparent"
        border.color: indicator.on ? Theme.ok : Theme.muted
        border.width: 2
    }
    Label {
        text: indicator.label
        color: indicator.on ? Theme.foreground : Theme.muted
        elide: Text.ElideRight
        Layout.fillWidth: true
    }
    Label {
        text: indicator.on ? qsTr("On") : qsTr("Off")
        color: indicator.on ? Theme.ok : Theme.muted
        font.bold: indicator.on
    }
}
