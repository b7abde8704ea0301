import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// One system function that the CPUs switch on or off. Its access mode says
// whether it is shown and may be changed; a value the CPUs do not agree on is
// marked until saved. Until every CPU has answered it shows nothing as fact.
RowLayout {
    id: feature

    property string label: ""
    // {agreed, value} of the CPUs' values and of their access modes
    property var reading: ({ agreed: false, value: 0 })
    property var mode: ({ agreed: false, value: 0 })
    // every CPU has reported the value and its access mode in this visit
    property bool known: false
    property bool editable: false
    // the user's choice not yet saved, or undefined
    property var pending: undefined

    readonly property bool checked: pending !== undefined ? pending !== 0 : reading.value !== 0
    readonly property bool inError: known && pending === undefined && !reading.agreed

    signal chosen(int value)

    spacing: Theme.spacing

    Switch {
        objectName: feature.objectName + "Switch"
        checked: feature.checked
        enabled: feature.editable
        onToggled: feature.chosen(checked ? 1 : 0)
    }
    Label {
        text: feature.label
        color: feature.inError ? Theme.error : (feature.editable ? Theme.foreground : Theme.muted)
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
    FontIcon {
        objectName: feature.objectName + "Error"
        visible: feature.inError
        icon: IconMap.alertCircle
        color: Theme.error
        size: 18
        ToolTip.visible: errorHover.hovered
        ToolTip.text: qsTr("The CPU modules hold different values")
        HoverHandler { id: errorHover }
    }
    BusyIndicator {
        objectName: feature.objectName + "Reading"
        visible: !feature.known
        running: visible
        Layout.preferredWidth: 18
        Layout.preferredHeight: 18
        padding: 0
    }
    FontIcon {
        visible: feature.known && !feature.editable && !feature.inError
        icon: IconMap.lock
        color: Theme.muted
        size: 18
    }
}
