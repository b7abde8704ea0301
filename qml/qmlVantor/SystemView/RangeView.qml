import QtQuick 2.15
import QtQuick.Controls 2.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// A value on a bar from `from` to `to`, with the band it has covered
// (`seenMin` to `seenMax`) and a mark where zero lies.
Item {
    id: view

    property real from: 0
    property real to: 100
    property real value: 0
    property real seenMin: value
    property real seenMax: value
    property bool showZero: from < 0 && to > 0

    function x(v) { return width * (Math.max(from, Math.min(to, v)) - from) / Math.max(1, to - from) }

    implicitHeight: 14

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.tileBorder
    }
    Rectangle {
        objectName: "rangeBand"
        // Nothing seen yet since a reset (the minimum still above the maximum).
        visible: view.seenMax >= view.seenMin
        x: view.x(view.seenMin)
        width: Math.max(2, view.x(view.seenMax) - view.x(view.seenMin))
        height: parent.height
        radius: height / 2
        color: Theme.accent
        opacity: 0.45
    }
    Rectangle {
        visible: view.showZero
        x: view.x(0) - 1
        width: 2
        height: parent.height
        color: Theme.muted
    }
    Rectangle {
        x: view.x(view.value) - width / 2
        width: 4
        height: parent.height + 6
        y: -3
        radius: 2
        color: Theme.foreground
    }
}
