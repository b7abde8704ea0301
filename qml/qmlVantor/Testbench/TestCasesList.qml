import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qmlVantor"

// The cases of the run in their order, their states live.
ListView {
    id: list
    objectName: "testCasesList"

    model: testBench.cases
    spacing: 4
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    delegate: TestCase {
        objectName: "testCase_" + index
        width: list.width
        testCase: modelData
    }
}
