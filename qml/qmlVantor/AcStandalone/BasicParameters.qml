import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtCharts 2.3
import ConfigParametersEnum 1.0
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import Vantor.Controllers 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// "Parameter Setup": the accelerator curve of one set. Eleven points, the
// nine inner ones editable by slider, "+"/"-" or by dragging them in the
// chart; the module's current curve and live input beside it; "Save" keeps
// the set and writes the curve to the module.
Item {
    id: editor
    objectName: "curveEditor"

    property int userID: -1
    property string setID: ""
    property string settingID: ""
    property string setName: ""
    property string userName: ""
    property bool loadFailed: false
    // The user changed the curve since it was loaded: a curve that could not be
    // loaded shows the linear one, which is saved only once the user made it theirs.
    property bool edited: false
    readonly property string saveBlockedReason: settingID.length === 0 ? qsTr("This set has no curve.")
                                               : loadFailed && !edited ? qsTr("Change the curve or choose a preset before saving.")
                                               : ""
    property var points: Scripts.curvePresets.linear
    property var current: []

    readonly property var device: canOpen.systemStandalone.length > 0 ? canOpen.systemStandalone[0] : null
    readonly property int nodeID: device ? device.nodeID : 0
    readonly property bool moduleReady: device !== null && device.isReady
    readonly property real liveInput: Math.max(input1.value, input2.value)

    function setup() {
        var rows = parametersettingmodel.getJsonValues("idconfigurationset", setID)
        loadFailed = false
        edited = false
        for (var i = 0; i < rows.length; ++i) {
            if (Number(rows[i].idstate) !== 1 || Number(rows[i].idparameter) !== ConfigParameters.PARAM_ACCELERATOR_LINEARITY)
                continue
            settingID = rows[i].idparametersetting
            var parsed = Scripts.parseCurve(rows[i].value)
            if (parsed === null) {
                console.log("ERROR: invalid curve to load, loading defaults!")
                loadFailed = true
                parsed = Scripts.curvePresets.linear
            }
            points = parsed
        }
        var sets = configurationsetmodel.getJsonValues("idconfigurationset", setID)
        setName = sets.length > 0 ? sets[0].name : ""
        var users = usermodel.getJsonValues("iduser", String(userID))
        userName = users.length > 0 ? (users[0].firstname || "") + " " + (users[0].surname || "") : ""
    }

    function readModuleCurve() {
        if (!moduleReady)
            return
        for (var input = 0; input <= 100; input += 10) {
            var point = dictionary.address("standalone.curve.y" + input)
            canOpen.updateProperty(nodeID, point.index, point.sub)
        }
    }

    function move(i, value) {
        points = Scripts.movePoint(points, i, value)
        edited = true
    }
    function choosePreset(preset) {
        points = preset.slice()
        edited = true
    }

    // The set first: the module takes the curve from the set's row.
    function save() {
        if (!store.saveCurve(setID, settingID, Scripts.curveText(points))) {
            Toasts.show(store.error, ToastDuration.LONG)
            return
        }
        loadFailed = false
        edited = false
        if (moduleReady) {
            vantor.applyConfigSet(nodeID, ConfigParameters.PARAM_ACCELERATOR_LINEARITY, settingID)
            AppWindow.window.saveParameters(nodeID, qsTr("Curve saved to module"))
            readModuleCurve()
        } else {
            Toasts.show(qsTr("Curve saved"), ToastDuration.LONG)
        }
    }

    Component.onCompleted: {
        setup()
        readModuleCurve()
    }
    onModuleReadyChanged: readModuleCurve()

    Connections {
        target: canOpen
        function onPropertyChanged(node, name, value) {
            var prefix = "egas_adaptation_curve/y"
            if (node !== editor.nodeID || name.indexOf(prefix) !== 0)
                return
            var n = parseInt(name.substring(prefix.length))
            if (isNaN(n) || n % 10 !== 0 || n < 0 || n > 100)
                return
            var c = editor.current.length === 11 ? editor.current.slice() : [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
            c[n / 10] = Number(value) / 10
            editor.current = c
        }
    }

    ConfigurationSetStore {
        id: store
        database: dbInstance
    }

    ModuleEntry { id: input1; node: editor.nodeID; name: "standalone.hmi1"; pollMs: 100; active: editor.visible && editor.moduleReady }
    ModuleEntry { id: input2; node: editor.nodeID; name: "standalone.hmi2"; pollMs: 100; active: editor.visible && editor.moduleReady }

    ScrollingPage {
        anchors.fill: parent
        spacing: Theme.margin

        RowLayout {
            spacing: Theme.margin
            Label { text: qsTr("User:"); color: Theme.muted }
            Label { objectName: "editorUser"; text: editor.userName; font.bold: true }
            Item { width: Theme.margin }
            Label { text: qsTr("Set Name:"); color: Theme.muted }
            Label { objectName: "editorSetName"; text: editor.setName; font.bold: true }
            Item { Layout.fillWidth: true }
            Label {
                objectName: "moduleLiveInput"
                visible: editor.moduleReady
                text: qsTr("Input: %1 %").arg(editor.liveInput.toFixed(1))
            }
        }
        Label {
            objectName: "curveErrorText"
            visible: editor.loadFailed
            text: qsTr("The curve stored in this set is invalid; the linear curve is shown instead.")
            color: Theme.error
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        ChartView {
            id: chart
            objectName: "curveChart"
            antialiasing: true
            backgroundColor: "transparent"
            legend.alignment: Qt.AlignBottom
            legend.labelColor: Theme.foreground
            Layout.fillWidth: true
            Layout.preferredHeight: 320

            ValueAxis {
                id: xAxis; min: 0; max: 100; tickCount: 11; labelFormat: "%d %"
                titleText: qsTr("Input"); labelsColor: Theme.muted; titleBrush: Theme.muted
                gridLineColor: Theme.tileBorder; color: Theme.tileBorder
            }
            ValueAxis {
                id: yAxis; min: 0; max: 100; tickCount: 6; labelFormat: "%d %"
                titleText: qsTr("Output"); labelsColor: Theme.muted; titleBrush: Theme.muted
                gridLineColor: Theme.tileBorder; color: Theme.tileBorder
            }
            LineSeries {
                id: currentLine
                name: qsTr("Current Curve")
                axisX: xAxis; axisY: yAxis
                color: Theme.muted
                width: 2
                style: Qt.DashLine
            }
            LineSeries {
                id: newLine
                name: qsTr("New Curve")
                axisX: xAxis; axisY: yAxis
                color: Theme.accent
                width: 3
            }
            ScatterSeries {
                id: handles
                name: qsTr("Points")
                axisX: xAxis; axisY: yAxis
                color: Theme.accent
                borderColor: Theme.foreground
                markerSize: 12
            }
            LineSeries {
                id: inputLine
                name: qsTr("Live Input")
                axisX: xAxis; axisY: yAxis
                color: Theme.ok
                width: 2
                visible: editor.moduleReady
            }

            function redraw() {
                newLine.clear()
                handles.clear()
                for (var i = 0; i < editor.points.length; ++i) {
                    newLine.append(i * 10, editor.points[i])
                    if (i > 0 && i < 10)
                        handles.append(i * 10, editor.points[i])
                }
                currentLine.clear()
                for (var k = 0; k < editor.current.length; ++k)
                    currentLine.append(k * 10, editor.current[k])
                inputLine.clear()
                inputLine.append(editor.liveInput, 0)
                inputLine.append(editor.liveInput, 100)
            }

            Connections {
                target: editor
                function onPointsChanged() { chart.redraw() }
                function onCurrentChanged() { chart.redraw() }
                function onLiveInputChanged() { chart.redraw() }
            }
            Component.onCompleted: redraw()

            // Dragging a point: the nearest inner point within reach follows the pointer.
            MouseArea {
                objectName: "curveDragArea"
                anchors.fill: parent
                preventStealing: true // the page must not scroll while a point is dragged
                property int dragged: -1
                function valueAt(mouse) { return chart.mapToValue(Qt.point(mouse.x, mouse.y), newLine) }
                onPressed: {
                    var v = valueAt(mouse)
                    var i = Math.round(v.x / 10)
                    var p = chart.mapToPosition(Qt.point(i * 10, editor.points[i] || 0), newLine)
                    dragged = i >= 1 && i <= 9 && Math.abs(p.x - mouse.x) < 20 && Math.abs(p.y - mouse.y) < 20 ? i : -1
                    mouse.accepted = dragged >= 0
                }
                onPositionChanged: if (dragged >= 0) editor.move(dragged, valueAt(mouse).y)
                onReleased: dragged = -1
            }
        }

        MultiSlider {
            points: editor.points
            Layout.fillWidth: true
            onPointMoved: editor.move(index, value)
        }

        RowLayout {
            spacing: Theme.spacing
            Label { text: qsTr("Presets") }
            Button { objectName: "presetFlat"; text: qsTr("Flat"); Accessible.name: text; onClicked: editor.choosePreset(Scripts.curvePresets.flat) }
            Button { objectName: "presetLinear"; text: qsTr("Linear"); Accessible.name: text; onClicked: editor.choosePreset(Scripts.curvePresets.linear) }
            Button { objectName: "presetSteep"; text: qsTr("Steep"); Accessible.name: text; onClicked: editor.choosePreset(Scripts.curvePresets.steep) }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "saveCurveButton"
                text: qsTr("Save")
                highlighted: true
                enabled: editor.saveBlockedReason === ""
                onClicked: editor.save()
            }
        }
        Label {
            objectName: "saveCurveReason"
            visible: text !== ""
            text: editor.saveBlockedReason
            color: Theme.muted
            horizontalAlignment: Text.AlignRight
            Layout.fillWidth: true
        }
    }
}
