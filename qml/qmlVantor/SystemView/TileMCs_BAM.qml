import QtQuick 2.15
import ".."

// The brake actuator: its motor position is the stroke on the brake pedal.
TileMC {
    positionLabel: qsTr("Brake stroke")
    positionEntry: "brakeActuator.stroke"
}
