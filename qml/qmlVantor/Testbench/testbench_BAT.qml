import QtQuick 2.15

// End-of-line check of a new battery board.
TestbenchRun {
    board: "BAT"
    boardName: qsTr("Battery board")
    lowCostOption: false
}
