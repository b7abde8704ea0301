import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ConfigParametersEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// "New Configuration Set": a name for a new set of a user, holding the given
// curve (the linear one, or the curve of the set being duplicated). A system's
// set starts empty (`withCurve` false): the wizard fills it as it saves.
Dialog {
    id: dialog
    objectName: "newSetDialog"

    property int userID: -1
    property var curve: Scripts.curvePresets.linear
    property bool duplicate: false
    property bool withCurve: true

    signal created(string setID)

    title: qsTr("New Configuration Set")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 400

    function openFor(user, curveToCopy) {
        userID = user
        duplicate = curveToCopy !== undefined && curveToCopy !== null
        curve = duplicate ? curveToCopy : Scripts.curvePresets.linear
        nameField.text = ""
        open()
    }

    function create() {
        var setID = commons.generateGUID()
        configurationsetmodel.insertRow([["idconfigurationset", setID], ["name", nameField.text.trim()],
                                         ["iduser", userID], ["idcar", 1]])
        if (withCurve)
            parametersettingmodel.insertRow([["idparametersetting", commons.generateGUID()],
                                             ["value", Scripts.curveText(curve)],
                                             ["idparameter", ConfigParameters.PARAM_ACCELERATOR_LINEARITY],
                                             ["idconfigurationset", setID], ["idmodulecategory", 13]])
        configurationsetmodel.refreshChain()
        parametersettingmodel.refreshChain()
        vantor.requestSyncAllUp(userID)
        created(setID)
        close()
    }

    onClosed: {
        nameField.text = ""
        curve = Scripts.curvePresets.linear
        duplicate = false
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing
        TextField {
            id: nameField
            objectName: "newSetName"
            placeholderText: dialog.duplicate ? qsTr("Enter set name for duplicate") : qsTr("Enter new set name")
            selectByMouse: true
            Layout.fillWidth: true
        }
        PreviewPlot {
            visible: dialog.withCurve
            points: dialog.curve
            Layout.fillWidth: true
            Layout.preferredHeight: 140
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "newSetCancel"
            text: qsTr("Cancel")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "newSetOk"
            text: qsTr("OK")
            flat: true
            enabled: nameField.text.trim().length > 0 && dialog.userID >= 0
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: dialog.create()
        }
    }
}
