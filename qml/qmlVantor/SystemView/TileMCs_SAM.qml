import QtQuick 2.15
import ".."

// The steering actuator: its motor position is the steering angle.
TileMC {
    positionLabel: qsTr("Steering angle")
    positionEntry: "steeringActuator.angle"
}
