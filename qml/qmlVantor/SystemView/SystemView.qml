import QtQuick 2.15
import QtQuick.Controls 2.15
import UserRoleEnum 1.0
import DiagModeStateEnum 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The first page of a system: chooses what to show from the login, the
// modules on the bus and the mode of their CPUs.
Item {
    id: view
    objectName: "systemView"

    readonly property var choice: Scripts.systemViewPage(vantor.loggedIn, canOpen.devices.length > 0,
                                                         canOpen.systemCPUsDiagnostic.length > 0,
                                                         canOpen.systemCPUs.length > 0,
                                                         vantor.userRole >= UserRoles.ROLE_TECHNICIAN)
    readonly property string page: choice.page

    // A user who may not work in diagnostic mode leaves it.
    onChoiceChanged: {
        if (choice.leaveDiagnosticMode && fwUpdater.diagModeState !== DiagModeState.STATE_EXIT)
            fwUpdater.exitDiagnosticMode()
    }

    PageLoader {
        objectName: "systemViewPage"
        anchors.fill: parent
        page: view.page.length > 0 ? "qrc:/qmlVantor/" + view.page : ""
    }
}
