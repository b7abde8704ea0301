import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The head of a CPU pane: which system leg the CPU and its modules form.
RowLayout {
    id: header

    property int leg: 0

    spacing: Theme.spacing

    FontIcon {
        icon: IconMap.chip
        color: Theme.accent
        size: Theme.iconSize
    }
    Label {
        text: qsTr("System Leg")
        color: Theme.muted
    }
    Label {
        objectName: "legName" + header.leg
        text: commons.getLegName(header.leg)
        font.family: Theme.headingFont
        font.pixelSize: 18
        Layout.fillWidth: true
        elide: Text.ElideRight
    }
}
