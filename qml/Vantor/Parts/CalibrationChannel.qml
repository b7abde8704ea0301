import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"

// One raw channel during a calibration: where it stands within its display
// range, the span seen so far, and whether it counts.
RowLayout {
    id: row

    property string label: ""
    property var channel: null // a channel state of the calibration rules
    property real from: 0
    property real to: 5000

    readonly property real range: Math.max(1, to - from)
    function x(v) { return track.width * Math.max(0, Math.min(1, (v - from) / range)) }

    spacing: Theme.spacing

    Label {
        text: row.label
        elide: Text.ElideRight
        Layout.preferredWidth: 150
    }
    Item {
        id: track
        height: 18
        Layout.fillWidth: true
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 6
            radius: 3
            color: Theme.primary
        }
        Rectangle { // span seen
            visible: row.channel !== null && row.channel.max > row.channel.min
            x: row.channel ? row.x(row.channel.min) : 0
            width: row.channel ? Math.max(2, row.x(row.channel.max) - x) : 0
            anchors.verticalCenter: parent.verticalCenter
            height: 6
            radius: 3
            color: row.channel && row.channel.valid ? Theme.ok : Theme.warning
        }
        Rectangle { // current value
            x: row.channel ? row.x(row.channel.value) - width / 2 : 0
            width: 4
            height: parent.height
            color: Theme.foreground
        }
    }
    Label {
        objectName: row.objectName.length > 0 ? row.objectName + "Range" : ""
        text: row.channel && row.channel.max > row.channel.min ? row.channel.min + " – " + row.channel.max : "–"
        font.family: fixedFont.family
        horizontalAlignment: Text.AlignRight
        Layout.preferredWidth: 110
    }
    Label {
        text: row.channel && row.channel.percentValid ? Math.round(row.channel.percent) + " %" : ""
        font.family: fixedFont.family
        horizontalAlignment: Text.AlignRight
        Layout.preferredWidth: 50
    }
    FontIcon {
        icon: row.channel && row.channel.valid ? IconMap.checkCircle : IconMap.timerSand
        color: row.channel && row.channel.valid ? Theme.ok : Theme.muted
        size: 18
    }
}
