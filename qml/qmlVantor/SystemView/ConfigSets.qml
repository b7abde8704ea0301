import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import Vantor.Parts 1.0
import "qrc:/"
import ".."

// The configuration sets of a user: choose one, or create a new one.
ColumnLayout {
    id: sets

    property int userID: -1
    property string currentSetID: ""
    property var rows: []

    signal setChosen(string setID, string name)

    function reload() {
        var all = configurationsetmodel.getJsonValues("iduser", String(userID))
        rows = all.filter(function (r) { return Number(r.idstate) === 1 && Number(r.iduser) === sets.userID })
                  .sort(function (a, b) { return String(a.name).localeCompare(String(b.name)) })
    }

    spacing: Theme.spacing
    onUserIDChanged: reload()
    Component.onCompleted: reload()

    // Rows come from the user (a new model) and from the server's synchronisation (a new selection).
    Connections {
        target: configurationsetmodel
        function onReadModelChanged() { sets.reload() }
    }
    Connections {
        target: configurationsetmodel.readModel
        function onModelReset() { sets.reload() }
    }

    RowLayout {
        Layout.fillWidth: true
        Label {
            text: qsTr("Configuration Sets")
            font.bold: true
            Layout.fillWidth: true
        }
        Button {
            objectName: "createSystemSet"
            text: qsTr("New Configuration Set")
            enabled: sets.userID >= 0
            onClicked: newSetDialog.openFor(sets.userID, null)
        }
    }
    ListView {
        objectName: "systemSetList"
        model: sets.rows
        clip: true
        Layout.fillWidth: true
        Layout.fillHeight: true
        ScrollBar.vertical: ScrollBar {}
        delegate: ItemDelegate {
            objectName: "systemSet_" + modelData.name
            width: ListView.view.width
            text: modelData.name
            highlighted: modelData.idconfigurationset === sets.currentSetID
            onClicked: sets.setChosen(modelData.idconfigurationset, modelData.name)
        }
        Label {
            anchors.centerIn: parent
            visible: sets.rows.length === 0
            text: qsTr("No sets yet")
            color: Theme.muted
        }
    }

    ConfigurationSet {
        id: newSetDialog
        withCurve: false
        onCreated: function (setID) {
            sets.reload()
            for (var i = 0; i < sets.rows.length; ++i)
                if (sets.rows[i].idconfigurationset === setID)
                    sets.setChosen(setID, sets.rows[i].name)
        }
    }
}
