import QtQuick 2.15

// The slider from the side, a little above: the knob runs along its rail
// with the gas/brake angle, forward (away from the user) for gas.
HmiScene {
    property real angle: 0
    property real limit: 1000
    // Travel either way, in centimetres.
    readonly property real travel: 6

    baseSource: "qrc:/models/3dmodels/slider_rail.obj"
    movingSource: "qrc:/models/3dmodels/slider_knob.obj"
    cameraPosition: Qt.vector3d(20, 12, 8)
    viewCenter: Qt.vector3d(0, 0, 0)
    movingTransform.translation: Qt.vector3d(0, 0, limit > 0 ? -angle / limit * travel : 0)
}
