import QtQuick 2.15
import "."

// Loads a page by its file name. A page the program does not carry yet shows
// the loading tile instead of an error; an empty name shows nothing.
// `properties` go to the loaded page.
Loader {
    id: loader

    property url page
    property var properties: ({})
    property bool pagePresent: false

    function reload() {
        // Both ways of loading are cleared first: a page that comes back after
        // the loading tile must load anew.
        sourceComponent = undefined
        source = ""
        pagePresent = page.toString().length > 0 && pageCatalogue.contains(page)
        if (page.toString().length === 0)
            return
        if (pagePresent)
            setSource(page, properties)
        else
            sourceComponent = placeholder
    }

    onPageChanged: reload()
    onPropertiesChanged: if (pagePresent) reload()
    Component.onCompleted: reload()

    Component {
        id: placeholder
        Item {
            TileLoading {
                anchors.centerIn: parent
                device: loader.properties.device !== undefined ? loader.properties.device : null
            }
        }
    }
}
