import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ConfigParametersEnum 1.0
import Vantor.Controls 1.0
import ToastDurationEnum 1.0
import Vantor.Controllers 1.0
import Vantor.Parts 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// The user selector with the chosen user's accelerator curve sets: search,
// preview, create, duplicate, delete, and open a set in the curve editor.
Item {
    id: page
    objectName: "parametersPage"

    property int userID: vantor.iduser
    property int revision: 0 // previews redraw when the curve rows change
    property var users: []

    signal setChosen(int userID, string setID)

    function loadUsers() {
        var rows = usermodel.getJsonValues()
        var list = []
        for (var i = 0; i < rows.length; ++i) {
            if (Number(rows[i].idstate) !== 1)
                continue
            list.push({ id: Number(rows[i].iduser),
                        text: (rows[i].firstname || "") + " " + (rows[i].surname || "") + " (" + rows[i].username + ")" })
        }
        users = list
        for (var k = 0; k < list.length; ++k)
            if (list[k].id === userID)
                userBox.currentIndex = k
    }

    function showSets() {
        configurationsetmodel.filterByColumn("iduser", String(userID))
        configurationsetmodel.searchByColumn("name", searchField.text)
        configurationsetmodel.sortByColumn("name", true)
        configurationsetmodel.refreshChain()
    }

    // The curve of a set (its active row of the accelerator parameter), or null.
    function curveOf(setID) {
        var rows = parametersettingmodel.getJsonValues("idconfigurationset", setID)
        for (var i = 0; i < rows.length; ++i)
            if (Number(rows[i].idstate) === 1 && Number(rows[i].idparameter) === ConfigParameters.PARAM_ACCELERATOR_LINEARITY)
                return Scripts.parseCurve(rows[i].value)
        return null
    }

    function deleteSet(setID) {
        if (!store.remove(setID))
            Toasts.show(store.error, ToastDuration.LONG)
    }

    onUserIDChanged: showSets()
    onSetChosen: AppWindow.window.pushPage("qrc:/qmlVantor/AcStandalone/BasicParameters.qml",
                                                  qsTr("Parameter Setup"), { userID: userID, setID: setID })
    Component.onCompleted: {
        loadUsers()
        showSets()
    }
    Component.onDestruction: {
        configurationsetmodel.searchByColumn("name", "")
        configurationsetmodel.refreshChain()
    }

    Connections {
        target: parametersettingmodel
        function onReadModelChanged() { page.revision++ }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: Theme.margin

        Label {
            text: qsTr("User Selector")
            font.family: Theme.headingFont
            font.pixelSize: Theme.headingSize
        }
        RowLayout {
            spacing: Theme.margin
            Layout.fillWidth: true
            Label { text: qsTr("User") }
            ComboBox {
                id: userBox
                objectName: "userSelector"
                model: page.users
                textRole: "text"
                Layout.preferredWidth: 320
                onActivated: page.userID = page.users[index].id
            }
            TextField {
                id: searchField
                objectName: "searchSet"
                placeholderText: qsTr("Search set")
                selectByMouse: true
                Layout.preferredWidth: 240
                onTextChanged: page.showSets()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "createSetButton"
                text: qsTr("Create new set...")
                highlighted: true
                enabled: page.userID >= 0
                onClicked: newSetDialog.openFor(page.userID, null)
            }
        }

        GridView {
            id: sets
            objectName: "setList"
            model: configurationsetmodel.readModel
            clip: true
            cellWidth: Math.max(260, width / Math.max(1, Math.floor(width / 260)))
            cellHeight: 250
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                width: sets.cellWidth
                height: sets.cellHeight
                readonly property string setID: idconfigurationset
                readonly property var curve: page.revision >= 0 ? page.curveOf(idconfigurationset) : null

                Tile {
                    objectName: "set_" + name
                    title: name
                    anchors.fill: parent
                    anchors.margins: Theme.spacing / 2

                    PreviewPlot {
                        points: curve || []
                        Layout.fillWidth: true
                        Layout.preferredHeight: 120
                        Label {
                            anchors.centerIn: parent
                            visible: curve === null
                            text: qsTr("Invalid curve")
                            color: Theme.error
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: page.setChosen(page.userID, setID)
                        }
                    }
                    RowLayout {
                        spacing: Theme.spacing
                        Button {
                            objectName: "open_" + name
                            text: qsTr("Open")
                            flat: true
                            onClicked: page.setChosen(page.userID, setID)
                        }
                        Button {
                            objectName: "duplicate_" + name
                            text: qsTr("Duplicate")
                            flat: true
                            onClicked: newSetDialog.openFor(page.userID, curve || Scripts.curvePresets.linear, setID)
                        }
                        Button {
                            objectName: "delete_" + name
                            text: qsTr("Delete")
                            flat: true
                            onClicked: page.deleteSet(setID)
                        }
                    }
                }
            }

            Label {
                anchors.centerIn: parent
                visible: sets.count === 0
                text: qsTr("No sets yet")
                color: Theme.muted
            }
        }
    }

    ConfigurationSet {
        id: newSetDialog
    }
    ConfigurationSetStore {
        id: store
        database: dbInstance
    }
}
