import QtQuick 2.15

// Stores the modules' parameters in their non-volatile memory (0x1010/1) and
// tells how the save went as a whole. A node handler writes in the order it
// was asked, so once a module's store command has an outcome, every value
// written to it before has one too: the save succeeded only if none failed.
Item {
    id: save

    readonly property int storeSignature: 0x65766173
    // A module that goes away takes its outstanding writes with it.
    property int answerLimitMs: 30000

    property var waiting: ({})
    property string failure: ""
    property string successText: ""

    // What the user is told: the success text, or what went wrong first.
    signal report(string message)

    function store(nodes, success) {
        var list = Array.isArray(nodes) ? nodes : [nodes]
        successText = success || ""
        var open = waiting
        for (var i = 0; i < list.length; ++i) {
            open[list[i]] = true
            canOpen.setProperty(list[i], 0x1010, 0x01, storeSignature)
        }
        waiting = open
        if (list.length > 0)
            limit.restart()
        else
            finish()
    }

    function finish() {
        limit.stop()
        var message = failure !== "" ? failure : successText
        waiting = {}
        failure = ""
        successText = ""
        if (message !== "")
            report(message)
    }

    function isWaitingFor(nodeID) { return waiting[nodeID] === true }

    Timer {
        id: limit
        interval: save.answerLimitMs
        onTriggered: {
            var silent = Object.keys(save.waiting)
            if (save.failure === "" && silent.length > 0)
                save.failure = qsTr("Not saved: module %1 did not answer.").arg(silent[0])
            save.finish()
        }
    }

    Connections {
        target: canOpen
        function onPropertyWritten(nodeID, index, subIndex, ok, error) {
            if (!ok && !save.isWaitingFor(nodeID))
                save.report(qsTr("Module %1 did not take a value (%2)").arg(nodeID).arg(error))
            else if (!ok && save.failure === "")
                save.failure = qsTr("Not saved: module %1 did not take a value (%2)").arg(nodeID).arg(error)
            if (index !== 0x1010 || subIndex !== 1 || !save.isWaitingFor(nodeID))
                return
            var open = save.waiting
            delete open[nodeID]
            save.waiting = open
            if (Object.keys(open).length === 0)
                save.finish()
        }
    }
}
