import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts

// Who the module is: type, serial numbers, versions, node. Rows placed below
// it line up with it when they take `labelWidth` for their labels, spacing
// `columnSpacing` and value columns of Theme.valueColumnWidth.
ColumnLayout {
    id: header
    objectName: "moduleInfoHeader"

    property var device: null
    readonly property real ownLabelWidth: grid.ownLabelWidth
    // Widened by a dialog whose further rows have longer labels.
    property alias labelWidth: grid.labelWidth
    readonly property font labelFont: grid.labelFont
    readonly property real columnSpacing: grid.columnSpacing
    readonly property real rowSpacing: grid.rowSpacing

    function serial(text) {
        return Scripts.isPackedSerial(text) ? commons.serial32ToString(Number(text)) : text
    }

    spacing: grid.rowSpacing

    Label {
        text: header.device ? commons.deviceTypeToString(header.device.deviceType) : ""
        font.family: Theme.headingFont
        font.pixelSize: 18
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    InfoGrid {
        id: grid
        Layout.fillWidth: true
        pairs: [
            { label: qsTr("Module Serial"), name: "infoModuleSerial",
              text: header.device ? header.serial(header.device.moduleSerialNumber) : "" },
            { label: qsTr("PCB Serial"), name: "infoPcbSerial",
              text: header.device ? header.serial(header.device.pcbSerialNumber) : "" },
            { label: qsTr("Firmware"), name: "infoFirmware", text: header.device ? String(header.device.fwVersion) : "" },
            { label: qsTr("Node"), name: "infoNode", text: header.device ? String(header.device.nodeID) : "" }
        ]
    }
}
