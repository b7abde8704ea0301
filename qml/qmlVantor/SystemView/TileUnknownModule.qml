import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// A module of a kind this program does not know: it is on the bus and
// answers, but there is nothing to show or set on it here.
Tile {
    id: tile
    objectName: "tileUnknown" + nodeID

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0

    title: qsTr("Unknown Module")
    implicitWidth: 340
    headerItems: [
        Label { text: qsTr("Node %1").arg(tile.nodeID); color: Theme.muted }
    ]

    ValueRow {
        objectName: "unknownDeviceType" + tile.nodeID
        label: qsTr("Device type")
        text: tile.device ? Scripts.hex32(tile.device.deviceType) : ""
    }
    Label {
        objectName: "unknownModuleText" + tile.nodeID
        text: qsTr("This program does not know this kind of module, so it can neither show nor set its values. Please check that it belongs to this vehicle.")
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
}
