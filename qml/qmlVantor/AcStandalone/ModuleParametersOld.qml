import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import Vantor.Parts 1.0
import "qrc:/"
import ".."

// The parameters a stand-alone accelerator keeps (the older module generation,
// without the system's configuration objects), for experts: the operating
// options, the pedal channels with their calibrated ranges, and the ranges of
// the HMI inputs. Read when shown.
Tile {
    id: parameters
    objectName: "standaloneParameters"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    readonly property var hmiInputs: [qsTr("Analogue HMI 1"), qsTr("Analogue HMI 2"), qsTr("Digital HMI 1"), qsTr("Digital HMI 2")]

    title: qsTr("Module Parameters")

    ModuleEntry { id: overlap; node: parameters.nodeID; name: "standalone.overlap" }
    ModuleEntry { id: hillStart; node: parameters.nodeID; name: "standalone.hillStart" }

    signal refreshed()

    function refresh() {
        if (nodeID <= 0 || !visible)
            return
        overlap.read()
        hillStart.read()
        refreshed()
    }

    onVisibleChanged: refresh()
    onNodeIDChanged: refresh()
    Component.onCompleted: refresh()

    GridLayout {
        columns: 2
        columnSpacing: Theme.margin
        rowSpacing: 2
        Label { text: qsTr("Gas-/Brake Overlap"); color: Theme.muted }
        Label { objectName: "parameterOverlap"; text: (overlap.value / 100) + " s"; font.family: fixedFont.family }
        Label { text: qsTr("Hill Start Allowed"); color: Theme.muted }
        Label { objectName: "parameterHillStart"; text: hillStart.value ? qsTr("Yes") : qsTr("No") }
    }
    PedalCalibrationGrid {
        nodeID: parameters.nodeID
        isStandalone: true
    }
    GridLayout {
        id: hmi
        // The catalogue's names of the inputs, as "standalone.<input>.<column>".
        readonly property var inputs: ["hmiAnalog1", "hmiAnalog2", "hmiDigital1", "hmiDigital2"]
        readonly property var columnsOfInput: ["zero", "min", "max"]
        columns: 4
        columnSpacing: Theme.margin
        rowSpacing: 2
        Label { text: qsTr("HMI input"); font.bold: true }
        Label { text: qsTr("Zero"); font.bold: true }
        Label { text: qsTr("Minimum"); font.bold: true }
        Label { text: qsTr("Maximum"); font.bold: true }
        Repeater {
            model: 4
            delegate: Label { text: parameters.hmiInputs[index]; Layout.row: index + 1; Layout.column: 0 }
        }
        Repeater {
            model: 12
            delegate: Label {
                readonly property int input: Math.floor(index / 3)
                readonly property string column: hmi.columnsOfInput[index % 3]
                objectName: "hmi" + column + input
                text: entry.object ? entry.text : "-"
                ModuleEntry { id: entry; node: parameters.nodeID; name: "standalone." + hmi.inputs[input] + "." + column }
                Connections {
                    target: parameters
                    function onRefreshed() { entry.read() }
                }
                Component.onCompleted: entry.read()
                font.family: fixedFont.family
                Layout.row: input + 1
                Layout.column: index % 3 + 1
            }
        }
    }
}
