import QtQuick 2.15
import QtQuick.Scene3D 2.15
import Qt3D.Core 2.15
import Qt3D.Render 2.15
import Qt3D.Extras 2.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"

// A device in 3-D: a fixed part and a moving part, lit from the viewer's
// upper left, on the tile's background. The device files set the meshes, the
// camera and how the moving part's transform follows the angle.
Scene3D {
    id: scene

    property url baseSource
    property url movingSource
    property vector3d cameraPosition: Qt.vector3d(0, 6, 28)
    property vector3d viewCenter: Qt.vector3d(0, 1, 0)
    property alias movingTransform: movingTransform

    aspects: []
    cameraAspectRatioMode: Scene3D.AutomaticAspectRatio
    multisample: true

    Entity {
        Camera {
            id: camera
            projectionType: CameraLens.PerspectiveProjection
            fieldOfView: 35
            nearPlane: 0.5
            farPlane: 200
            position: scene.cameraPosition
            viewCenter: scene.viewCenter
            upVector: Qt.vector3d(0, 1, 0)
        }

        components: [
            RenderSettings {
                activeFrameGraph: ForwardRenderer {
                    camera: camera
                    clearColor: Theme.tile
                }
            }
        ]

        Entity {
            components: [
                DirectionalLight {
                    worldDirection: Qt.vector3d(0.4, -0.7, -0.6)
                    color: "white"
                    intensity: 0.9
                }
            ]
        }

        Entity {
            components: [
                Mesh { source: scene.baseSource },
                PhongMaterial {
                    ambient: Theme.modelAmbient
                    diffuse: Theme.modelDiffuse
                    specular: Theme.modelSpecular
                    shininess: 20
                }
            ]
        }

        Entity {
            components: [
                Mesh { source: scene.movingSource },
                PhongMaterial {
                    ambient: Qt.darker(Theme.accent, 2.2)
                    diffuse: Theme.accent
                    specular: Theme.modelMovingSpecular
                    shininess: 40
                },
                Transform {
                    id: movingTransform
                    objectName: "hmiMovingPart"
                }
            ]
        }
    }
}
