import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "../SystemView"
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

    ModuleEntry { id: overlap; node: parameters.nodeID; index: 0x2006; sub: 0x00 }
    ModuleEntry { id: hillStart; node: parameters.nodeID; index: 0x200A; sub: 0x00 }

    function refresh() {
        if (nodeID <= 0 || !visible)
            return
        overlap.read()
        hillStart.read()
        for (var i = 0; i < hmi.addresses.length; ++i)
            for (var c = 0; c < hmi.columnsOfInput.length; ++c)
                canOpen.updateProperty(nodeID, hmi.addresses[i].index, hmi.addresses[i][hmi.columnsOfInput[c]])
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
        readonly property var addresses: Scripts.calibrationAddresses(true).hmi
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
                readonly property var address: [hmi.addresses[input].index, hmi.addresses[input][column]]
                readonly property var entry: parameters.nodeID > 0 ? canOpen.getObject(parameters.nodeID, address[0], address[1]) : null
                objectName: "hmi" + column + input
                text: entry ? String(entry.value) : "-"
                font.family: fixedFont.family
                Layout.row: input + 1
                Layout.column: index % 3 + 1
            }
        }
    }
}
