import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The gas limit the CPUs apply, in percent: shown and changed by its access
// mode like a function switch, marked when the CPUs do not agree.
RowLayout {
    id: field

    property string label: ""
    // {agreed, value} of the CPUs' values (in percent) and of their access modes
    property var reading: ({ agreed: false, value: 0 })
    property var mode: ({ agreed: false, value: 0 })
    property bool editable: false
    property var pending: undefined   // percent not yet saved
    // the percentages offered
    property var steps: []
    // every CPU has reported the value and its access mode in this visit
    property bool known: false

    readonly property int percent: pending !== undefined ? pending : reading.value
    readonly property bool inError: known && pending === undefined && !reading.agreed

    signal chosen(int percent)

    spacing: Theme.spacing

    Label {
        text: field.label
        color: field.inError ? Theme.error : (field.editable ? Theme.foreground : Theme.muted)
        Layout.fillWidth: true
    }
    ComboBox {
        id: box
        objectName: field.objectName + "Box"
        enabled: field.editable
        model: field.steps.map(function (p) { return p + " %" })
        currentIndex: field.steps.indexOf(field.percent)
        displayText: !field.known && field.pending === undefined ? "–"
                     : field.inError ? qsTr("differs") : (currentIndex >= 0 ? currentText : field.percent + " %")
        Layout.preferredWidth: 130
        onActivated: field.chosen(field.steps[index])
    }
    FontIcon {
        objectName: field.objectName + "Error"
        visible: field.inError
        icon: IconMap.alertCircle
        color: Theme.error
        size: 18
    }
}
