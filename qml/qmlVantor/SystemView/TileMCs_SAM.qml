import QtQuick 2.15
import ".."

// The steering actuator: its motor position is the steering angle.
TileMC {
    positionLabel: qsTr("Steering angle")
    positionScale: 0.1
    positionUnit: "°"
    positionDecimals: 1
}
