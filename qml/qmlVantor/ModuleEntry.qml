import QtQuick 2.15

// One dictionary entry of a module as a screen uses it: its live value, and
// polling while `active` (the page shown) when `pollMs` is set. `valid` tells
// whether the value came from the module; refresh() asks anew and forgets that
// until the answer, as a page does that writes the value back.
QtObject {
    id: entry

    property int node: 0
    property int index: 0
    property int sub: 0
    property int pollMs: 0
    property bool active: true

    readonly property var object: node > 0 ? canOpen.getObject(node, index, sub) : null
    readonly property real value: object ? object.value : 0
    readonly property real minValue: object ? object.minValue : 0
    readonly property real maxValue: object ? object.maxValue : 0
    readonly property bool valid: object ? object.valid : false
    readonly property bool polling: node > 0 && pollMs > 0 && active

    property bool subscribed: false

    function read() { if (node > 0) canOpen.updateProperty(node, index, sub) }
    function refresh() { if (object) object.refresh() }
    function write(v) { if (node > 0) canOpen.setProperty(node, index, sub, v) }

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
