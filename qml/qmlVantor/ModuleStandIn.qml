import QtQuick 2.15
import Vantor.Controllers 1.0
import "SystemView"
import "."

// Stands in for a page while its module is not there yet: the loading tile
// while the module is being identified, or the tile of what it turned out to
// be when no page will come for it (a board without a device type, a kind
// this program does not know).
Loader {
    id: standIn

    property var device: null
    readonly property string kind: device ? DeviceTypeRules.standIn(device.deviceType) : "loading"

    // A hidden stand-in lets go of its tile: the page that replaced it may show the same module.
    active: visible
    sourceComponent: kind === "minimal" ? minimal : kind === "unknown" ? unknown : loading

    Component { id: loading; TileLoading { device: standIn.device } }
    Component { id: minimal; TileMinimal { device: standIn.device } }
    Component { id: unknown; TileUnknownModule { device: standIn.device } }
}
