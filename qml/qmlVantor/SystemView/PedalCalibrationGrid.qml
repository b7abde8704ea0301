import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// An accelerator's pedal channels: the kind of each and the range it was
// calibrated to, read from where the module keeps them (a system's
// accelerator or a stand-alone one) whenever the grid is shown.
GridLayout {
    id: grid

    property int nodeID: 0
    property bool isStandalone: false
    readonly property var addresses: Scripts.calibrationAddresses(isStandalone)
    // Columns after the channel's name: its kind, then zero, minimum and maximum in volts.
    readonly property var columnsOfChannel: ["type", "zero", "min", "max"]

    function read(channel, column) {
        var pedal = addresses.pedal[channel]
        return column === "type" ? [addresses.types, channel + 1] : [pedal.index, pedal[column]]
    }

    function refresh() {
        if (nodeID <= 0 || !visible)
            return
        for (var channel = 0; channel < 3; ++channel)
            for (var c = 0; c < columnsOfChannel.length; ++c) {
                var address = read(channel, columnsOfChannel[c])
                canOpen.updateProperty(nodeID, address[0], address[1])
            }
    }

    onVisibleChanged: refresh()
    onNodeIDChanged: refresh()
    Component.onCompleted: refresh()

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
            readonly property var address: grid.read(channel, column)
            readonly property var entry: grid.nodeID > 0 ? canOpen.getObject(grid.nodeID, address[0], address[1]) : null
            objectName: "pedal" + column + channel
            text: !entry ? "-" : column === "type" ? commons.channelTypeToString(entry.value)
                                                   : (entry.value / 1000).toFixed(2) + " V"
            font.family: fixedFont.family
            Layout.row: channel + 1
            Layout.column: index % 4 + 1
        }
    }
}
