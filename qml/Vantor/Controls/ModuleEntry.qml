import QtQuick 2.15

// One dictionary entry of a module as a screen uses it, named as the
// dictionary catalogue names it: its live value in the entry's unit (`value`),
// as text with the unit (`text`) and as the module's number (`raw`); polling
// while `active` (the page shown) when `pollMs` is set. `valid` tells whether
// the value came from the module; refresh() asks anew and forgets that until
// the answer, as a page does that writes the value back.
QtObject {
    id: entry

    property string name: ""
    property int node: 0
    property int pollMs: 0
    property bool active: true

    readonly property var address: dictionary.address(name)
    // Set by the pages that still address an entry by number.
    property int index: address.index !== undefined ? address.index : 0
    property int sub: address.sub !== undefined ? address.sub : 0
    readonly property var object: node > 0 && index > 0 ? canOpen.getObject(node, index, sub) : null
    readonly property real raw: object ? object.value : 0
    readonly property real value: dictionary.scaled(name, raw)
    readonly property string text: dictionary.text(name, raw)
    readonly property real minValue: object ? dictionary.scaled(name, object.minValue) : 0
    readonly property real maxValue: object ? dictionary.scaled(name, object.maxValue) : 0
    readonly property bool valid: object ? object.valid : false
    readonly property bool polling: object !== null && pollMs > 0 && active

    property bool subscribed: false

    function read() { if (object) canOpen.updateProperty(node, index, sub) }
    function refresh() { if (object) object.refresh() }
    // `v` in the entry's unit.
    function write(v) { if (object) canOpen.setProperty(node, index, sub, dictionary.raw(name, v)) }

    function follow() {
        if (polling && !subscribed)
            canOpen.setPollingProperty(node, index, sub, true, pollMs)
        else if (!polling && subscribed)
            canOpen.setPollingProperty(node, index, sub, false)
        subscribed = polling
    }

    onPollingChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: if (subscribed) canOpen.setPollingProperty(node, index, sub, false)
}
