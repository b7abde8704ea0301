import QtQuick 2.15

// The tilter from the side: the paddle tilts forward for gas, back for brake.
HmiScene {
    property real angle: 0
    property real limit: 50

    baseSource: "qrc:/models/3dmodels/tilter_base.obj"
    movingSource: "qrc:/models/3dmodels/tilter_paddle.obj"
    cameraPosition: Qt.vector3d(22, 8, 10)
    viewCenter: Qt.vector3d(0, 3, 0)
    movingTransform.rotationX: -angle
}
