import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import TestCaseStateEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor"

// One test case of the run: its state in words, what was measured and the
// limits it had to meet.
Rectangle {
    id: row

    property var testCase: ({})
    readonly property int state: testCase.state !== undefined ? testCase.state : TestCaseState.STATE_PENDING

    function stateText(s) {
        switch (s) {
        case TestCaseState.STATE_ACTIVE: return qsTr("Running")
        case TestCaseState.STATE_FAILED: return qsTr("Failed")
        case TestCaseState.STATE_ABORTED: return qsTr("Aborted")
        case TestCaseState.STATE_PASSED: return qsTr("Passed")
        case TestCaseState.STATE_SKIPPED: return qsTr("Skipped")
        }
        return qsTr("Pending")
    }
    function stateColour(s) {
        switch (s) {
        case TestCaseState.STATE_FAILED: return Theme.error
        case TestCaseState.STATE_ABORTED: return Theme.warning
        case TestCaseState.STATE_PASSED: return Theme.ok
        case TestCaseState.STATE_ACTIVE: return Theme.accent
        }
        return Theme.muted
    }
    function stateGlyph(s) {
        switch (s) {
        case TestCaseState.STATE_ACTIVE: return IconMap.timerSand
        case TestCaseState.STATE_FAILED: return IconMap.closeCircle
        case TestCaseState.STATE_ABORTED: return IconMap.alertCircle
        case TestCaseState.STATE_PASSED: return IconMap.checkCircle
        case TestCaseState.STATE_SKIPPED: return IconMap.minus
        }
        return IconMap.informationOutline
    }
    function withUnit(value) {
        return testCase.unit ? value + " " + testCase.unit : String(value)
    }

    implicitHeight: 48
    color: state === TestCaseState.STATE_FAILED ? Theme.failedRow : Theme.tile
    border.color: Theme.tileBorder
    radius: Theme.tileRadius

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        spacing: Theme.margin

        FontIcon {
            icon: row.stateGlyph(row.state)
            color: row.stateColour(row.state)
            size: 26
        }
        Label {
            text: row.testCase.name || ""
            color: Theme.foreground
            font.pixelSize: 15
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
        Label {
            objectName: "caseMeasured"
            text: row.testCase.hasValue ? qsTr("measured %1").arg(row.withUnit(row.testCase.value))
                                        : (row.testCase.error || "")
            color: row.state === TestCaseState.STATE_FAILED ? Theme.error : Theme.foreground
            font.bold: row.state === TestCaseState.STATE_FAILED
            elide: Text.ElideRight
            Layout.preferredWidth: 240
        }
        Label {
            objectName: "caseLimits"
            text: row.testCase.min === row.testCase.max ? qsTr("must be %1").arg(row.withUnit(row.testCase.min))
                                                        : qsTr("%1 to %2").arg(row.testCase.min)
                                                                          .arg(row.withUnit(row.testCase.max))
            color: Theme.muted
            Layout.preferredWidth: 170
        }
        Label {
            objectName: "caseState"
            text: row.stateText(row.state)
            color: row.stateColour(row.state)
            font.bold: true
            horizontalAlignment: Text.AlignRight
            Layout.preferredWidth: 80
        }
    }
}
