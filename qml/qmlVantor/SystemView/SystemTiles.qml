import QtQuick 2.15
import QtQuick.Controls 2.15
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// A tile for every module of the system with its live values: HMIs,
// actuators, accelerators, batteries, car interface, and modules this
// program only knows by name or finds in their bootloader.
Flow {
    id: tiles
    objectName: "systemTiles"

    property bool active: true
    readonly property var hmis: {
        var all = canOpen.systemHMIsSteering.concat(canOpen.systemHMIsGasBrake, canOpen.systemHMIsInstructor)
        return all.filter(function (d, i) { return all.indexOf(d) === i })
    }

    spacing: Theme.margin

    Repeater {
        model: tiles.hmis
        TileHMIs { device: modelData; active: tiles.active }
    }
    Repeater {
        model: canOpen.systemACTsSteering
        TileMCs_SAM { device: modelData; active: tiles.active }
    }
    Repeater {
        model: canOpen.systemACTsBrake
        TileMCs_BAM { device: modelData; active: tiles.active }
    }
    SysACs { active: tiles.active }
    SysBATs { active: tiles.active }
    SysCarInterface { active: tiles.active }
    Repeater {
        model: canOpen.systemUndefined
        Loader {
            readonly property bool bootloader: DeviceTypeRules.isBootloader(modelData.deviceType)
            readonly property bool unset: DeviceTypeRules.standIn(modelData.deviceType) === "minimal"
            sourceComponent: bootloader ? bootloaderTile : unset ? minimalTile : customTile
            Component { id: bootloaderTile; TileBootloader { device: modelData; active: tiles.active } }
            Component { id: minimalTile; TileMinimal { device: modelData; active: tiles.active } }
            Component { id: customTile; TileCustomModule { device: modelData; active: tiles.active } }
        }
    }
}
