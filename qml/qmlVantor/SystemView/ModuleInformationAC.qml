import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import ".."

// An accelerator module's pedal channels: the range each was calibrated to.
GridLayout {
    id: acInfo

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0

    columns: 4
    columnSpacing: Theme.margin
    rowSpacing: 2

    Label { text: qsTr("Pedal channel"); font.bold: true }
    Label { text: qsTr("Zero"); font.bold: true }
    Label { text: qsTr("Minimum"); font.bold: true }
    Label { text: qsTr("Maximum"); font.bold: true }
    Repeater {
        model: [0x3010, 0x3020, 0x3030]
        delegate: Label { text: qsTr("Channel %1").arg(index + 1); Layout.row: index + 1; Layout.column: 0 }
    }
    Repeater {
        model: 9
        delegate: Label {
            readonly property int channel: Math.floor(index / 3)
            readonly property int sub: index % 3 + 1
            readonly property var entry: acInfo.nodeID > 0 ? canOpen.getObject(acInfo.nodeID, 0x3010 + 0x10 * channel, sub) : null
            text: entry ? (entry.value / 1000).toFixed(2) + " V" : "-"
            font.family: fixedFont.family
            Layout.row: channel + 1
            Layout.column: sub
            Component.onCompleted: if (acInfo.nodeID > 0) canOpen.updateProperty(acInfo.nodeID, 0x3010 + 0x10 * channel, sub)
        }
    }
}
