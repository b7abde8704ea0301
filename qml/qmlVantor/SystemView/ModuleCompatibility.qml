import QtQuick 2.15
import QtQuick.Controls 2.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor/SystemView/SystemRules.js" as Rules
import ".."

// A warning sign on a module whose interface does not fit this program;
// hovering it says what to update.
FontIcon {
    id: hint

    property var device: null

    readonly property var hints: device ? Rules.compatibilityHints(device.isInterfaceVariantCompatible,
                                                                   device.interfaceVersionCompatibility) : []
    readonly property string hintText: hints.map(function (h) {
        return h === "variant" ? qsTr("Interface variant not compatible! ")
                               : h === "firmware" ? qsTr("Please update module firmware.")
                                                  : qsTr("Please update Vantor application.")
    }).join("")

    readonly property bool hovered: hover.hovered

    visible: hints.length > 0
    icon: IconMap.alert
    color: Theme.warning
    size: 20
    ToolTip.visible: hovered
    ToolTip.text: hintText

    HoverHandler { id: hover }
}
