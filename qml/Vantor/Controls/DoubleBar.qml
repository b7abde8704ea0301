import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The two redundant channels of one axis, each as a share of its range: the
// bars run side by side, so a channel that drifts from its partner shows.
ColumnLayout {
    id: bar

    property string label: ""
    property real first: 0
    property real second: 0
    property real minimum: 0
    property real maximum: 100
    property string unit: ""
    property int decimals: 0
    property real scale: 1

    readonly property real span: Math.max(1e-9, maximum - minimum)

    function share(v) { return Math.max(0, Math.min(1, (v - minimum) / span)) }

    spacing: 2

    Label {
        text: bar.label
        color: Theme.muted
    }
    Repeater {
        model: [bar.first, bar.second]
        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            Label {
                text: index === 0 ? qsTr("Channel 1") : qsTr("Channel 2")
                Layout.preferredWidth: 80
            }
            BarTrack {
                share: bar.share(modelData)
                fill: index === 0 ? Theme.accent : Theme.ok
                Layout.fillWidth: true
            }
            Label {
                objectName: bar.objectName.length > 0 ? bar.objectName + index : ""
                text: (modelData * bar.scale).toFixed(bar.decimals) + (bar.unit.length > 0 ? " " + bar.unit : "")
                horizontalAlignment: Text.AlignRight
                font.family: fixedFont.family
                Layout.preferredWidth: 80
            }
        }
    }
}
