import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// The parameters of a page from a table: name, dictionary entry (by its
// catalogue name; none for a value kept with the set only), unit, limits and
// set id of each.
ColumnLayout {
    id: ranges

    property var wizard: null
    property int systemFunction: 0
    property var parameters: []

    spacing: Theme.spacing

    Repeater {
        model: ranges.parameters
        EditableParameter {
            wizard: ranges.wizard
            systemFunction: ranges.systemFunction
            name: modelData.name
            unit: modelData.unit
            paramID: modelData.paramID
            entry: modelData.entry
            from: modelData.from
            to: modelData.to
            decimals: modelData.decimals || 0
            Layout.fillWidth: true
        }
    }
}
