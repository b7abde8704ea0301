import QtQuick 2.15

// The width of the widest of some label texts in a font. Grids of label and
// value rows that stand one below the other size their label columns with it,
// so their values start at one line; it is measured from the texts, never from
// the laid-out labels, so no layout waits on another.
FontMetrics {
    property var texts: []
    readonly property real widest: {
        var width = 0
        for (var i = 0; i < texts.length; ++i)
            width = Math.max(width, advanceWidth(texts[i]))
        return Math.ceil(width)
    }
}
