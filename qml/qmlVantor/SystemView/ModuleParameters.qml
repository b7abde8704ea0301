import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// A module's configuration as it keeps it: how many parameters, their
// checksum, and the dates of commissioning and maintenance.
GridLayout {
    id: parameters
    objectName: "moduleParameters"

    property var device: null

    function stamp(text) {
        var seconds = Number(text)
        return seconds > 0 ? Scripts.timeText(seconds) : qsTr("not set")
    }

    columns: 2
    columnSpacing: Theme.margin
    rowSpacing: 4

    ModuleEntry { id: count; node: parameters.device ? parameters.device.nodeID : 0; index: 0x200B; sub: 0x01 }
    Component.onCompleted: count.read()
    onDeviceChanged: Qt.callLater(count.read)

    Label { text: qsTr("Parameters"); font.bold: true; Layout.columnSpan: 2 }
    Label { text: qsTr("Parameter count"); color: Theme.muted }
    Label { text: count.value }
    Label { text: qsTr("Configuration CRC"); color: Theme.muted }
    Label {
        objectName: "moduleConfigCrc"
        text: parameters.device ? "0x" + ("0000" + parameters.device.configCRC.toString(16).toUpperCase()).slice(-4) : ""
        font.family: fixedFont.family
    }
    Label { text: qsTr("Commissioned"); color: Theme.muted }
    Label { text: parameters.device ? parameters.stamp(parameters.device.commissioningTimestamp) : "" }
    Label { text: qsTr("Last maintenance"); color: Theme.muted }
    Label { text: parameters.device ? parameters.stamp(parameters.device.maintenanceTimestamp) : "" }
    Label { text: qsTr("Maintenance period"); color: Theme.muted }
    Label {
        text: parameters.device && Number(parameters.device.maintenancePeriod) > 0
              ? qsTr("%1 days").arg(Math.round(Number(parameters.device.maintenancePeriod) / 86400)) : qsTr("not set")
    }
}
