import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/qmlVantor"
import "DbColumns.js" as DbColumns

// "New entry:" the values of a new row and "Add". The fields empty after the
// row is stored.
RowLayout {
    id: bar

    property var tableModel
    property var columns: []

    // Emitted with the row as [column, value] pairs; `stored` tells the bar to clear.
    signal add(var parameters)

    function stored() { fields.reset() }

    spacing: Theme.spacing

    Label {
        text: qsTr("New entry:")
        color: Theme.foreground
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 20
    }
    RowFields {
        id: fields
        objectName: "newEntryFields"
        namePrefix: "new_"
        newEntry: true
        tableModel: bar.tableModel
        columns: bar.columns
        Layout.fillWidth: true
    }
    Button {
        objectName: "newEntryAdd"
        text: qsTr("Add")
        highlighted: true
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 8
        onClicked: {
            var parameters = fields.parameters(false)
            if (parameters.length > 0 && fields.valid())
                bar.add(parameters)
        }
    }
}
