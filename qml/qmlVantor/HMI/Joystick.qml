import QtQuick 2.15

// The joystick from the front, a little above: the stick tilts forward and
// back with the gas/brake angle, or to the sides with the steering angle.
HmiScene {
    property real angle: 0
    property real limit: 120
    property bool steering: false
    // The stick's own tilt at the end of its travel.
    readonly property real tilt: limit > 0 ? angle / limit * 30 : 0

    baseSource: "qrc:/models/3dmodels/joystick_base.obj"
    movingSource: "qrc:/models/3dmodels/joystick_stick.obj"
    cameraPosition: steering ? Qt.vector3d(0, 9, 24) : Qt.vector3d(20, 9, 14)
    viewCenter: Qt.vector3d(0, 3, 0)
    movingTransform.rotationX: steering ? 0 : -tilt
    movingTransform.rotationZ: steering ? -tilt : 0
}
