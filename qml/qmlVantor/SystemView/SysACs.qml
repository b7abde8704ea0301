import QtQuick 2.15
import ".."

// The accelerator modules of the system, a tile each (placed in the parent's flow).
Repeater {
    id: group
    property bool active: true
    model: canOpen.systemACTsAcceleration
    TileAC_hx3 { device: modelData; active: group.active }
}
