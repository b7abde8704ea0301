import QtQuick 2.15
import QtQuick.Controls 2.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"
import "DbColumns.js" as DbColumns

// The values of one row as fields: a drop-down for a column that names a row
// of another table, a text field for any other. `parameters` hands them over
// as the table model takes them ([column, value] pairs); passwords go as
// their hash, never as typed.
Flow {
    id: fields

    property var tableModel
    property var columns: []
    property var row: ({})
    property string namePrefix: "field_"
    property bool newEntry: false

    function reset() {
        for (var i = 0; i < repeater.count; ++i)
            repeater.itemAt(i).item.reset()
    }

    // Changed values only (an edit), or every value given (a new entry).
    function parameters(changedOnly) {
        var list = []
        for (var i = 0; i < repeater.count; ++i) {
            var field = repeater.itemAt(i).item
            if (field.result === undefined || (changedOnly ? !field.changed : String(field.result) === ""))
                continue
            var value = field.result
            if (field.controlType === DbColumns.CONTROLTYPE_PASSWORD)
                value = securityMan.generateHash(value)
            list.push([field.column, value])
        }
        return list
    }
    // False while a field holds text that cannot be stored (a malformed time).
    function valid() {
        for (var i = 0; i < repeater.count; ++i) {
            if (repeater.itemAt(i).item.result === undefined && repeater.itemAt(i).item.text !== undefined
                    && repeater.itemAt(i).item.text.length > 0)
                return false
        }
        return true
    }

    spacing: Theme.spacing

    Repeater {
        id: repeater
        model: fields.columns
        Loader {
            id: slot
            readonly property string column: modelData
            sourceComponent: fields.tableModel && fields.tableModel.isRelationModel(column) ? dropDown : textField

            Component {
                id: textField
                StandardField {
                    column: slot.column
                    namePrefix: fields.namePrefix
                    newEntry: fields.newEntry
                    value: fields.row[slot.column]
                }
            }
            Component {
                id: dropDown
                StandardDropDown {
                    tableModel: fields.tableModel
                    column: slot.column
                    namePrefix: fields.namePrefix
                    value: fields.row[slot.column]
                }
            }
        }
    }
}
