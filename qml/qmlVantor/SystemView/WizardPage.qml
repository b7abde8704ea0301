import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// One page of the parameter wizard: the modules of a system function and the
// parameters a technician sets for them. The page is part of the wizard while
// its function has modules (the Welcome and Finish pages always, outside the
// stand-alone mode).
Item {
    id: page

    property int index: 0
    property int systemFunction: 0
    property var nodes: []
    property string category: "none"
    property string title: commons.moduleFunctionDescription(systemFunction)
    property string icon: IconMap.tune
    property bool isActive: false
    property bool allowExitPage: true
    property bool alwaysPresent: false
    property var params: []
    property bool parametersHaveChanged: false
    property bool parametersHaveError: false
    // Something Save would write: a changed or disputed field with a value read or typed.
    property bool parametersToSave: false
    // A field of the modules whose value has not arrived yet.
    property bool parametersWaiting: false
    readonly property bool present: alwaysPresent || nodes.length > 0
    readonly property real enumerationProgress: {
        if (nodes.length === 0)
            return 1
        // A module that is ready needs no enumeration.
        var sum = 0
        for (var i = 0; i < nodes.length; ++i)
            sum += nodes[i].isReady ? 1 : nodes[i].enumerationProgress
        return sum / nodes.length
    }
    readonly property int readyCount: nodes.filter(function (d) { return d.isReady }).length
    readonly property int firstDeviceType: nodes.length > 0 ? nodes[0].deviceType : 0

    default property alias content: column.content

    // Summary of the page's parameters: any changed, any in error, any to save, any not read yet.
    function updateSummary() {
        var changed = false
        var error = false
        var toSave = false
        var waiting = false
        for (var i = 0; i < params.length; ++i) {
            var item = params[i].item
            changed = changed || item.hasChanged
            error = error || item.hasError
            toSave = toSave || ((item.hasChanged || item.hasError) && item.value !== undefined && item.inputValid)
            waiting = waiting || (item.entry.length > 0 && item.value === undefined && !item.hasError)
        }
        parametersHaveChanged = changed
        parametersHaveError = error
        parametersToSave = toSave
        parametersWaiting = waiting
    }

    anchors.fill: parent
    visible: isActive

    ScrollingPage {
        id: column
        anchors.fill: parent

        Label {
            text: page.title
            font.family: Theme.headingFont
            font.pixelSize: Theme.headingSize
        }
        Label {
            visible: page.nodes.length > 0
            color: Theme.muted
            text: qsTr("Modules: %1").arg(page.nodes.map(function (d) {
                return commons.deviceTypeToString(d.deviceType) + " (" + qsTr("node %1").arg(d.nodeID) + ")"
            }).join(", "))
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
    }
}
