import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"

// An accelerator's pedal channels: the kind of each and the range it was
// calibrated to, read from where the module keeps them (a system's
// accelerator or a stand-alone one) whenever the grid is shown.
GridLayout {
    id: grid

    property int nodeID: 0
    property bool isStandalone: false
    // The catalogue names the module's entries "standalone…" or "accelerator…".
    readonly property string module: isStandalone ? "standalone" : "accelerator"
    // Columns after the channel's name: its kind, then zero, minimum and maximum in volts.
    readonly property var columnsOfChannel: ["type", "zero", "min", "max"]

    function entryName(channel, column) {
        return column === "type" ? module + ".channel" + (channel + 1) + ".type"
                                 : module + ".pedal" + (channel + 1) + "." + column
    }

    columns: 5
    columnSpacing: Theme.margin
    rowSpacing: 2

    Label { text: qsTr("Pedal channel"); font.bold: true }
    Label { text: qsTr("Type"); font.bold: true }
    Label { text: qsTr("Zero"); font.bold: true }
    Label { text: qsTr("Minimum"); font.bold: true }
    Label { text: qsTr("Maximum"); font.bold: true }
    Repeater {
        model: 3
        delegate: Label { text: qsTr("Channel %1").arg(index + 1); Layout.row: index + 1; Layout.column: 0 }
    }
    Repeater {
        model: 12
        delegate: Label {
            readonly property int channel: Math.floor(index / 4)
            readonly property string column: grid.columnsOfChannel[index % 4]
            objectName: "pedal" + column + channel
            text: !entry.object ? "-" : column === "type" ? commons.channelTypeToString(entry.raw) : entry.text
            // Read whenever the grid is shown.
            ModuleEntry { id: entry; node: grid.nodeID; name: grid.entryName(channel, column) }
            Connections {
                target: grid
                function onVisibleChanged() { if (grid.visible) entry.read() }
            }
            Connections {
                target: entry
                function onObjectChanged() { if (grid.visible) entry.read() }
            }
            Component.onCompleted: if (grid.visible) entry.read()
            font.family: fixedFont.family
            Layout.row: channel + 1
            Layout.column: index % 4 + 1
        }
    }
}
