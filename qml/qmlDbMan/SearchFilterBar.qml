import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor"

// "Filter: " a column and the text its values must contain. The text is taken
// literally; it applies when typing pauses or on Enter.
RowLayout {
    id: bar

    property var columns: []
    readonly property string column: columnBox.currentIndex >= 0 ? columns[columnBox.currentIndex] : ""
    readonly property alias needle: needleField.text

    // The column and text now in force (the column's previous text is dropped).
    signal filterChanged(string column, string needle)

    function apply() {
        pause.stop()
        bar.filterChanged(bar.column, needleField.text)
    }
    // Empty and on the first column, without applying (a new table).
    function reset() {
        pause.stop()
        needleField.text = ""
        columnBox.currentIndex = 0
    }
    function clear() {
        needleField.text = ""
        apply()
    }

    spacing: Theme.spacing

    Label {
        text: qsTr("Filter: ")
        color: Theme.foreground
    }
    ComboBox {
        id: columnBox
        objectName: "filterColumn"
        model: bar.columns
        Layout.preferredWidth: 180
        onActivated: if (needleField.text.length > 0) bar.apply()
    }
    TextField {
        id: needleField
        objectName: "filterText"
        selectByMouse: true
        placeholderText: qsTr("contains…")
        Layout.fillWidth: true
        onTextEdited: pause.restart()
        onAccepted: bar.apply()
    }
    ToolButton {
        objectName: "filterClear"
        enabled: needleField.text.length > 0
        contentItem: FontIcon { icon: IconMap.close; color: Theme.foreground; size: 20; opacity: parent.enabled ? 1 : 0.4 }
        onClicked: bar.clear()
    }
    Timer {
        id: pause
        interval: 400
        onTriggered: bar.apply()
    }
}
