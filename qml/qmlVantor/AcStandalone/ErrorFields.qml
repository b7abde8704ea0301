import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The module's last five error codes since it started, read when shown.
Tile {
    id: fields
    objectName: "errorFields"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    property var codes: Scripts.errorRows([])

    title: qsTr("Errors Since Startup")

    function read() {
        if (nodeID > 0)
            canOpen.readErrorFields(nodeID)
    }

    onVisibleChanged: if (visible) read()
    Component.onCompleted: if (visible) read()

    Connections {
        target: canOpen
        function onErrorFieldsChanged(node, errorFields) {
            if (node === fields.nodeID)
                fields.codes = Scripts.errorRows(errorFields)
        }
    }

    Repeater {
        model: 5
        RowLayout {
            readonly property int code: fields.codes[index]
            spacing: Theme.spacing
            Layout.fillWidth: true
            Label { text: qsTr("Last Error %1").arg(index + 1); color: Theme.muted; Layout.preferredWidth: 90 }
            Label {
                objectName: "errorCode" + index
                text: code === 0 ? "-" : commons.eventCode(code)
                color: Theme.severityColor(code === 0 ? 0 : commons.eventSeverity(code), Theme.foreground)
                font.family: fixedFont.family
                Layout.preferredWidth: 36
            }
            Label {
                objectName: "errorText" + index
                text: code === 0 ? "" : commons.getLogEntry(code, 0, false).text
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
    }
    Button {
        objectName: "clearErrorsButton"
        text: qsTr("Clear")
        enabled: fields.device !== null && fields.device.isReady
        onClicked: canOpen.clearErrorFields(fields.nodeID) // reads them back
    }
}
