import QtQuick 2.15
import QtQuick.Controls 2.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"

// The angle as a scale from -limit to +limit with a marker, for screens
// without 3-D.
Item {
    id: gauge
    objectName: "hmiGauge"

    property real angle: 0
    property real limit: 100

    implicitHeight: 60

    Rectangle {
        id: track
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: 8
        radius: 4
        color: Theme.tileBorder
    }
    Rectangle {
        // from the centre to the angle
        readonly property real fraction: gauge.limit > 0 ? gauge.angle / gauge.limit : 0
        x: track.width / 2 + Math.min(0, fraction) * track.width / 2
        width: Math.abs(fraction) * track.width / 2
        anchors.verticalCenter: track.verticalCenter
        height: track.height
        radius: 4
        color: Theme.accent
    }
    Rectangle {
        x: track.width / 2 - 1
        anchors.verticalCenter: track.verticalCenter
        width: 2
        height: 20
        color: Theme.foreground
    }
    Label {
        anchors.left: parent.left
        anchors.top: track.bottom
        anchors.topMargin: 6
        text: qsTr("%1°").arg(-gauge.limit)
        color: Theme.muted
    }
    Label {
        anchors.right: parent.right
        anchors.top: track.bottom
        anchors.topMargin: 6
        text: qsTr("%1°").arg(gauge.limit)
        color: Theme.muted
    }
}
