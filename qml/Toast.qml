import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import ToastDurationEnum 1.0

// A short message at the bottom of the window. Messages that come while one is
// on show wait their turn, so none is lost.
Item {
    id: toast
    objectName: "toast"

    readonly property alias text: label.text
    readonly property bool showing: box.opacity > 0
    property var queue: []

    anchors.fill: parent
    z: 1000

    function show(message, duration) {
        queue.push({ message: message, ms: duration === ToastDuration.LONG ? 4000 : 2000 })
        if (!timer.running)
            next()
    }

    function next() {
        if (queue.length === 0) {
            box.opacity = 0
            return
        }
        var item = queue.shift()
        label.text = item.message
        box.opacity = 1
        timer.interval = item.ms
        timer.restart()
    }

    Timer {
        id: timer
        onTriggered: toast.next()
    }

    Rectangle {
        id: box
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: Math.min(label.implicitWidth + 48, parent.width - 32)
        height: label.implicitHeight + 24
        radius: height / 2
        color: "#e6323232"
        opacity: 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Label {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, toast.width - 80)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "#ffffff"
        }
    }
}
