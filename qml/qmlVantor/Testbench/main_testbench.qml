import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor"

// The production test bench: choose the kind of board, then run its check.
// The last choice is kept ("testbench/selection").
Item {
    id: bench
    objectName: "testbenchPage"

    readonly property bool allowed: vantor.loggedIn && vantor.userRole >= UserRoles.ROLE_TECHNICIAN
    property string board: ""
    readonly property var boards: [
        { key: "AC", name: qsTr("Accelerator"), glyph: IconMap.speedometer },
        { key: "CI", name: qsTr("Car interface"), glyph: IconMap.car },
        { key: "BAT", name: qsTr("Battery"), glyph: IconMap.carBattery }
    ]

    function choose(key) {
        board = key
        commons.setSetting("testbench/selection", key)
    }

    Component.onCompleted: {
        var last = commons.getSetting("testbench/selection")
        if (last === "AC" || last === "CI" || last === "BAT")
            board = last
    }

    MessagePage {
        anchors.fill: parent
        visible: !bench.allowed
        icon: IconMap.lock
        title: qsTr("Technicians only")
        text: qsTr("The test bench is open to technicians and experts.")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: bench.allowed

        TabBar {
            id: tabs
            objectName: "benchBoards"
            enabled: !testBench.running
            currentIndex: bench.boards.map(function (b) { return b.key }).indexOf(bench.board)
            Layout.fillWidth: true
            Repeater {
                model: bench.boards
                TabButton {
                    objectName: "benchBoard_" + modelData.key
                    text: modelData.name
                    font.capitalization: Font.MixedCase
                    onClicked: bench.choose(modelData.key)
                }
            }
        }

        Label {
            visible: bench.board === ""
            text: qsTr("Choose the kind of board in the socket.")
            color: Theme.muted
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 3 * Theme.margin
        }

        PageLoader {
            objectName: "benchRun"
            page: bench.allowed && bench.board !== "" ? "qrc:/qmlVantor/Testbench/testbench_" + bench.board + ".qml" : ""
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
