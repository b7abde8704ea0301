import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// A CPU's clock, which stamps the system's event log; technicians set it to
// this PC's time. A row of the module information above it: the dialog gives
// it the information's label column (`labelWidth`, `labelFont`).
RowLayout {
    id: cpuInfo

    property var device: null
    readonly property int nodeID: device ? device.nodeID : 0
    property real labelWidth: ownLabelWidth
    property font labelFont: timeLabel.font
    readonly property real ownLabelWidth: metrics.widest

    spacing: Theme.margin

    ModuleEntry { id: systemTime; node: cpuInfo.nodeID; name: "cpu.systemTime"; pollMs: 1000; active: cpuInfo.visible }
    LabelWidth { id: metrics; font: cpuInfo.labelFont; texts: [timeLabel.text] }

    Label { id: timeLabel; text: qsTr("System Time:"); color: Theme.muted; Layout.preferredWidth: cpuInfo.labelWidth }
    Label {
        objectName: "cpuSystemTime"
        text: systemTime.value > 0 ? Scripts.timeText(systemTime.value) : "-"
        font.family: fixedFont.family
        Layout.fillWidth: true
    }
    Button {
        objectName: "setCurrentTimeButton"
        visible: vantor.userRole >= UserRoles.ROLE_TECHNICIAN
        text: qsTr("Set current time")
        onClicked: {
            systemTime.write(Math.floor(Date.now() / 1000))
            systemTime.read()
        }
    }
}
