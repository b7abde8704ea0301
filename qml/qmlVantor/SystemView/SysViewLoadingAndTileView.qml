import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import DeviceTypeEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// Modules but no CPU yet: a loading tile for 5 s. A ready stand-alone
// accelerator gets its control panel; when none comes, the parameter wizard
// opens in stand-alone mode.
Item {
    id: view
    objectName: "sysViewLoading"

    property bool timedOut: false
    readonly property var standalone: canOpen.systemStandalone.filter(function (device) {
        return device.isReady && device.deviceType === DeviceType.DEVTYPE_AC_STANDALONE
    })

    Timer {
        id: timer
        objectName: "loadingTimer"
        interval: 5000
        running: !view.timedOut && view.standalone.length === 0
        onTriggered: view.timedOut = true
    }

    ModuleStandIn {
        anchors.centerIn: parent
        visible: !view.timedOut && view.standalone.length === 0
        device: canOpen.devices.length === 1 ? canOpen.devices[0] : null
    }

    Flow {
        objectName: "standalonePanels"
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: Theme.margin
        visible: view.standalone.length > 0
        Repeater {
            model: view.standalone
            PageLoader {
                width: Math.min(view.width - 2 * Theme.margin, 720)
                height: view.height - 2 * Theme.margin
                page: "qrc:/qmlVantor/AcStandalone/TileAC.qml"
                properties: ({ device: modelData })
            }
        }
    }

    PageLoader {
        objectName: "standaloneWizard"
        anchors.fill: parent
        active: view.timedOut && view.standalone.length === 0
        page: "qrc:/qmlVantor/SystemView/ParameterWizard.qml"
        properties: ({ standaloneMode: true })
    }
}
