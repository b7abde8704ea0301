import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Vantor.Controls 1.0
import "qrc:/"
import ".."

// One editable point of a curve: "+", a vertical slider, "-" and the value;
// holding a button repeats it. `changeRequested` carries the wanted value,
// the editor clamps it.
ColumnLayout {
    id: point

    property int index: 1
    property real value: 0

    signal changeRequested(real value)

    spacing: 2

    Button {
        objectName: "plus" + point.index
        text: "+"
        autoRepeat: true
        autoRepeatDelay: 400
        autoRepeatInterval: 80
        implicitWidth: 44
        Layout.alignment: Qt.AlignHCenter
        onClicked: point.changeRequested(point.value + 1)
    }
    Slider {
        objectName: "slider" + point.index
        orientation: Qt.Vertical
        from: 0
        to: 100
        stepSize: 1
        value: point.value
        Layout.alignment: Qt.AlignHCenter
        Layout.fillHeight: true
        Layout.minimumHeight: 120
        onMoved: point.changeRequested(value)
    }
    Button {
        objectName: "minus" + point.index
        text: "-"
        autoRepeat: true
        autoRepeatDelay: 400
        autoRepeatInterval: 80
        implicitWidth: 44
        Layout.alignment: Qt.AlignHCenter
        onClicked: point.changeRequested(point.value - 1)
    }
    Label {
        objectName: "value" + point.index
        text: Math.round(point.value) + " %"
        font.family: fixedFont.family
        Layout.alignment: Qt.AlignHCenter
    }
    Label {
        text: qsTr("at %1 %").arg(point.index * 10)
        color: Theme.muted
        font.pixelSize: 11
        Layout.alignment: Qt.AlignHCenter
    }
}
