pragma Singleton
import QtQuick 2.15
import ToastDurationEnum 1.0

// The program's short messages: pages and dialogs call show(); the window's
// Toast shows them one after the other, so none is lost. Messages of the C++
// side come the same way (the window passes commons' toasts on).
QtObject {
    id: toasts

    // The message on show (the last one while it fades out).
    property string text: ""
    property bool showing: false
    property var queue: []

    function show(message, duration) {
        queue.push({ message: message, ms: duration === ToastDuration.LONG ? 4000 : 2000 })
        if (!timer.running)
            next()
    }

    function next() {
        if (queue.length === 0) {
            showing = false
            return
        }
        var item = queue.shift()
        text = item.message
        showing = true
        timer.interval = item.ms
        timer.restart()
    }

    property Timer timer: Timer {
        onTriggered: toasts.next()
    }
}
