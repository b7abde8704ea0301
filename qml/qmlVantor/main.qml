import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The main window. Until the screens are built it shows the connection and the
// modules the network manager has found.
ApplicationWindow {
    id: window
    visible: true
    width: 1280
    height: 800
    title: commons.branding + " " + commons.appName

    // The controller goes before the engine at shutdown, so bindings allow for it.
    Component.onCompleted: vantor.refreshInterfaces()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            text: commons.branding + " " + commons.appName + "  " + commons.getSoftwareVersion()
            font.pixelSize: 28
        }
        Label {
            text: !vantor ? "" : vantor.isConnected ? qsTr("Connected")
                                     : vantor.isConnecting ? qsTr("Connecting...")
                                                           : qsTr("Not connected")
            font.pixelSize: 18
        }
        Label {
            text: vantor ? qsTr("Interfaces: ") + vantor.interfaces.join(", ") : ""
            visible: !!vantor && vantor.interfaces.length > 0
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: canOpen ? canOpen.devices : []
            spacing: 6
            delegate: Label {
                text: qsTr("Node ") + modelData.nodeID + ": "
                      + commons.deviceTypeToString(modelData.deviceType)
                      + (modelData.isReady ? "  " + modelData.fwVersion + "  " + modelData.moduleSerialNumber
                                           : "  " + qsTr("(identifying)"))
                font.pixelSize: 16
            }
        }
    }
}
