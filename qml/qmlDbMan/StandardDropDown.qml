import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"

// A foreign key chosen by the related row's name: the entries come from the
// table model's relation list for `column`. `value` is the id the row holds;
// `result` the chosen id (undefined while nothing is chosen).
ColumnLayout {
    id: dropDown

    property var tableModel
    property string column
    // Object names of the inputs: the prefix and the column.
    property string namePrefix: "field_"
    property var value
    readonly property var entries: tableModel ? tableModel.getRelationModelComboBox(column) : []
    readonly property var result: box.currentIndex >= 0 && box.currentIndex < entries.length
                                  ? entries[box.currentIndex].id : undefined
    readonly property bool changed: result !== undefined && String(result) !== String(value)

    function indexOfValue(id) {
        for (var i = 0; i < entries.length; ++i) {
            if (String(entries[i].id) === String(id))
                return i
        }
        return -1
    }
    function reset() { box.currentIndex = indexOfValue(value) }

    spacing: 0
    onValueChanged: reset()
    onEntriesChanged: reset()

    Label {
        text: dropDown.column
        color: Theme.muted
        font.pixelSize: 12
    }
    ComboBox {
        id: box
        objectName: dropDown.namePrefix + dropDown.column
        model: dropDown.entries
        textRole: "displayText"
        Layout.fillWidth: true
        Layout.preferredWidth: 150
        Component.onCompleted: dropDown.reset()
    }
}
