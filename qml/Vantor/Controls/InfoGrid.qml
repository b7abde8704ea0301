import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15

// Label/value pairs, two to a line: `pairs` of {label, name (the value's
// objectName), text}. Grids placed one below the other line up when they share
// `labelWidth` (the widest of all their labels) and take value columns of
// Theme.valueColumnWidth.
GridLayout {
    id: grid

    property var pairs: []
    readonly property var labels: pairs.map(function (r) { return r.label })
    readonly property real ownLabelWidth: metrics.widest
    property real labelWidth: ownLabelWidth
    readonly property font labelFont: probe.font

    columns: 4
    columnSpacing: Theme.margin
    rowSpacing: 4

    Label { id: probe; visible: false }
    LabelWidth { id: metrics; font: grid.labelFont; texts: grid.labels }

    Repeater {
        model: grid.pairs.length * 2
        Label {
            readonly property var row: grid.pairs[Math.floor(index / 2)]
            readonly property bool isValue: index % 2 === 1
            objectName: isValue ? row.name : ""
            text: isValue ? row.text : row.label
            color: isValue ? Material.foreground : Theme.muted
            elide: isValue ? Text.ElideRight : Text.ElideNone
            Layout.fillWidth: isValue
            Layout.preferredWidth: isValue ? Theme.valueColumnWidth : grid.labelWidth
        }
    }
}
