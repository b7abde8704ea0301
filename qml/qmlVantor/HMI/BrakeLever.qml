import QtQuick 2.15

// The brake lever from above the handlebar: the lever swings towards the
// bar as it is pulled.
HmiScene {
    property real angle: 0
    property real limit: 50
    // The lever's own swing at the end of its travel.
    readonly property real swing: limit > 0 ? Math.abs(angle) / limit * 25 : 0

    baseSource: "qrc:/models/3dmodels/brakelever_base.obj"
    movingSource: "qrc:/models/3dmodels/brakelever_lever.obj"
    cameraPosition: Qt.vector3d(3, 22, 14)
    viewCenter: Qt.vector3d(2, 0, 0)
    movingTransform.rotationY: swing
}
