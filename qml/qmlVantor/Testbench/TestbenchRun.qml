import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import TestCaseStateEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor"

// The run of one board kind: identity, the cases live, the summary and its
// export. testbench_AC, testbench_CI and testbench_BAT show it for their board.
Item {
    id: run

    property string board: "AC"
    property string boardName: ""
    property bool lowCostOption: false
    readonly property int boardNode: socketCheck.node
    // identityState: 1 writing, 2 written and read back, 3 not confirmed
    readonly property bool passed: testBench.finished && testBench.failedCount === 0
                                   && testBench.identityState === 2 && !aborted
    readonly property bool aborted: {
        var list = testBench.cases
        for (var i = 0; i < list.length; ++i) {
            if (list[i].state === TestCaseState.STATE_ABORTED)
                return true
        }
        return false
    }

    Component.onCompleted: testBench.prepare(board, false)

    // The board in the socket, looked for again while no run is on.
    Timer {
        id: socketCheck
        property int node: testBench.boardNode()
        interval: 1000
        repeat: true
        running: !testBench.running
        onTriggered: node = testBench.boardNode()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: Theme.spacing

        RowLayout {
            spacing: Theme.margin
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Label {
                    text: run.boardName
                    font.family: Theme.headingFont
                    font.pixelSize: Theme.headingSize
                    color: Theme.foreground
                }
                Label {
                    objectName: "benchSocket"
                    text: run.boardNode > 0 ? qsTr("Board in the socket: node %1").arg(run.boardNode)
                                            : qsTr("No board in the socket")
                    color: run.boardNode > 0 ? Theme.muted : Theme.warning
                }
                Label {
                    objectName: "benchIdentity"
                    text: testBench.identityState === 1 ? qsTr("Writing the identity…")
                        : testBench.identityState === 2 ? qsTr("Identity written and read back")
                        : testBench.identityState === 3 ? qsTr("Identity not confirmed: %1").arg(testBench.identityError)
                        : ""
                    visible: text.length > 0
                    color: testBench.identityState === 3 ? Theme.error : Theme.foreground
                }
            }
            Button {
                objectName: "benchStart"
                text: testBench.finished ? qsTr("Next board") : qsTr("Start")
                highlighted: true
                enabled: !testBench.running && run.boardNode > 0
                onClicked: identityDialog.open()
            }
            Button {
                objectName: "benchAbort"
                text: qsTr("Abort")
                enabled: testBench.running
                onClicked: testBench.abort()
            }
            Button {
                objectName: "benchExport"
                text: qsTr("Export")
                enabled: testBench.finished
                onClicked: {
                    var path = testBench.exportSummary("")
                    if (path.length > 0)
                        Toasts.show(qsTr("Summary saved: %1").arg(path), 1)
                    else
                        Toasts.show(qsTr("The summary could not be saved."), 1)
                }
            }
        }

        TestCasesList {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Label {
            objectName: "benchSummary"
            visible: testBench.finished
            text: run.passed ? qsTr("Passed: all %1 cases within their limits").arg(testBench.passedCount)
                : run.aborted ? qsTr("Aborted: %1 passed, %2 failed").arg(testBench.passedCount).arg(testBench.failedCount)
                : qsTr("Failed: %1 of %2 cases").arg(testBench.failedCount).arg(testBench.cases.length)
            color: run.passed ? Theme.ok : Theme.error
            font.family: Theme.headingFont
            font.pixelSize: Theme.headingSize
            Layout.alignment: Qt.AlignHCenter
        }
    }

    BoardParameterDialog {
        id: identityDialog
        board: run.board
        lowCostOption: run.lowCostOption
        onStartRun: {
            testBench.prepare(run.board, lowCost)
            // Refused while the controller still finishes an aborted case, or
            // when the board has left the socket.
            if (!testBench.start(identity))
                Toasts.show(qsTr("The bench is not ready, please try again."), 1)
        }
    }
}
