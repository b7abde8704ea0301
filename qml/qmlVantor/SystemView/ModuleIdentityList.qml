import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// A titled list of modules by kind and serial numbers.
ColumnLayout {
    id: list

    property string title: ""
    property var modules: []
    property string emptyText: ""

    spacing: 2

    Label { text: list.title; font.bold: true }
    Label { visible: list.modules.length === 0; text: list.emptyText; color: Theme.muted }
    RowLayout {
        visible: list.modules.length > 0
        spacing: Theme.spacing
        Layout.fillWidth: true
        Label { text: qsTr("Module"); color: Theme.muted; Layout.leftMargin: 28; Layout.fillWidth: true }
        Label { text: qsTr("PCB Serial"); color: Theme.muted; Layout.preferredWidth: 110 }
        Label { text: qsTr("Module Serial"); color: Theme.muted; Layout.preferredWidth: 110 }
    }
    Repeater {
        model: list.modules
        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            FontIcon { icon: IconMap[DeviceTypeRules.iconName(modelData.deviceType)]; color: Theme.accent; size: 20 }
            Label {
                text: commons.deviceTypeToString(modelData.deviceType, false)
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            SerialLabel { serial: modelData.pcbSerialNumber; Layout.preferredWidth: 110 }
            SerialLabel { serial: modelData.moduleSerialNumber; Layout.preferredWidth: 110 }
        }
    }
}
