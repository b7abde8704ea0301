import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"
import "qrc:/Scripts.js" as Scripts
import "HmiScripts.js" as HmiScripts

// The one view of an HMI device for the tiles: the device's 3-D scene when
// 3-D views are on ("enable3d") and the window draws with OpenGL, else a 2-D
// gauge; the log says which and why. The moving part follows the module's
// live angle, polled while the view is shown.
Item {
    id: view
    objectName: "hmiView"

    property var module: null
    readonly property int nodeID: module ? module.nodeID : 0
    readonly property int deviceType: module ? module.deviceType : 0
    readonly property string device: HmiScripts.viewFor(deviceType)
    readonly property real limit: HmiScripts.angleLimit(deviceType)
    readonly property real angle: HmiScripts.degrees(angleEntry.value, limit)
    readonly property bool enable3d: Scripts.isFlagSet(commons.getSetting("enable3d"))
    readonly property bool apiKnown: GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool hasOpenGL: GraphicsInfo.api === GraphicsInfo.OpenGL
    readonly property bool show3d: device !== "" && enable3d && hasOpenGL
    property string reported: ""
    // The transform of the scene's moving part (null without a scene).
    readonly property var movingPart: scene.status === Loader.Ready ? scene.item.movingTransform : null

    implicitWidth: 320
    implicitHeight: 260

    // Says once per outcome what the view shows and why.
    function report() {
        if (!apiKnown || nodeID === 0)
            return
        var why = device === "" ? "no 3-D model for this device type"
                : !enable3d ? "3-D views are switched off (setting enable3d)"
                : !hasOpenGL ? "no OpenGL context (the window draws without OpenGL)"
                : "3-D scene " + device
        if (why === reported)
            return
        reported = why
        if (show3d)
            console.info("HMI view of node " + nodeID + ": " + why)
        else
            console.info("HMI view of node " + nodeID + ": 2-D gauge, " + why)
    }
    onShow3dChanged: report()
    onApiKnownChanged: report()
    onNodeIDChanged: report()
    Component.onCompleted: report()

    ModuleEntry {
        id: angleEntry
        node: view.nodeID
        name: HmiScripts.angleEntry(view.deviceType)
        pollMs: 100
        active: view.visible
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Theme.spacing

        Loader {
            id: scene
            objectName: "hmiScene"
            // A 3-D scene that is not drawn stalls the window: Qt 3D waits on
            // the GUI thread for a frame that never comes (a page pushed over
            // the tile hides it). The scene exists only while it is shown.
            active: view.show3d && view.visible
            source: active ? "qrc:/qmlVantor/HMI/" + view.device + ".qml" : ""
            visible: active
            Layout.fillWidth: true
            Layout.fillHeight: true
            onLoaded: {
                item.angle = Qt.binding(function () { return view.angle })
                item.limit = Qt.binding(function () { return view.limit })
                if (view.device === "Joystick")
                    item.steering = HmiScripts.angleEntry(view.deviceType) === "hmi.steerAngle"
            }
        }

        HmiGauge {
            visible: !view.show3d
            angle: view.angle
            limit: view.limit
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.margin
        }

        Label {
            objectName: "hmiAngle"
            text: qsTr("%1°").arg(view.angle.toFixed(1))
            font.pixelSize: 20
            color: Theme.foreground
            Layout.alignment: Qt.AlignHCenter
        }
    }
}
