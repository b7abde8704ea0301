import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// Who the module is: type, serial numbers, versions, node. Rows placed below
// it line up with it when they take `labelWidth` for their labels, spacing
// `columnSpacing` and value columns of Theme.valueColumnWidth.
GridLayout {
    id: header
    objectName: "moduleInfoHeader"

    property var device: null
    readonly property var labels: [qsTr("Module Serial"), qsTr("PCB Serial"), qsTr("Firmware"), qsTr("Node")]
    readonly property real ownLabelWidth: metrics.widest
    // Widened by a dialog whose further rows have longer labels.
    property real labelWidth: ownLabelWidth
    readonly property font labelFont: moduleSerialLabel.font

    function serial(text) {
        return Scripts.isPackedSerial(text) ? commons.serial32ToString(Number(text)) : text
    }

    columns: 4
    columnSpacing: Theme.margin
    rowSpacing: 4

    LabelWidth { id: metrics; font: header.labelFont; texts: header.labels }

    Label {
        text: header.device ? commons.deviceTypeToString(header.device.deviceType) : ""
        font.family: Theme.headingFont
        font.pixelSize: 18
        Layout.columnSpan: 4
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    Label { id: moduleSerialLabel; text: header.labels[0]; color: Theme.muted; Layout.preferredWidth: header.labelWidth }
    Label {
        objectName: "infoModuleSerial"
        text: header.device ? header.serial(header.device.moduleSerialNumber) : ""
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.preferredWidth: Theme.valueColumnWidth
    }
    Label { text: header.labels[1]; color: Theme.muted; Layout.preferredWidth: header.labelWidth }
    Label {
        objectName: "infoPcbSerial"
        text: header.device ? header.serial(header.device.pcbSerialNumber) : ""
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.preferredWidth: Theme.valueColumnWidth
    }
    Label { text: header.labels[2]; color: Theme.muted; Layout.preferredWidth: header.labelWidth }
    Label {
        objectName: "infoFirmware"
        text: header.device ? header.device.fwVersion : ""
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.preferredWidth: Theme.valueColumnWidth
    }
    Label { text: header.labels[3]; color: Theme.muted; Layout.preferredWidth: header.labelWidth }
    Label {
        objectName: "infoNode"
        text: header.device ? header.device.nodeID : ""
        elide: Text.ElideRight
        Layout.fillWidth: true
        Layout.preferredWidth: Theme.valueColumnWidth
    }
}
