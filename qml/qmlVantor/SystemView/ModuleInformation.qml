import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import Vantor.Parts 1.0
import "qrc:/"
import ".."

// Who a module of the system is: identity, versions, leg, state and its
// interface compatibility. Its rows share their columns with the identity
// header above them; `labelWidth` is the label column of all of them, for
// rows a dialog adds below (`extraLabelWidth`: the widest of their labels).
ColumnLayout {
    id: info
    objectName: "moduleInformation"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    property real extraLabelWidth: 0
    readonly property real labelWidth: Math.max(header.ownLabelWidth, versionRows.ownLabelWidth, extraLabelWidth)
    readonly property font labelFont: header.labelFont

    // A version the module did not report reads as such, not as a code word.
    function known(text) { return text && text !== "none" ? text : qsTr("not reported") }

    spacing: Theme.spacing

    ModuleEntry { id: state; node: info.nodeID; name: "module.state"; pollMs: 1000; active: info.visible }

    ModuleInfoHeader {
        id: header
        device: info.device
        labelWidth: info.labelWidth
        Layout.fillWidth: true
    }
    InfoGrid {
        id: versionRows
        objectName: "moduleInfoRows"
        labelWidth: info.labelWidth
        Layout.fillWidth: true
        pairs: [
            { label: qsTr("Module version"), name: "infoModuleVersion", text: info.device ? info.known(info.device.moduleVersion) : "" },
            { label: qsTr("PCB version"), name: "infoPcbVersion", text: info.device ? info.known(info.device.pcbVersion) : "" },
            { label: qsTr("Leg"), name: "infoLeg",
              text: info.device && info.device.leg >= 0 ? commons.getLegName(info.device.leg) : "-" },
            { label: qsTr("State"), name: "moduleInfoState", text: commons.stateToString(state.value) }
        ]
    }
    RowLayout {
        visible: compatibility.visible
        spacing: Theme.spacing
        ModuleCompatibility { id: compatibility; device: info.device }
        Label { text: compatibility.hintText; color: Theme.warning; wrapMode: Text.WordWrap; Layout.fillWidth: true }
    }
}
