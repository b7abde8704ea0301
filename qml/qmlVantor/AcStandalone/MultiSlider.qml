import QtQuick 2.15
import QtQuick.Layouts 1.15
import "qrc:/"
import ".."

// The curve editor's row of sliders: one CurvePoint per inner point of a
// curve (the first and the last point are fixed). `pointMoved` carries the
// wanted value; the editor keeps it between the neighbouring points.
RowLayout {
    id: multiSlider
    objectName: "multiSlider"

    property var points: []

    signal pointMoved(int index, real value)

    spacing: 0

    Repeater {
        model: Math.max(0, multiSlider.points.length - 2)
        CurvePoint {
            index: modelData + 1
            value: multiSlider.points[modelData + 1]
            Layout.fillWidth: true
            Layout.preferredWidth: 100
            Layout.preferredHeight: 260
            onChangeRequested: multiSlider.pointMoved(modelData + 1, value)
        }
    }
}
