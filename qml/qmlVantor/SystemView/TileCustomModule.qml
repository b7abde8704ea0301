import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// A module of a customer's own kind: its identity and state, no values this program knows.
ModuleTile {
    id: tile

    ValueRow { label: qsTr("Module Serial"); text: tile.device ? tile.device.moduleSerialNumber : "" }
    ValueRow { label: qsTr("Firmware"); text: tile.device ? tile.device.fwVersion : "" }
}
