import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A labelled percentage: name, bar and value with unit.
RowLayout {
    id: bar

    property string label: ""
    property real percent: 0
    property color color: Theme.accent

    spacing: Theme.spacing

    Label {
        text: bar.label
        elide: Text.ElideRight
        Layout.preferredWidth: 120
    }
    BarTrack {
        share: bar.percent / 100
        fill: bar.color
        Layout.fillWidth: true
    }
    Label {
        objectName: bar.objectName.length > 0 ? bar.objectName + "Text" : ""
        text: bar.percent.toFixed(1) + " %"
        horizontalAlignment: Text.AlignRight
        font.family: fixedFont.family
        Layout.preferredWidth: 60
    }
}
