import QtQuick 2.15
import QtQuick.Controls 2.15

// Where the window shows the messages of Toasts: at its bottom, one at a time.
Item {
    id: toast
    objectName: "toast"

    readonly property alias text: label.text
    readonly property bool showing: box.opacity > 0

    anchors.fill: parent
    z: 1000

    Rectangle {
        id: box
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: Math.min(label.implicitWidth + 48, parent.width - 32)
        height: label.implicitHeight + 24
        radius: height / 2
        color: Theme.toastBackground
        opacity: Toasts.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Label {
            id: label
            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, toast.width - 80)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.toastText
            text: Toasts.text
        }
    }
}
