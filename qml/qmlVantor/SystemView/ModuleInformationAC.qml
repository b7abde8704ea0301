import QtQuick 2.15
import Vantor.Parts 1.0
import "qrc:/"
import ".."

// An accelerator module of the system: its pedal channels.
PedalCalibrationGrid {
    property var device: null

    nodeID: device ? device.nodeID : 0
    isStandalone: false
}
