import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor"

// "Sort: " by one column, ascending or descending; "none" keeps the table's order.
RowLayout {
    id: bar

    property var columns: []
    readonly property string column: columnBox.currentIndex > 0 ? columns[columnBox.currentIndex - 1] : ""
    property bool ascending: true

    signal sortChanged(string column, bool ascending)

    // No order, without applying (a new table).
    function reset() {
        columnBox.currentIndex = 0
        ascending = true
    }

    spacing: Theme.spacing

    Label {
        text: qsTr("Sort: ")
        color: Theme.foreground
    }
    ComboBox {
        id: columnBox
        objectName: "sortColumn"
        model: [qsTr("none")].concat(bar.columns)
        Layout.preferredWidth: 180
        onActivated: bar.sortChanged(bar.column, bar.ascending)
    }
    ToolButton {
        objectName: "sortDirection"
        enabled: bar.column.length > 0
        text: bar.ascending ? qsTr("ascending") : qsTr("descending")
        contentItem: Row {
            spacing: 4
            opacity: parent.enabled ? 1 : 0.4
            FontIcon {
                icon: bar.ascending ? IconMap.sortAscending : IconMap.sortDescending
                color: Theme.foreground
                size: 20
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                text: bar.ascending ? qsTr("ascending") : qsTr("descending")
                color: Theme.foreground
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        onClicked: {
            bar.ascending = !bar.ascending
            bar.sortChanged(bar.column, bar.ascending)
        }
    }
}
