import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Controls.Material 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "."

// A tool bar action: icon, and its text beside it when the header fits.
ToolButton {
    id: action

    property string glyph: ""
    property color iconColor: Theme.foreground
    property bool showText: true

    implicitHeight: Theme.toolBarHeight
    hoverEnabled: true
    ToolTip.visible: !showText && hovered
    ToolTip.text: text
    ToolTip.delay: 500

    contentItem: RowLayout {
        spacing: 6
        opacity: action.enabled ? 1 : 0.4
        FontIcon {
            icon: action.glyph
            size: Theme.iconSize
            color: action.iconColor
            Layout.alignment: Qt.AlignVCenter
        }
        Label {
            text: action.text
            visible: action.showText
            color: Theme.foreground
            font.capitalization: Font.MixedCase
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
