import QtQuick 2.15
import QtQuick.Controls 2.15
import DeviceTypeEnum 1.0

ApplicationWindow {
    id: window
    visible: true
    width: 1280
    height: 800
    title: vocabulary.branding + " " + vocabulary.appName

    // Any instance of the shared vocabulary carries the build's branding.
    DeviceType { id: vocabulary }
}
