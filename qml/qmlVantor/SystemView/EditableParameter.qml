import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// One parameter of a wizard page: its name, the value in the unit of its
// dictionary entry, the allowed range. It registers itself with the page's
// wizard, which loads it from the modules and saves it.
RowLayout {
    id: field

    property var wizard: null
    property int systemFunction: 0
    property string name
    property string unit
    property int paramID: 0
    // 0: every module of the page; else only the modules of this device type.
    property int deviceType: 0
    // The catalogue's name of the entry; "" for a value kept with the set only.
    property string entry: ""
    property real from: 0
    property real to: 100
    property int decimals: 0

    // Loaded from the modules (or the set): what "discard" returns to.
    property var initialValue: undefined
    property var value: undefined
    property bool hasError: false
    property bool isDiscarded: false
    readonly property bool inputValid: input.acceptableInput
    readonly property bool hasChanged: value !== undefined && value !== initialValue
    readonly property string initialText: textOf(initialValue)
    readonly property string displayText: textOf(value)

    signal valueModified()

    function textOf(v) {
        return v === undefined || v === null ? "–" : Number(v).toFixed(decimals) + (unit.length ? " " + unit : "")
    }
    // The modules' value (or the set's); `error` when the modules disagree.
    function setLoaded(v, error) {
        initialValue = v
        hasError = error
        isDiscarded = false
        setValue(v)
    }
    function setValue(v) {
        value = v
        input.text = v === undefined ? "" : Number(v).toFixed(decimals)
        valueModified()
    }
    function discard() {
        isDiscarded = true
        setValue(initialValue)
    }
    function onSaved() {
        initialValue = value
        hasError = false
        isDiscarded = false
        valueModified()
    }

    // Registered with the wizard it is given (a field can join once its page shows it).
    property var registeredWith: null
    function follow() {
        if (registeredWith && registeredWith !== wizard) {
            registeredWith.unregisterParameter(field)
            registeredWith = null
        }
        if (wizard && !registeredWith) {
            registeredWith = wizard
            wizard.registerParameter(systemFunction, field)
        }
    }

    spacing: Theme.spacing
    onWizardChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: if (registeredWith) registeredWith.unregisterParameter(field)

    Label {
        text: field.name
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        Layout.preferredWidth: 240
    }
    TextField {
        id: input
        objectName: "param_" + field.paramID + (field.deviceType ? "_" + field.deviceType : "")
        selectByMouse: true
        horizontalAlignment: TextInput.AlignRight
        validator: DoubleValidator {
            bottom: field.from
            top: field.to
            decimals: field.decimals
            notation: DoubleValidator.StandardNotation
            locale: "C"
        }
        color: !acceptableInput || field.hasError ? Theme.error : Theme.foreground
        Material.accent: field.hasError ? Theme.error : Theme.accent
        Layout.preferredWidth: 110
        onTextEdited: {
            if (acceptableInput) {
                field.value = Number(text)
                field.isDiscarded = false
            }
            field.valueModified()
        }
    }
    Label {
        text: field.unit
        Layout.preferredWidth: 40
    }
    Label {
        text: qsTr("%1 to %2").arg(field.from).arg(field.to) + (field.unit.length ? " " + field.unit : "")
        color: Theme.muted
        Layout.preferredWidth: 150
    }
    Label {
        objectName: "paramState_" + field.paramID + (field.deviceType ? "_" + field.deviceType : "")
        text: field.hasError ? (field.initialValue === undefined ? qsTr("Not read") : qsTr("Modules differ"))
                             : field.hasChanged ? qsTr("Changed") : ""
        color: field.hasError ? Theme.error : Theme.accent
        Layout.fillWidth: true
    }
}
