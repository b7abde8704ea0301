import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"
import "DbColumns.js" as DbColumns

// One value of a row, edited as text by its column's kind: times as local
// date and time, passwords hidden, everything else as it is stored.
// `value` is what the row holds; `result` is what goes back to the table
// (undefined while the text cannot be read, e.g. a malformed time).
ColumnLayout {
    id: field

    property string column
    // Object names of the inputs: the prefix and the column.
    property string namePrefix: "field_"
    // A field of a new row: an empty password field then sets no password.
    property bool newEntry: false
    property var value
    readonly property int controlType: DbColumns.controlType(column)
    readonly property alias text: input.text
    readonly property bool changed: input.text !== initialText
    readonly property var result: controlType === DbColumns.CONTROLTYPE_DATETIME
                                  ? (isNaN(DbColumns.parseTime(input.text)) ? undefined
                                                                            : DbColumns.parseTime(input.text))
                                  : input.text
    readonly property string initialText: controlType === DbColumns.CONTROLTYPE_DATETIME
                                          ? DbColumns.formatTime(value)
                                          : controlType === DbColumns.CONTROLTYPE_PASSWORD
                                            ? "" : (value === undefined || value === null ? "" : String(value))

    function reset() { input.text = initialText }

    spacing: 0
    onInitialTextChanged: reset()

    Label {
        text: field.column
        color: Theme.muted
        font.pixelSize: 12
    }
    TextField {
        id: input
        objectName: field.namePrefix + field.column
        selectByMouse: true
        echoMode: field.controlType === DbColumns.CONTROLTYPE_PASSWORD ? TextInput.Password : TextInput.Normal
        placeholderText: field.controlType === DbColumns.CONTROLTYPE_DATETIME ? "yyyy-MM-dd hh:mm:ss"
                       : field.controlType === DbColumns.CONTROLTYPE_PASSWORD && !field.newEntry ? qsTr("unchanged") : ""
        color: field.result === undefined ? Theme.error : Theme.foreground
        Layout.fillWidth: true
        Layout.preferredWidth: DbColumns.columnWidth(field.controlType)
        Component.onCompleted: field.reset()
    }
}
