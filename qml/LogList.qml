import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import "qrc:/qmlVantor"

// Event-log entries of a table model (roles timestamp, numberofstarts, eventid,
// argument, and leg and moduleserial when `showModule` is set): time, start
// count, the event code coloured by level, and the catalogue's text.
ListView {
    id: list
    objectName: "logList"

    property bool showModule: false

    clip: true
    spacing: 2
    ScrollBar.vertical: ScrollBar {}

    header: RowLayout {
        width: list.width
        spacing: 12
        Label { text: qsTr("Time"); font.bold: true; Layout.preferredWidth: 150 }
        Label { text: qsTr("Starts"); font.bold: true; Layout.preferredWidth: 50 }
        Label { text: qsTr("Leg"); font.bold: true; visible: list.showModule; Layout.preferredWidth: 40 }
        Label { text: qsTr("Module"); font.bold: true; visible: list.showModule; Layout.preferredWidth: 130 }
        Label { text: qsTr("Code"); font.bold: true; Layout.preferredWidth: 40 }
        Label { text: qsTr("Event"); font.bold: true; Layout.fillWidth: true }
    }

    delegate: RowLayout {
        width: list.width
        spacing: 12
        readonly property var entry: commons.getLogEntry(eventid, argument)

        Label { text: Scripts.timeText(timestamp); Layout.preferredWidth: 150 }
        Label { text: numberofstarts; Layout.preferredWidth: 50 }
        Label {
            text: list.showModule ? commons.getLegName(leg) : ""
            visible: list.showModule
            Layout.preferredWidth: 40
        }
        Label {
            text: list.showModule ? moduleserial : ""
            visible: list.showModule
            Layout.preferredWidth: 130
        }
        Label {
            text: commons.eventCode(eventid)
            color: Theme.severityColor(commons.eventSeverity(eventid), Material.foreground)
            font.family: fixedFont.family
            Layout.preferredWidth: 40
        }
        Label {
            text: entry.text
            elide: Text.ElideRight
            Layout.fillWidth: true
            ToolTip.visible: hover.hovered && entry.description.length > 0
            ToolTip.text: entry.description
            HoverHandler { id: hover }
        }
    }

    Label {
        anchors.centerIn: parent
        visible: list.count === 0
        text: qsTr("No log entries")
        opacity: 0.6
    }
}
