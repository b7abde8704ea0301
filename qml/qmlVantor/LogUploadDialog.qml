import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "."

// Progress of an event-log upload; closes when it is complete.
Popup {
    id: dialog
    objectName: "logUploadDialog"

    property int percent: 0

    modal: true
    closePolicy: Popup.NoAutoClose
    width: 200
    height: 80
    anchors.centerIn: Overlay.overlay

    function showProgress(progress) {
        percent = Scripts.percent(progress, true)
        if (percent >= 100)
            close()
        else if (!opened)
            open()
    }

    Label {
        objectName: "logUploadText"
        anchors.centerIn: parent
        text: qsTr("Uploading: ") + dialog.percent + " %"
    }
}
