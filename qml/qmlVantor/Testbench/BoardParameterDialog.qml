import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"

// The identity of the board in the socket, as its label gives it. The fields
// start with the last values ("testbench/..." settings), so a batch of boards
// only needs the serial numbers changed.
Dialog {
    id: dialog
    objectName: "boardParameterDialog"

    property string board: "AC"
    property bool lowCostOption: false

    // Emitted with the identity as the identity write takes it.
    signal startRun(var identity, bool lowCost)

    readonly property bool complete: moduleSerial.acceptableInput && moduleVersion.acceptableInput
                                     && pcbSerial.acceptableInput && pcbVersion.acceptableInput

    function setting(name) {
        var value = commons.getSetting("testbench/" + name)
        return value === undefined || value === null ? "" : String(value)
    }

    title: qsTr("Board Identity")
    modal: true
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 440

    onAboutToShow: {
        moduleSerial.text = setting("moduleSerial")
        moduleVersion.text = setting("moduleVersion")
        pcbSerial.text = setting("pcbSerial")
        pcbVersion.text = setting("pcbVersion")
        leg.currentIndex = setting("leg") === "1" ? 1 : 0
        lowCost.checked = setting("isLowCostAC") === "true"
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: Theme.margin

        Label { text: qsTr("Module serial number"); color: Theme.foreground }
        TextField {
            id: moduleSerial
            objectName: "benchModuleSerial"
            placeholderText: "1.24.05.0012"
            validator: RegularExpressionValidator { regularExpression: /^\d{1,2}\.\d{1,3}\.\d{1,3}\.\d{1,5}$/ }
            selectByMouse: true
            Layout.fillWidth: true
        }
        Label { text: qsTr("Module version"); color: Theme.foreground }
        TextField {
            id: moduleVersion
            objectName: "benchModuleVersion"
            placeholderText: "3.0"
            validator: RegularExpressionValidator { regularExpression: /^\d{1,3}\.\d{1,3}$/ }
            selectByMouse: true
            Layout.fillWidth: true
        }
        Label { text: qsTr("PCB serial number"); color: Theme.foreground }
        TextField {
            id: pcbSerial
            objectName: "benchPcbSerial"
            placeholderText: "1.24.03.0101"
            validator: RegularExpressionValidator { regularExpression: /^\d{1,2}\.\d{1,3}\.\d{1,3}\.\d{1,5}$/ }
            selectByMouse: true
            Layout.fillWidth: true
        }
        Label { text: qsTr("PCB version"); color: Theme.foreground }
        TextField {
            id: pcbVersion
            objectName: "benchPcbVersion"
            placeholderText: "3"
            validator: RegularExpressionValidator { regularExpression: /^\d{1,3}$/ }
            selectByMouse: true
            Layout.fillWidth: true
        }
        Label { text: qsTr("Leg"); color: Theme.foreground }
        ComboBox {
            id: leg
            objectName: "benchLeg"
            model: ["A", "B"]
            Layout.fillWidth: true
        }
        Label {
            visible: dialog.lowCostOption
            text: qsTr("Low-cost accelerator")
            color: Theme.foreground
        }
        Switch {
            id: lowCost
            objectName: "benchLowCost"
            visible: dialog.lowCostOption
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "benchIdentityCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "benchIdentityStart"
            text: qsTr("Write and test")
            flat: true
            enabled: dialog.complete
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }

    onAccepted: {
        commons.setSetting("testbench/moduleSerial", moduleSerial.text)
        commons.setSetting("testbench/moduleVersion", moduleVersion.text)
        commons.setSetting("testbench/pcbSerial", pcbSerial.text)
        commons.setSetting("testbench/pcbVersion", pcbVersion.text)
        commons.setSetting("testbench/leg", leg.currentIndex)
        if (dialog.lowCostOption)
            commons.setSetting("testbench/isLowCostAC", lowCost.checked)
        dialog.startRun({ ModuleSerial: moduleSerial.text, ModuleVersion: moduleVersion.text,
                          PcbSerial: pcbSerial.text, PcbVersion: pcbVersion.text, Leg: leg.currentIndex },
                        dialog.lowCostOption && lowCost.checked)
    }
}
