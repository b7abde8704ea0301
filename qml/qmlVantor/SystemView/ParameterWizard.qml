import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import ToastDurationEnum 1.0
import Vantor.Controllers 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/Scripts.js" as Scripts
import ".."

// Parametrisation of a system, one page per system function present: the
// parameters of a page are loaded from all its modules, compared with the
// chosen configuration set, and saved to the modules, the database and the
// server. In stand-alone mode (no CPU) there are no sets and no database.
Item {
    id: wizard
    objectName: "parameterWizard"

    property bool standaloneMode: false
    property bool hideMenuForSinglePage: standaloneMode
    property int userID: vantor.iduser
    property string setID: ""
    property string setName: ""
    readonly property bool setChosen: setID.length > 0
    property var shownPages: []
    property int currentIndex: 0
    readonly property var currentPage: shownPages.length > 0 ? shownPages[Math.min(currentIndex, shownPages.length - 1)] : null

    signal finished()

    function pageOf(systemFunction) {
        var pages = systemWizard.pages
        for (var i = 0; i < pages.length; ++i)
            if (pages[i].systemFunction === systemFunction && pages[i].index > 0 && pages[i].index < 100)
                return pages[i]
        return null
    }

    // The pages whose function has modules, in index order; the current one stays current.
    function updateShownPages() {
        var previous = currentPage
        var list = systemWizard.pages.filter(function (p) {
            return p.present && !(wizard.standaloneMode && (p.index === 0 || p.index === 100))
        })
        list.sort(function (a, b) { return a.index - b.index })
        shownPages = list
        var at = list.indexOf(previous)
        if (at < 0) {
            at = 0
            if (standaloneMode)
                for (var i = 0; i < list.length; ++i)
                    if (list[i].nodes.length > 0) { at = i; break }
        }
        showPage(at)
    }

    function showPage(i) {
        currentIndex = Math.max(0, Math.min(i, shownPages.length - 1))
        for (var k = 0; k < shownPages.length; ++k)
            shownPages[k].isActive = k === currentIndex
        var hidden = systemWizard.pages.filter(function (p) { return shownPages.indexOf(p) < 0 })
        for (var h = 0; h < hidden.length; ++h)
            hidden[h].isActive = false
        if (currentPage)
            enumerate(currentPage)
    }

    // Modules behind a gateway list their own modules when their page is entered.
    function enumerate(page) {
        for (var i = 0; i < page.nodes.length; ++i)
            if (page.nodes[i].isBehindGateway)
                canOpen.enumerateGatewayDevice(page.nodes[i])
    }

    function registerParameter(systemFunction, item) {
        var page = pageOf(systemFunction)
        if (!page)
            return
        for (var i = 0; i < page.params.length; ++i)
            if (page.params[i].item === item)
                return
        var params = page.params
        params.push({ item: item, paramID: item.paramID })
        page.params = params
        item.valueModified.connect(page.updateSummary)
        page.updateSummary()
        loadParameter(page, item)
    }

    function unregisterParameter(item) {
        var pages = systemWizard.pages
        for (var i = 0; i < pages.length; ++i) {
            if (!pages[i].params.some(function (p) { return p.item === item }))
                continue
            item.valueModified.disconnect(pages[i].updateSummary)
            pages[i].params = pages[i].params.filter(function (p) { return p.item !== item })
            pages[i].updateSummary()
        }
        session.forget(item)
    }

    // The modules a field stands for: the page's, or those of the field's own device type.
    function nodesOf(page, item) {
        return item.deviceType ? page.nodes.filter(function (d) { return d.deviceType === item.deviceType }) : page.nodes
    }
    // The device type a field is kept under in a set.
    function deviceTypeOf(page, item) { return item.deviceType ? item.deviceType : page.firstDeviceType }

    // The session reads the parameter from the page's modules and hands the field their value.
    function loadParameter(page, item) {
        session.load(item, nodesOf(page, item))
    }

    function loadPage(page) {
        for (var i = 0; i < page.params.length; ++i)
            loadParameter(page, page.params[i].item)
    }

    // Writes changed (or disputed) parameters to every module of their page,
    // stores them in the set, saves the modules' parameters and syncs upward.
    function saveParameters(pairs) {
        var written = {}
        var reread = []
        for (var i = 0; i < pairs.length; ++i) {
            var page = pairs[i].page
            var item = pairs[i].item
            if (!(item.hasChanged || item.hasError) || item.entry.length === 0 || item.value === undefined || !item.inputValid)
                continue
            var targets = session.write(item, nodesOf(page, item))
            for (var n = 0; n < targets.length; ++n)
                written[targets[n]] = true
            reread.push(pairs[i])
        }
        var saved = 0
        for (var k = 0; k < pairs.length; ++k) {
            var it = pairs[k].item
            if (!(it.hasChanged || it.hasError || it.isDiscarded) || it.value === undefined || !it.inputValid)
                continue
            if (!standaloneMode && setChosen)
                vantor.saveConfigParameter(setID, it.paramID, deviceTypeOf(pairs[k].page, it), String(it.value))
            it.onSaved()
            ++saved
        }
        if (saved === 0)
            return
        var nodes = Object.keys(written).map(Number)
        AppWindow.window.saveParameters(nodes, qsTr("Saved parameters to modules"))
        if (!standaloneMode) {
            parametersettingmodel.refreshChain()
            vantor.requestSyncAllUp(userID)
        }
        // Read back what the modules now hold.
        for (var r = 0; r < reread.length; ++r)
            loadParameter(reread[r].page, reread[r].item)
    }

    function pairsOf(page) {
        return page.params.map(function (p) { return { page: page, item: p.item } })
    }

    function savePage(systemFunction) {
        var page = pageOf(systemFunction)
        if (page)
            saveParameters(pairsOf(page))
    }

    // The set's rows replace the fields' values where device type and parameter
    // match; what differs from the system is offered in the apply dialog.
    function loadSet(id, name) {
        setID = id
        setName = name
        if (id.length === 0)
            return
        var rows = parametersettingmodel.getJsonValues("idconfigurationset", id)
        var differing = {}
        var pages = systemWizard.pages
        for (var r = 0; r < rows.length; ++r) {
            if (Number(rows[r].idstate) !== 1)
                continue
            var key = Scripts.settingKeyInSet(String(rows[r].idparametersetting), id)
            for (var i = 0; i < pages.length; ++i) {
                var page = pages[i]
                for (var k = 0; k < page.params.length; ++k) {
                    var item = page.params[k].item
                    if (nodesOf(page, item).length === 0 || item.paramID !== Number(rows[r].idparameter)
                            || key !== Scripts.settingKeyInSet(Scripts.settingKey(id, deviceTypeOf(page, item), item.paramID), id))
                        continue
                    var v = Number(rows[r].value)
                    if (isNaN(v))
                        continue
                    item.setValue(v)
                    if (item.hasChanged)
                        collect(differing, page, item)
                }
            }
        }
        if (Object.keys(differing).length > 0)
            applyDialog.openFor(differing, false)
    }

    function collect(byCategory, page, item) {
        if (!byCategory[page.category])
            byCategory[page.category] = []
        byCategory[page.category].push({ page: page, item: item })
    }

    // "Close": changes go through the apply dialog first.
    function close() {
        var changed = {}
        var pages = systemWizard.pages
        for (var i = 0; i < pages.length; ++i)
            for (var k = 0; k < pages[i].params.length; ++k)
                if (pages[i].params[k].item.hasChanged)
                    collect(changed, pages[i], pages[i].params[k].item)
        if (Object.keys(changed).length > 0)
            applyDialog.openFor(changed, true)
        else
            finished()
    }

    function resetToSystem(categories) {
        var pages = systemWizard.pages
        for (var i = 0; i < pages.length; ++i)
            for (var k = 0; k < pages[i].params.length; ++k)
                pages[i].params[k].item.discard()
        saveParameters(categories)
    }

    onFinished: {
        var stack = AppWindow.window
        if (stack && stack.popPage)
            stack.popPage()
    }
    // A page follows its modules: it comes and goes with them and reloads its
    // parameters when they change or become ready (after their enumeration).
    function follow(page) {
        page.presentChanged.connect(updateShownPages)
        page.nodesChanged.connect(function () { wizard.loadPage(page) })
        page.readyCountChanged.connect(function () { wizard.loadPage(page) })
    }

    onStandaloneModeChanged: updateShownPages()
    Component.onCompleted: {
        systemWizard.wizard = wizard
        for (var i = 0; i < systemWizard.pages.length; ++i)
            follow(systemWizard.pages[i])
        updateShownPages()
        // All modules are listed at once, so the pages not yet visited can be read as well.
        for (var k = 0; k < shownPages.length; ++k)
            enumerate(shownPages[k])
    }

    ParameterSession {
        id: session
        network: canOpen
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // Side menu: categories and pages with their marks.
        Pane {
            objectName: "wizardMenu"
            visible: (wizard.standaloneMode || wizard.setChosen)
                     && !(wizard.hideMenuForSinglePage && wizard.shownPages.filter(function (p) { return p.nodes.length > 0 }).length <= 1)
            Layout.fillHeight: true
            Layout.preferredWidth: 240
            padding: 0
            ListView {
                anchors.fill: parent
                model: wizard.shownPages
                clip: true
                delegate: Column {
                    width: ListView.view.width
                    readonly property bool firstOfCategory: modelData.category !== "none"
                        && (index === 0 || wizard.shownPages[index - 1].category !== modelData.category)
                    Label {
                        visible: parent.firstOfCategory
                        text: modelData.category === "HMI Specific" ? qsTr("HMI Specific") : qsTr("Car Specific")
                        color: Theme.muted
                        font.bold: true
                        leftPadding: Theme.margin
                        topPadding: Theme.spacing
                    }
                    ItemDelegate {
                        objectName: "wizardMenu_" + modelData.index
                        width: parent.width
                        enabled: wizard.standaloneMode || wizard.setChosen
                        contentItem: RowLayout {
                            spacing: Theme.spacing
                            Rectangle {
                                width: 10; height: 10; radius: 5
                                color: modelData.isActive ? Theme.current : modelData.parametersHaveError ? Theme.error
                                     : modelData.parametersHaveChanged ? Theme.accent : "transparent"
                                border.color: Theme.muted
                            }
                            Label {
                                text: modelData.title
                                font.bold: modelData.isActive
                                elide: Text.ElideRight
                                Layout.fillWidth: true
                            }
                        }
                        onClicked: wizard.showPage(index)
                    }
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                SystemWizard {
                    id: systemWizard
                }
            }

            Label {
                objectName: "wizardSaveReason"
                visible: wizard.currentPage !== null && wizard.currentPage.params.length > 0
                         && wizard.currentPage.parametersWaiting
                text: qsTr("Waiting for the values of the modules...")
                color: Theme.muted
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.leftMargin: Theme.margin
                Layout.rightMargin: Theme.margin
                Layout.topMargin: Theme.spacing
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.margin
                spacing: Theme.spacing
                visible: !wizard.standaloneMode
                Button {
                    objectName: "wizardBack"
                    text: qsTr("Back")
                    flat: true
                    enabled: wizard.currentIndex > 0 && wizard.currentPage !== null && wizard.currentPage.allowExitPage
                    onClicked: wizard.showPage(wizard.currentIndex - 1)
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "wizardSavePage"
                    text: qsTr("Save")
                    visible: wizard.currentPage !== null && wizard.currentPage.params.length > 0
                    enabled: wizard.currentPage !== null && wizard.currentPage.parametersToSave
                    onClicked: wizard.saveParameters(wizard.pairsOf(wizard.currentPage))
                }
                Button {
                    objectName: "wizardClose"
                    text: qsTr("Close")
                    flat: true
                    onClicked: wizard.close()
                }
                Button {
                    objectName: "wizardNext"
                    text: qsTr("Next")
                    highlighted: true
                    enabled: wizard.currentIndex < wizard.shownPages.length - 1 && wizard.currentPage !== null
                             && wizard.currentPage.allowExitPage
                    onClicked: wizard.showPage(wizard.currentIndex + 1)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: Theme.margin
                visible: wizard.standaloneMode
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "wizardSaveStandalone"
                    text: qsTr("Save")
                    highlighted: true
                    visible: wizard.currentPage !== null && wizard.currentPage.params.length > 0
                    enabled: wizard.currentPage !== null && wizard.currentPage.parametersToSave
                    onClicked: wizard.saveParameters(wizard.pairsOf(wizard.currentPage))
                }
            }
        }
    }

    ApplyParametersDialog {
        id: applyDialog
        setName: wizard.setName
        onApplyChosen: function (pairs) { wizard.saveParameters(pairs) }
        onResetChosen: function (pairs) { wizard.resetToSystem(pairs) }
        onClosed: if (closeWizardAfter) wizard.finished()
    }

    // While the modules behind a gateway are listed.
    Dialog {
        id: loadingDialog
        objectName: "wizardLoadingDialog"
        readonly property real progress: wizard.currentPage ? wizard.currentPage.enumerationProgress : 1
        title: qsTr("Loading...")
        width: 320
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: Overlay.overlay
        visible: wizard.visible && progress < 1
        contentItem: ColumnLayout {
            Label { text: qsTr("%1 %").arg(Scripts.percent(loadingDialog.progress, true)) }
            ProgressBar { value: loadingDialog.progress; Layout.fillWidth: true }
        }
    }
}
