import QtQuick 2.15

// One glyph of the icon font: `icon` is an IconMap entry.
Text {
    property string icon
    property real size: 24

    text: icon
    font.family: IconMap.fontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
