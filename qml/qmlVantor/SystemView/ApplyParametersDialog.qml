import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// "Apply Parameters from <set>": the parameters of the loaded set that differ
// from the system's, per category with a check box. "View" keeps them for a
// look, "Reset" stores the system's values in the set, "Apply" writes the
// set's values to the system (only the checked categories).
Dialog {
    id: dialog
    objectName: "applyDialog"

    property string setName
    // category -> [{ page, item }]
    property var entries: ({})
    property var categories: []
    property var checked: ({})
    property bool closeWizardAfter: false

    signal applyChosen(var pairs)
    signal resetChosen(var pairs)

    function openFor(byCategory, thenCloseWizard) {
        entries = byCategory
        categories = Object.keys(byCategory)
        var all = {}
        for (var i = 0; i < categories.length; ++i)
            all[categories[i]] = true
        checked = all
        closeWizardAfter = thenCloseWizard
        open()
    }

    function selectedPairs() {
        var pairs = []
        for (var i = 0; i < categories.length; ++i)
            if (checked[categories[i]])
                pairs = pairs.concat(entries[categories[i]])
        return pairs
    }

    function categoryText(category) {
        return category === "HMI Specific" ? qsTr("HMI Specific") : category === "Car Specific" ? qsTr("Car Specific")
                                                                                             : qsTr("Other")
    }

    function parameterName(item) {
        var name = vantor.getParameterName(item.paramID)
        return name === "name not found" ? item.name : name
    }

    title: qsTr("Apply Parameters from ") + setName
    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: Math.min(AppWindow.window ? AppWindow.window.width - 40 : 640, 640)
    height: Math.min(AppWindow.window ? AppWindow.window.height - 80 : 600, 600)

    contentItem: ColumnLayout {
        spacing: Theme.spacing
        Label {
            text: qsTr("Parameters of loaded set differ from parameters on the system.")
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Flickable {
            clip: true
            contentHeight: tables.implicitHeight
            Layout.fillWidth: true
            Layout.fillHeight: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: tables
                width: parent.width
                spacing: Theme.spacing
                Repeater {
                    model: dialog.categories
                    ColumnLayout {
                        id: categoryBlock
                        readonly property string category: modelData
                        Layout.fillWidth: true
                        CheckBox {
                            objectName: "applyCategory_" + categoryBlock.category.replace(" ", "")
                            text: dialog.categoryText(categoryBlock.category)
                            checked: dialog.checked[categoryBlock.category] === true
                            onToggled: {
                                var c = dialog.checked
                                c[categoryBlock.category] = checked
                                dialog.checked = c
                            }
                        }
                        GridLayout {
                            columns: 3
                            columnSpacing: Theme.margin
                            Layout.leftMargin: Theme.margin
                            Label { text: qsTr("Parameter"); font.bold: true; Layout.fillWidth: true }
                            Label { text: qsTr("System"); font.bold: true; Layout.preferredWidth: 110 }
                            Label { text: qsTr("Set"); font.bold: true; Layout.preferredWidth: 110 }
                            Repeater {
                                model: dialog.entries[categoryBlock.category] ? dialog.entries[categoryBlock.category].length * 3 : 0
                                Label {
                                    readonly property var pair: dialog.entries[categoryBlock.category][Math.floor(index / 3)]
                                    text: index % 3 === 0 ? dialog.parameterName(pair.item) + " (" + pair.page.title + ")"
                                                          : index % 3 === 1 ? pair.item.initialText : pair.item.displayText
                                    elide: Text.ElideRight
                                    Layout.fillWidth: index % 3 === 0
                                    Layout.preferredWidth: index % 3 === 0 ? -1 : 110
                                }
                            }
                        }
                    }
                }
            }
        }
        Label {
            text: qsTr("View:\tView and inspect differences\nReset:\tReset set to system parameters\nApply:\tApply set parameters to system")
            color: Theme.muted
            Layout.fillWidth: true
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "applyView"
            text: qsTr("View")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "applyReset"
            text: qsTr("Reset")
            flat: true
            onClicked: {
                dialog.resetChosen(dialog.selectedPairs())
                dialog.close()
            }
        }
        Button {
            objectName: "applyApply"
            text: qsTr("Apply")
            highlighted: true
            onClicked: {
                dialog.applyChosen(dialog.selectedPairs())
                dialog.close()
            }
        }
    }
}
