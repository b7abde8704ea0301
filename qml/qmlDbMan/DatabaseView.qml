import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UserRoleEnum 1.0
import DbTablesEnum 1.0
import Vantor.Controls 1.0
import "qrc:/"
import "qrc:/qmlVantor"
import "DbColumns.js" as DbColumns

// The database browser for experts: every table with a model, page by page,
// with a filter, a sort order, new entries and editing through the table
// models. The models are the program's own, shared with the other screens:
// the filter and order set here are taken back when the page leaves.
Item {
    id: view
    objectName: "databaseView"

    readonly property bool allowed: vantor.loggedIn && vantor.userRole >= UserRoles.ROLE_EXPERT
    property var tableModel: null
    property string tableName: ""
    property var readColumns: []
    property var tableColumns: []
    property string keyColumn: ""
    readonly property bool isUserTable: tableName === "user"
    readonly property int rowWidth: {
        var width = 0
        for (var i = 0; i < readColumns.length; ++i)
            width += DbColumns.columnWidth(DbColumns.controlType(readColumns[i]))
        return width
    }
    // What this page set on the shared model.
    property string searchColumn: ""
    property bool sorted: false

    readonly property var tables: [
        { value: DbTables.DbUser, name: "user" },
        { value: DbTables.DbDeviceLog, name: "logentry" },
        { value: DbTables.DbRole, name: "role" },
        { value: DbTables.DbUserassign, name: "userassign" },
        { value: DbTables.DbSystem, name: "system" },
        { value: DbTables.DbSystemUser, name: "systemuser" },
        { value: DbTables.DbSystemModule, name: "systemmodule" },
        { value: DbTables.DbModule, name: "module" },
        { value: DbTables.DbModuleCategory, name: "modulecategory" },
        { value: DbTables.DbModulePcb, name: "modulepcb" },
        { value: DbTables.DbPcb, name: "pcb" },
        { value: DbTables.DbConfigurationset, name: "configurationset" },
        { value: DbTables.DbParameterSetting, name: "parametersetting" },
        { value: DbTables.DbUserLog, name: "log" },
        { value: DbTables.DbBranch, name: "branch" },
        { value: DbTables.DbBranchUser, name: "branchuser" },
        { value: DbTables.DbLastSync, name: "lastsync" }
    ]

    function release() {
        if (!tableModel)
            return
        if (searchColumn.length > 0)
            tableModel.searchByColumn(searchColumn, "")
        if (sorted)
            tableModel.clearSort()
        if (searchColumn.length > 0 || sorted)
            tableModel.refreshChain()
        searchColumn = ""
        sorted = false
    }

    function openTable(index) {
        release()
        var model = dbInstance.getModel(tables[index].value)
        tableName = tables[index].name
        readColumns = model.getReadColumns()
        tableColumns = model.getTableColumns()
        keyColumn = model.getIdColumName()
        tableModel = model
        filterBar.reset()
        sortBar.reset()
        model.refreshChain()
    }

    function applyFilter(column, needle) {
        if (searchColumn.length > 0 && searchColumn !== column)
            tableModel.searchByColumn(searchColumn, "")
        tableModel.searchByColumn(column, needle)
        searchColumn = needle.length > 0 ? column : ""
        tableModel.refreshChain()
    }

    function applySort(column, ascending) {
        tableModel.clearSort()
        if (column.length > 0)
            tableModel.sortByColumn(column, ascending)
        sorted = column.length > 0
        tableModel.refreshChain()
    }

    function rowValues(rowModel) {
        var values = {}
        for (var i = 0; i < readColumns.length; ++i)
            values[readColumns[i]] = rowModel[readColumns[i]]
        return values
    }

    function addEntry(parameters) {
        if (tableModel.insertRow(parameters)) {
            tableModel.refreshChain()
            newEntryBar.stored()
        }
    }

    function saveEdit() {
        var changes = editFields.parameters(true)
        if (changes.length === 0)
            return
        var parameters = [[keyColumn, editDialog.row[keyColumn]]].concat(changes)
        if (tableModel.updateRow(parameters))
            tableModel.refreshChain()
    }

    Component.onCompleted: if (allowed) openTable(0)
    Component.onDestruction: release()

    MessagePage {
        objectName: "databaseLocked"
        anchors.fill: parent
        visible: !view.allowed
        icon: IconMap.lock
        title: qsTr("Experts only")
        text: qsTr("The database browser is open to experts. Please log in as an expert.")
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: Theme.spacing
        visible: view.allowed

        RowLayout {
            spacing: Theme.spacing
            Layout.fillWidth: true
            Label {
                text: qsTr("Table: ")
                color: Theme.foreground
            }
            ComboBox {
                objectName: "dbTable"
                model: view.tables.map(function (t) { return t.name })
                Layout.preferredWidth: 220
                onActivated: view.openTable(index)
            }
            Item { Layout.preferredWidth: Theme.margin }
            SearchFilterBar {
                id: filterBar
                columns: view.readColumns
                Layout.fillWidth: true
                onFilterChanged: view.applyFilter(column, needle)
            }
            SortBar {
                id: sortBar
                columns: view.readColumns
                onSortChanged: view.applySort(column, ascending)
            }
        }

        Rectangle {
            color: Theme.tile
            border.color: Theme.tileBorder
            radius: Theme.tileRadius
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: rows
                objectName: "dbRows"
                anchors.fill: parent
                anchors.margins: 1
                model: view.tableModel ? view.tableModel.readModel : null
                contentWidth: view.isUserTable ? width : Math.max(width, view.rowWidth)
                flickableDirection: Flickable.AutoFlickIfNeeded
                boundsBehavior: Flickable.StopAtBounds
                headerPositioning: ListView.OverlayHeader
                header: view.isUserTable ? null : headerRow
                delegate: view.isUserTable ? userRow : gridRow
                reuseItems: true
                ScrollBar.vertical: ScrollBar {}
                ScrollBar.horizontal: ScrollBar {}

                Label {
                    objectName: "dbNoRows"
                    anchors.centerIn: parent
                    visible: rows.count === 0
                    text: view.searchColumn.length > 0 ? qsTr("No entries match the filter") : qsTr("No entries")
                    color: Theme.muted
                }
            }
        }

        RowLayout {
            spacing: Theme.spacing
            Layout.alignment: Qt.AlignHCenter
            ToolButton {
                objectName: "pagePrevious"
                enabled: view.tableModel !== null && view.tableModel.currentPage > 1
                contentItem: FontIcon { icon: IconMap.chevronLeft; color: Theme.foreground; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: view.tableModel.previousPage()
            }
            Label {
                objectName: "pageLabel"
                text: !view.tableModel ? ""
                      : view.tableModel.lastPage < 1 ? qsTr("No entries")
                      : qsTr("Page %1 of %2").arg(view.tableModel.currentPage).arg(view.tableModel.lastPage)
                color: Theme.foreground
            }
            ToolButton {
                objectName: "pageNext"
                enabled: view.tableModel !== null && view.tableModel.currentPage < view.tableModel.lastPage
                contentItem: FontIcon { icon: IconMap.chevronRight; color: Theme.foreground; opacity: parent.enabled ? 1 : 0.4 }
                onClicked: view.tableModel.nextPage()
            }
        }

        NewEntryBar {
            id: newEntryBar
            tableModel: view.tableModel
            columns: DbColumns.editableColumns(view.tableColumns, view.keyColumn, true)
            Layout.fillWidth: true
            onAdd: view.addEntry(parameters)
        }
    }

    Component {
        id: headerRow
        Rectangle {
            z: 2
            width: Math.max(rows.width, view.rowWidth)
            height: 34
            color: Theme.primary
            Row {
                anchors.fill: parent
                Repeater {
                    model: view.readColumns
                    Label {
                        width: DbColumns.columnWidth(DbColumns.controlType(modelData))
                        height: parent.height
                        leftPadding: 8
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        font.bold: true
                        color: Theme.foreground
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }

    // Rows are plain items (no control per row) and are reused from page to
    // page: paging stays quick on large tables.
    Component {
        id: gridRow
        Rectangle {
            id: rowItem
            objectName: "dbRow_" + index
            readonly property var rowModel: model
            width: Math.max(rows.width, view.rowWidth)
            height: 32
            color: rowArea.pressed ? Theme.tileBorder
                 : index % 2 ? Theme.tile : Qt.darker(Theme.tile, Theme.dark ? 0.85 : 1.03)
            Row {
                anchors.fill: parent
                Repeater {
                    model: view.readColumns
                    Text {
                        readonly property int kind: DbColumns.controlType(modelData)
                        width: DbColumns.columnWidth(kind)
                        height: rowItem.height
                        leftPadding: 8
                        verticalAlignment: Text.AlignVCenter
                        text: DbColumns.displayText(kind, rowItem.rowModel[modelData], commons)
                        color: Theme.foreground
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                }
            }
            MouseArea {
                id: rowArea
                anchors.fill: parent
                onClicked: editDialog.openRow(view.rowValues(rowItem.rowModel))
            }
        }
    }

    Component {
        id: userRow
        User {
            objectName: "dbRow_" + index
            readonly property var rowModel: model
            width: rows.width
            values: view.rowValues(rowModel)
            onClicked: editDialog.openRow(values)
        }
    }

    Dialog {
        id: editDialog
        objectName: "editEntryDialog"
        property var row: ({})

        function openRow(values) {
            row = values
            editFields.reset()
            open()
        }

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(view.width - 2 * Theme.margin, 720)
        modal: true
        title: qsTr("Edit entry %1").arg(row[view.keyColumn] !== undefined ? row[view.keyColumn] : "")
        standardButtons: Dialog.Save | Dialog.Cancel
        onAccepted: view.saveEdit()

        RowFields {
            id: editFields
            objectName: "editFields"
            namePrefix: "edit_"
            width: parent.width
            tableModel: view.tableModel
            columns: DbColumns.editableColumns(view.tableColumns, view.keyColumn, false)
            row: editDialog.row
        }
    }
}
