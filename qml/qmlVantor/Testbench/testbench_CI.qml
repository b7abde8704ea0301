import QtQuick 2.15

// End-of-line check of a new car interface board.
TestbenchRun {
    board: "CI"
    boardName: qsTr("Car interface board")
    lowCostOption: false
}
