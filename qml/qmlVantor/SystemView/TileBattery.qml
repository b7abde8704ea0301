import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import ToastDurationEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// A battery module with its live values; experts send it into shipping mode
// (it then switches its output off until it is woken on the charger).
ModuleTile {
    id: tile

    BatteryValues {
        id: batteryValues
        visible: tile.ready
        nodeID: tile.nodeID
        active: tile.polling
        Layout.fillWidth: true
    }
    Button {
        objectName: "shippingModeButton" + tile.nodeID
        visible: tile.ready && vantor.userRole >= UserRoles.ROLE_EXPERT
        enabled: !batteryValues.shipping
        text: qsTr("Enter Shipping Mode")
        onClicked: {
            batteryValues.enterShippingMode()
            Toasts.show(qsTr("Battery enters shipping mode"), ToastDuration.LONG)
        }
    }
}
