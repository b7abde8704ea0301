import QtQuick 2.15
import QtCharts 2.3
import Vantor.Controls 1.0
import "qrc:/"
import "."

// Percentages over the last 30 seconds, one line each; sampled four times a
// second while `running`.
ChartView {
    id: chart

    property var names: []
    property var values: []
    property bool running: false
    readonly property int seconds: 30
    readonly property var colors: [Theme.accent, Theme.chartBlue, Theme.warning, Theme.ok]
    readonly property real t0: Date.now()

    antialiasing: true
    legend.alignment: Qt.AlignBottom
    legend.labelColor: Theme.foreground
    backgroundColor: "transparent"
    margins { left: 0; right: 0; top: 0; bottom: 0 }

    ValueAxis {
        id: timeAxis
        min: -chart.seconds
        max: 0
        tickCount: 7
        labelFormat: "%d s"
        labelsColor: Theme.muted
        gridLineColor: Theme.tileBorder
        color: Theme.tileBorder
    }
    ValueAxis {
        id: percentAxis
        min: 0
        max: 100
        tickCount: 5
        labelFormat: "%d %"
        labelsColor: Theme.muted
        gridLineColor: Theme.tileBorder
        color: Theme.tileBorder
    }

    // Samples as [time in s, value, value, ...], oldest first.
    property var history: []

    function sample() {
        var now = (Date.now() - t0) / 1000
        var row = [now]
        for (var v = 0; v < names.length; ++v)
            row.push(Number(values[v]) || 0)
        history.push(row)
        while (history.length > 0 && history[0][0] < now - seconds)
            history.shift()
        // Drawn against "seconds ago", so the axis reads -30 s to 0 s.
        for (var i = 0; i < count; ++i) {
            var s = series(i)
            s.clear()
            for (var k = 0; k < history.length; ++k)
                s.append(history[k][0] - now, history[k][i + 1])
        }
    }

    Component.onCompleted: {
        for (var i = 0; i < names.length; ++i) {
            var s = createSeries(ChartView.SeriesTypeLine, names[i], timeAxis, percentAxis)
            s.color = colors[i % colors.length]
            s.width = 2
        }
    }

    Timer {
        interval: 250
        repeat: true
        running: chart.running && chart.visible
        onTriggered: chart.sample()
    }
}
