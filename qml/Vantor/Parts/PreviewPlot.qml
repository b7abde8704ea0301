import QtQuick 2.15
import QtCharts 2.3
import Vantor.Controls 1.0
import "qrc:/"

// A small drawing of an accelerator curve: output over input, 0 to 100 %.
ChartView {
    id: plot

    property var points: []

    antialiasing: true
    legend.visible: false
    backgroundColor: "transparent"
    margins { left: 0; right: 0; top: 0; bottom: 0 }
    implicitWidth: 160
    implicitHeight: 110

    ValueAxis { id: xAxis; min: 0; max: 100; labelsVisible: false; tickCount: 3; gridLineColor: Theme.tileBorder; color: Theme.tileBorder }
    ValueAxis { id: yAxis; min: 0; max: 100; labelsVisible: false; tickCount: 3; gridLineColor: Theme.tileBorder; color: Theme.tileBorder }

    LineSeries {
        id: line
        axisX: xAxis
        axisY: yAxis
        color: Theme.accent
        width: 2
    }

    function redraw() {
        line.clear()
        for (var i = 0; i < points.length; ++i)
            line.append(i * 10, points[i])
    }

    onPointsChanged: redraw()
    Component.onCompleted: redraw()
}
