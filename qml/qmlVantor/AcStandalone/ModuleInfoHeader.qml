import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// Who the module is: type, serial numbers, versions, node.
GridLayout {
    id: header
    objectName: "moduleInfoHeader"

    property var device: null

    function serial(text) {
        return Scripts.isPackedSerial(text) ? commons.serial32ToString(Number(text)) : text
    }

    columns: 4
    columnSpacing: Theme.margin
    rowSpacing: 4

    Label {
        text: header.device ? commons.deviceTypeToString(header.device.deviceType) : ""
        font.family: Theme.headingFont
        font.pixelSize: 18
        Layout.columnSpan: 4
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    Label { text: qsTr("Module Serial"); color: Theme.muted }
    Label { objectName: "infoModuleSerial"; text: header.device ? header.serial(header.device.moduleSerialNumber) : ""; Layout.fillWidth: true }
    Label { text: qsTr("PCB Serial"); color: Theme.muted }
    Label { objectName: "infoPcbSerial"; text: header.device ? header.serial(header.device.pcbSerialNumber) : ""; Layout.fillWidth: true }
    Label { text: qsTr("Firmware"); color: Theme.muted }
    Label { text: header.device ? header.device.fwVersion : ""; Layout.fillWidth: true }
    Label { text: qsTr("Node"); color: Theme.muted }
    Label { text: header.device ? header.device.nodeID : ""; Layout.fillWidth: true }
}
