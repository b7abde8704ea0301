import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// A module's configuration as it keeps it: how many parameters, their
// checksum, and the dates of commissioning and maintenance. Below the module
// information it takes that label column (`labelWidth`).
GridLayout {
    id: parameters
    objectName: "moduleParameters"

    property var device: null
    readonly property var labels: [qsTr("Parameter count"), qsTr("Configuration CRC"), qsTr("Commissioned"),
                                   qsTr("Last maintenance"), qsTr("Maintenance period")]
    readonly property real ownLabelWidth: metrics.widest
    property real labelWidth: ownLabelWidth
    property font labelFont: countLabel.font

    function stamp(text) {
        var seconds = Number(text)
        return seconds > 0 ? Scripts.timeText(seconds) : qsTr("not set")
    }

    columns: 2
    columnSpacing: Theme.margin
    rowSpacing: 4

    ModuleEntry { id: count; node: parameters.device ? parameters.device.nodeID : 0; name: "module.parameterCount" }
    LabelWidth { id: metrics; font: parameters.labelFont; texts: parameters.labels }
    Component.onCompleted: count.read()
    onDeviceChanged: Qt.callLater(count.read)

    Label { text: qsTr("Parameters"); font.bold: true; Layout.columnSpan: 2 }
    Label { id: countLabel; text: parameters.labels[0]; color: Theme.muted; Layout.preferredWidth: parameters.labelWidth }
    Label { text: count.value }
    Label { text: parameters.labels[1]; color: Theme.muted; Layout.preferredWidth: parameters.labelWidth }
    Label {
        objectName: "moduleConfigCrc"
        text: parameters.device ? "0x" + ("0000" + parameters.device.configCRC.toString(16).toUpperCase()).slice(-4) : ""
        font.family: fixedFont.family
    }
    Label { text: parameters.labels[2]; color: Theme.muted; Layout.preferredWidth: parameters.labelWidth }
    Label { text: parameters.device ? parameters.stamp(parameters.device.commissioningTimestamp) : "" }
    Label { text: parameters.labels[3]; color: Theme.muted; Layout.preferredWidth: parameters.labelWidth }
    Label { text: parameters.device ? parameters.stamp(parameters.device.maintenanceTimestamp) : "" }
    Label { text: parameters.labels[4]; color: Theme.muted; Layout.preferredWidth: parameters.labelWidth }
    Label {
        text: parameters.device && Number(parameters.device.maintenancePeriod) > 0
              ? qsTr("%1 days").arg(Math.round(Number(parameters.device.maintenancePeriod) / 86400)) : qsTr("not set")
    }
}
