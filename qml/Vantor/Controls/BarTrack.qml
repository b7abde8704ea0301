import QtQuick 2.15

// The track of a bar, filled to `share` (0..1) in `fill`.
Rectangle {
    id: track

    property real share: 0
    property color fill: Theme.accent

    height: 10
    radius: 5
    color: Theme.primary

    Rectangle {
        width: track.width * Math.max(0, Math.min(1, track.share))
        height: track.height
        radius: track.radius
        color: track.fill
    }
}
