import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import ".."

// A module that runs its bootloader: it waits for firmware.
ModuleTile {
    id: tile

    Label {
        objectName: "bootloaderText" + tile.nodeID
        text: qsTr("The module runs its bootloader and waits for firmware. Use \"Firmware Update\" to flash it.")
        wrapMode: Text.WordWrap
        Layout.fillWidth: true
    }
}
