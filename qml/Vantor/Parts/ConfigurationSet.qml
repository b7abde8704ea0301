import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import Vantor.Controllers 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts

// "New Configuration Set": a name for a new set of a user, holding the given
// curve (the linear one, or the curve of the set being duplicated, whose other
// settings the copy takes too). A system's set starts empty (`withCurve`
// false): the wizard fills it as it saves. The store writes the rows.
Dialog {
    id: dialog
    objectName: "newSetDialog"

    property int userID: -1
    property var curve: Scripts.curvePresets.linear
    property bool duplicate: false
    property string sourceSetID: ""
    property bool withCurve: true
    property string failure: ""

    signal created(string setID)

    title: qsTr("New Configuration Set")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 400

    // `curveToCopy` and `setToCopy` given: a copy of that set showing that curve.
    function openFor(user, curveToCopy, setToCopy) {
        userID = user
        duplicate = curveToCopy !== undefined && curveToCopy !== null
        curve = duplicate ? curveToCopy : Scripts.curvePresets.linear
        sourceSetID = duplicate && setToCopy ? setToCopy : ""
        nameField.text = ""
        failure = ""
        open()
    }

    function create() {
        var text = withCurve ? Scripts.curveText(curve) : ""
        var setID = sourceSetID !== "" ? store.duplicate(userID, nameField.text, sourceSetID, text)
                                       : store.create(userID, nameField.text, text)
        if (setID === "") {
            failure = store.error
            return
        }
        created(setID)
        close()
    }

    onClosed: {
        nameField.text = ""
        curve = Scripts.curvePresets.linear
        duplicate = false
        sourceSetID = ""
        failure = ""
    }

    ConfigurationSetStore {
        id: store
        database: dbInstance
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
        Label {
            objectName: "newSetFailure"
            visible: dialog.failure !== ""
            text: dialog.failure
            color: Theme.error
            wrapMode: Text.Wrap
            Layout.fillWidth: true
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
