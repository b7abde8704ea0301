import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Stands in while a module is being identified or a page is not ready yet.
// With a device it names the module and shows how far its enumeration is.
Rectangle {
    id: tile
    objectName: "tileLoading"

    property var device: null
    property string text: qsTr("Loading...")

    implicitWidth: 320
    implicitHeight: 200
    radius: Theme.tileRadius
    color: Theme.tile
    border.color: Theme.tileBorder

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.margin
        spacing: Theme.spacing

        BusyIndicator {
            running: tile.visible
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "tileLoadingText"
            text: tile.text
            font.family: Theme.headingFont
            font.pixelSize: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "tileLoadingDevice"
            visible: tile.device !== null
            text: tile.device ? qsTr("Node %1: %2").arg(tile.device.nodeID)
                                .arg(commons.deviceTypeToString(tile.device.deviceType)) : ""
            color: Theme.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        ProgressBar {
            visible: tile.device !== null && !tile.device.isReady
            value: tile.device ? tile.device.enumerationProgress : 0
            Layout.fillWidth: true
        }
    }
}
