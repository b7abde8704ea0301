import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import ".."

// What a battery module measures: charge, voltage, current, temperature, and
// whether it sleeps in shipping mode.
ColumnLayout {
    id: values

    property int nodeID: 0
    property bool active: true
    readonly property bool shipping: shippingMode.value !== 0

    spacing: 4

    ModuleEntry { id: voltage; node: values.nodeID; index: 0x3000; sub: 1; pollMs: 1000; active: values.active }
    ModuleEntry { id: current; node: values.nodeID; index: 0x3000; sub: 2; pollMs: 1000; active: values.active }
    ModuleEntry { id: temperature; node: values.nodeID; index: 0x3000; sub: 3; pollMs: 2000; active: values.active }
    ModuleEntry { id: charge; node: values.nodeID; index: 0x3000; sub: 4; pollMs: 2000; active: values.active }
    ModuleEntry { id: shippingMode; node: values.nodeID; index: 0x3010; sub: 0; pollMs: 2000; active: values.active }

    PercentBar {
        objectName: "batteryCharge" + values.nodeID
        label: qsTr("State of charge")
        percent: charge.value
        color: charge.value < 20 ? Theme.error : Theme.ok
        Layout.fillWidth: true
    }
    ValueRow { objectName: "batteryVoltage" + values.nodeID; label: qsTr("Voltage"); text: (voltage.value / 1000).toFixed(1) + " V" }
    ValueRow { objectName: "batteryCurrent" + values.nodeID; label: qsTr("Current"); text: (current.value / 1000).toFixed(2) + " A" }
    ValueRow { objectName: "batteryTemperature" + values.nodeID; label: qsTr("Temperature"); text: (temperature.value / 10).toFixed(1) + " °C" }
    ValueRow {
        objectName: "batteryShipping" + values.nodeID
        label: qsTr("Shipping mode")
        text: values.shipping ? qsTr("On") : qsTr("Off")
        color: values.shipping ? Theme.warning : Theme.foreground
    }
}
