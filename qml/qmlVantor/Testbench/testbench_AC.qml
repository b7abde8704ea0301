import QtQuick 2.15

// End-of-line check of a new accelerator board.
TestbenchRun {
    board: "AC"
    boardName: qsTr("Accelerator board")
    lowCostOption: true
}
