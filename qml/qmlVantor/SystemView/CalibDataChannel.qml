import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// One raw sensor channel of an HMI axis (0 to 30000 is a full turn), polled while shown.
RowLayout {
    id: channel

    property int node: 0
    property string entry: ""
    property string label
    property bool active: false

    spacing: Theme.spacing

    ModuleEntry { id: raw; node: channel.node; name: channel.entry; pollMs: 100; active: channel.active }

    Label {
        text: channel.label
        Layout.preferredWidth: 120
    }
    RangeView {
        from: 0
        to: 30000
        value: raw.value
        seenMin: raw.minValue
        seenMax: raw.maxValue
        Layout.fillWidth: true
    }
    Label {
        objectName: "rawValue_" + channel.node + "_" + raw.index.toString(16)
        text: Math.round(raw.value)
        horizontalAlignment: Text.AlignRight
        Layout.preferredWidth: 60
    }
}
