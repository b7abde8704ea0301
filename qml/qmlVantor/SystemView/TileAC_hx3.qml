import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The system's accelerator module: the two redundant pedal signals it puts
// out to the car.
ModuleTile {
    id: tile

    ModuleEntry { id: pedal1; node: tile.nodeID; name: "accelerator.pedal1.raw"; pollMs: 100; active: tile.polling }
    ModuleEntry { id: pedal2; node: tile.nodeID; name: "accelerator.pedal2.raw"; pollMs: 100; active: tile.polling }

    DoubleBar {
        objectName: "pedalChannels" + tile.nodeID
        visible: tile.ready
        label: qsTr("Pedal signals")
        first: pedal1.value
        second: pedal2.value
        maximum: 5000
        unit: "V"
        scale: 0.001
        decimals: 2
        Layout.fillWidth: true
    }
}
