import QtQuick 2.15
import QtQuick.Controls 2.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// Opens the information dialog of a ready module.
ToolButton {
    id: button

    property var device: null

    visible: device !== null && device.isReady
    font.family: IconMap.fontFamily
    font.pixelSize: 20
    text: IconMap.informationOutline
    ToolTip.visible: hovered
    ToolTip.text: qsTr("Module Information")

    onClicked: {
        var dialog = dialogComponent.createObject(AppWindow.window.contentItem, { device: button.device })
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    Component {
        id: dialogComponent
        ModuleDialog {}
    }
}
