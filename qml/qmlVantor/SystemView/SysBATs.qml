import QtQuick 2.15
import ".."

// The battery modules of the system, a tile each (placed in the parent's flow).
Repeater {
    id: group
    property bool active: true
    model: canOpen.systemBATs
    TileBattery { device: modelData; active: group.active }
}
