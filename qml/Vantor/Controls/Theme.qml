pragma Singleton
import QtQuick 2.15

// The one palette and the sizes of every screen, for both themes. The main
// window sets `dark` from the "theme" setting.
QtObject {
    property bool dark: false
    property bool helmix: false

    readonly property color accent: helmix ? "#e76a25" : "#55bbad"
    readonly property color background: dark ? "#1a1a1a" : "#efefef"
    readonly property color primary: dark ? "#4b5150" : "#cccccc"
    readonly property color foreground: dark ? "#cccccc" : "#333333"
    readonly property color tile: dark ? "#262828" : "#ffffff"
    readonly property color tileBorder: dark ? "#3a3e3d" : "#d6d6d6"
    readonly property color muted: dark ? "#8a9190" : "#6b6b6b"
    readonly property color ok: "#4caf50"
    readonly property color warning: "#f0a030"
    readonly property color error: "crimson"
    // The page being worked on in a list of pages (the wizard's menu).
    readonly property color current: "yellowgreen"
    // A row that failed, under its text: the error colour, faint.
    readonly property color failedRow: Qt.rgba(0.86, 0.08, 0.24, dark ? 0.25 : 0.10)
    // Messages over the page: the same in both themes.
    readonly property color toastBackground: "#e6323232"
    readonly property color toastText: "#ffffff"
    // Lines of a chart beyond the accent, warning and ok colours.
    readonly property color chartBlue: "#5c8ee6"
    // The 3-D views of the HMIs: the fixed part, and the highlights of both parts.
    readonly property color modelAmbient: dark ? "#3a3e3d" : "#606664"
    readonly property color modelDiffuse: dark ? "#8a9190" : "#9aa09f"
    readonly property color modelSpecular: "#202020"
    readonly property color modelMovingSpecular: "#404040"
    // Events by severity (commons.eventSeverity): warnings, errors, emergencies.
    readonly property var severityColors: ["yellowgreen", "yellow", "crimson"]
    function severityColor(severity, normal) { return severity > 0 ? severityColors[severity - 1] : normal }

    readonly property string headingFont: "Roboto Medium"

    readonly property int margin: 16
    readonly property int spacing: 8
    readonly property int toolBarHeight: 56
    readonly property int iconSize: 24
    readonly property int headingSize: 22
    readonly property int titleSize: 28
    readonly property int tileRadius: 6
    // The basis of every value column of a label/value grid: equal bases share
    // the free width equally, so grids below each other keep their columns.
    readonly property int valueColumnWidth: 160
}
