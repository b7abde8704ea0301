import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The frame of a module's tile: its type, leg and node, its state, and the
// information dialog; the tile's own values go below. Values are polled while
// `active` and the module is ready.
Tile {
    id: tile
    objectName: "tile" + nodeID

    property var device: null
    property bool active: true

    readonly property int nodeID: device ? device.nodeID : 0
    readonly property bool ready: device !== null && device.isReady
    readonly property bool polling: active && ready

    title: device ? commons.deviceTypeToString(device.deviceType, false) : ""
    implicitWidth: 340
    headerItems: [
        Label {
            text: tile.device && tile.device.leg >= 0 ? commons.getLegName(tile.device.leg) + " · " + qsTr("Node %1").arg(tile.nodeID)
                                                      : qsTr("Node %1").arg(tile.nodeID)
            color: Theme.muted
        },
        ModuleInfoButton {
            objectName: "tileInfo" + tile.nodeID
            device: tile.device
        }
    ]

    ModuleEntry { id: state; node: tile.nodeID; name: "module.state"; pollMs: 1000; active: tile.polling }

    Label {
        objectName: "tileNotReady" + tile.nodeID
        visible: !tile.ready
        text: tile.device && tile.device.enumerationProgress > 0
              ? qsTr("Loading module... (%1%)").arg(Scripts.percent(tile.device.enumerationProgress, true))
              : qsTr("Not loaded yet: experts load it from the CPU's modules list.")
        color: Theme.muted
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
    RowLayout {
        visible: tile.ready
        spacing: Theme.spacing
        Label { text: qsTr("State:"); color: Theme.muted }
        Label { objectName: "tileState" + tile.nodeID; text: commons.stateToString(state.value) }
    }
}
