import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The stand-alone dashboard: one accelerator module used without a CPU.
Item {
    id: view
    objectName: "standaloneView"

    readonly property string choice: Scripts.standalonePage(vantor.loggedIn, canOpen.devices.length,
                                                            canOpen.systemStandalone.length)

    PageLoader {
        objectName: "standalonePage"
        anchors.fill: parent
        visible: view.choice !== "loading"
        page: view.choice === "panel" ? "qrc:/qmlVantor/AcStandalone/TileAC.qml"
                                      : view.choice === "loading" ? "" : "qrc:/qmlVantor/" + view.choice
        properties: view.choice === "panel" ? ({ device: canOpen.systemStandalone[0] }) : ({})
    }

    ModuleStandIn {
        objectName: "standaloneStandIn"
        anchors.centerIn: parent
        visible: view.choice === "loading"
        device: canOpen.devices.length === 1 ? canOpen.devices[0] : null
    }
}
