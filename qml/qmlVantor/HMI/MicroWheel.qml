import QtQuick 2.15

// The micro wheel from the front: the rim turns with the steering angle.
HmiScene {
    property real angle: 0
    property real limit: 800

    baseSource: "qrc:/models/3dmodels/microwheel_base.obj"
    movingSource: "qrc:/models/3dmodels/microwheel_wheel.obj"
    cameraPosition: Qt.vector3d(0, 3, 24)
    viewCenter: Qt.vector3d(0, -0.5, 0)
    movingTransform.rotationZ: -angle
}
