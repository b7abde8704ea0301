import QtQuick 2.15
import ".."

// The car interface of the system (placed in the parent's flow).
Repeater {
    id: group
    property bool active: true
    model: canOpen.systemCarInterface
    TileCarInterface { device: modelData; active: group.active }
}
