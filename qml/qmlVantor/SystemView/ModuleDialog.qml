import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import DeviceTypeEnum 1.0
import ModuleTypesEnum 1.0
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// Everything about one module: who it is, what its kind reports, and for
// experts its log level and parameters.
Dialog {
    id: dialog
    objectName: "moduleDialog"

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    readonly property bool isExpert: vantor.userRole >= UserRoles.ROLE_EXPERT
    readonly property int moduleType: device ? DeviceTypeRules.moduleType(device.deviceType) : ModuleTypes.MODULE_UNSET
    readonly property string detailPage: moduleType === ModuleTypes.MODULE_CPU ? "ModuleInformationCPU.qml"
                                         : moduleType === ModuleTypes.MODULE_AC ? "ModuleInformationAC.qml"
                                         : moduleType === ModuleTypes.MODULE_BAT ? "ModuleInformationBAT.qml" : ""
    // The log levels a module takes ("all" to "error").
    readonly property var levels: [qsTr("All"), qsTr("System"), qsTr("Info"), qsTr("Warning"), qsTr("Error")]

    title: device ? commons.deviceTypeToString(device.deviceType, false) : qsTr("Module Information")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: AppWindow.window ? Math.min(AppWindow.window.width - 40, 720) : 700
    standardButtons: Dialog.Close

    // The level shown (and set again unless changed) is the module's of this visit.
    onOpened: logLevel.refresh()

    ModuleEntry { id: logLevel; node: dialog.nodeID; name: "module.logLevel" }
    LabelWidth { id: logLevelMetrics; font: information.labelFont; texts: [logLevelLabel.text] }

    contentItem: ColumnLayout {
        spacing: Theme.margin

        ModuleInformation {
            id: information
            device: dialog.device
            // Details that are label/value rows share the information's label column.
            extraLabelWidth: Math.max(parameters.ownLabelWidth, dialog.isExpert ? logLevelMetrics.widest : 0,
                                      details.item && details.item.ownLabelWidth !== undefined ? details.item.ownLabelWidth : 0)
            Layout.fillWidth: true
        }
        Loader {
            id: details
            objectName: "moduleDetails"
            active: dialog.detailPage.length > 0 && dialog.visible
            source: active ? dialog.detailPage : ""
            onLoaded: {
                item.device = Qt.binding(function () { return dialog.device })
                if (item.labelWidth !== undefined) {
                    item.labelFont = information.labelFont
                    item.labelWidth = Qt.binding(function () { return information.labelWidth })
                }
            }
            Layout.fillWidth: true
        }
        RowLayout {
            objectName: "moduleLogLevelRow"
            visible: dialog.isExpert
            spacing: Theme.margin
            Label {
                id: logLevelLabel
                text: qsTr("Module Log Level")
                color: Theme.muted
                font: information.labelFont
                Layout.preferredWidth: information.labelWidth
            }
            ComboBox {
                id: levelBox
                objectName: "moduleLogLevelBox"
                enabled: logLevel.valid
                model: dialog.levels
                currentIndex: Math.max(0, Math.min(4, logLevel.value))
                Layout.preferredWidth: 160
            }
            Button {
                objectName: "moduleLogLevelSet"
                text: qsTr("Set")
                enabled: logLevel.valid
                onClicked: {
                    logLevel.write(levelBox.currentIndex)
                    AppWindow.window.saveParameters(dialog.nodeID)
                }
            }
        }
        ModuleParameters {
            id: parameters
            visible: dialog.isExpert
            device: dialog.device
            labelFont: information.labelFont
            labelWidth: information.labelWidth
            Layout.fillWidth: true
        }
    }
}
