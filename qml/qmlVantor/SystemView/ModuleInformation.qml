import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import "../AcStandalone"
import ".."

// Who a module of the system is: identity, versions, leg, state and its
// interface compatibility.
ColumnLayout {
    id: info
    objectName: "moduleInformation"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0

    // A version the module did not report reads as such, not as a code word.
    function known(text) { return text && text !== "none" ? text : qsTr("not reported") }

    spacing: Theme.spacing

    ModuleEntry { id: state; node: info.nodeID; index: 0x2004; sub: 0x01; pollMs: 1000; active: info.visible }

    ModuleInfoHeader {
        device: info.device
        Layout.fillWidth: true
    }
    GridLayout {
        columns: 4
        columnSpacing: Theme.margin
        rowSpacing: 4
        Layout.fillWidth: true
        Label { text: qsTr("Module version"); color: Theme.muted }
        Label { text: info.device ? info.known(info.device.moduleVersion) : ""; Layout.fillWidth: true }
        Label { text: qsTr("PCB version"); color: Theme.muted }
        Label { text: info.device ? info.known(info.device.pcbVersion) : ""; Layout.fillWidth: true }
        Label { text: qsTr("Leg"); color: Theme.muted }
        Label { text: info.device && info.device.leg >= 0 ? commons.getLegName(info.device.leg) : "-"; Layout.fillWidth: true }
        Label { text: qsTr("State"); color: Theme.muted }
        Label { objectName: "moduleInfoState"; text: commons.stateToString(state.value); Layout.fillWidth: true }
    }
    RowLayout {
        visible: compatibility.visible
        spacing: Theme.spacing
        ModuleCompatibility { id: compatibility; device: info.device }
        Label { text: compatibility.hintText; color: Theme.warning; wrapMode: Text.WordWrap; Layout.fillWidth: true }
    }
}
