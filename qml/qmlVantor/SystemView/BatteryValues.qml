import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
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

    function enterShippingMode() { shippingMode.write(1) }

    ModuleEntry { id: voltage; node: values.nodeID; name: "battery.voltage"; pollMs: 1000; active: values.active }
    ModuleEntry { id: current; node: values.nodeID; name: "battery.current"; pollMs: 1000; active: values.active }
    ModuleEntry { id: temperature; node: values.nodeID; name: "battery.temperature"; pollMs: 2000; active: values.active }
    ModuleEntry { id: charge; node: values.nodeID; name: "battery.charge"; pollMs: 2000; active: values.active }
    ModuleEntry { id: shippingMode; node: values.nodeID; name: "battery.shippingMode"; pollMs: 2000; active: values.active }

    PercentBar {
        objectName: "batteryCharge" + values.nodeID
        label: qsTr("State of charge")
        percent: charge.value
        color: charge.value < 20 ? Theme.error : Theme.ok
        Layout.fillWidth: true
    }
    ValueRow { objectName: "batteryVoltage" + values.nodeID; label: qsTr("Voltage"); text: voltage.text }
    ValueRow { objectName: "batteryCurrent" + values.nodeID; label: qsTr("Current"); text: current.text }
    ValueRow { objectName: "batteryTemperature" + values.nodeID; label: qsTr("Temperature"); text: temperature.text }
    ValueRow {
        objectName: "batteryShipping" + values.nodeID
        label: qsTr("Shipping mode")
        text: values.shipping ? qsTr("On") : qsTr("Off")
        color: values.shipping ? Theme.warning : Theme.foreground
    }
}
