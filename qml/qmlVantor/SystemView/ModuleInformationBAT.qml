import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import ".."

// A battery module's live values.
BatteryValues {
    property var device: null
    nodeID: device ? device.nodeID : 0
    active: visible
}
