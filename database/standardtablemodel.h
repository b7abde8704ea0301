#pragma once

#include "lqsqltablemodel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QSqlDatabase>
#include <QVariantList>

#include <functional>

class dbrelation;
class QSqlQuery;

// The façade through which screens and services use one database table: paged
// reading from the table or its "view_" view, filters, searches and sort order
// by column name, combo box lists of related tables, and writes that follow
// the program's rules (synchronisation-safe lastmodified, deletion by marking
// idstate 100, an action log entry per change). Also applies rows received as
// JSON and describes its columns and joins for upward synchronisation.
class StandardTableModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LQSqlTableModel* readModel READ readModel CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY currentPageChanged)
    Q_PROPERTY(int lastPage READ lastPage NOTIFY lastPageChanged)

public:
    enum FilterMode { AND = 1, OR = 2 };
    Q_ENUM(FilterMode)

    // idstate written by deleteEntries: distinct from the "deleted" state 2 so
    // that the server can tell a local deletion that still has to travel.
    static constexpr int markedDeletedState = 100;
    // Actions of the `log` table.
    static constexpr int actionCreate = 1;
    static constexpr int actionUpdate = 2;
    static constexpr int actionDelete = 3;

    StandardTableModel(const QString& tableName, const QSqlDatabase& db, const QList<dbrelation*>& relations,
                       QObject* parent = nullptr);

    QString tableName() const { return m_tableName; }
    LQSqlTableModel* readModel() const { return m_readModel; }
    LQSqlTableModel* writeModel() const { return m_writeModel; }
    int currentPage() const { return m_currentPage; }
    int lastPage() const;
    int pageSize() const { return m_pageSize; }
    int numberOfRows() const { return m_numberOfRows; }
    FilterMode filterMode() const { return m_filterMode; }

    // Key of the model's rows: the table's own first column whenever the read
    // source carries it (so configuration sets are keyed by their id, not by
    // the name that their view shows first), else the read source's first.
    QString keyColumn() const;
    // First column of the table itself.
    QString tableKeyColumn() const;
    QStringList tableColumns() const { return m_writeModel->columnNames(); }

    // Filter text as refreshChain hands it to the read model.
    QString filterText() const;

    // Time stamp of a local change: never older than the last synchronisation
    // (floor + 1), even when the PC clock runs behind the server's.
    void setChangeTimeFloor(std::function<qint64()> floor) { m_changeTimeFloor = std::move(floor); }
    qint64 changeTimestamp() const;

    // Synchronisation support.
    QVariant insertJsonRow(const QJsonObject& row);
    bool updateJsonRow(const QJsonObject& row, const QString& keyValue);
    QString columnList(bool distinct) const;
    QString joinClauses(QSet<QString>& joinedTables) const;
    bool logAction(const QVariant& entryId, int actionId, const QString& description);

signals:
    void readModelChanged();
    void currentPageChanged();
    void lastPageChanged();

public slots:
    void updateReadModel();
    void JSONtoDb(const QJsonArray& json);
    void updateRelationModels();
    void sortByColumn(const QString& columnName, bool ascending);
    void clearSort();
    void clearFilters();
    void filterByQuery(const QString& query);
    void filterByColumn(const QString& columnName, const QString& needle);
    void filterByColumnRelation(const QString& columnName, const QString& relation, const QString& value);
    void searchByColumn(const QString& columnName, const QString& needle);
    void deleteEntries(const QString& entryID, const QString& colName);
    void deleteEntries(const QString& entryID) { deleteEntries(entryID, QString()); }
    void refresh();
    bool insertRow(const QVariantList& parameters, bool checkExistence, bool doLogAction, bool updateModel);
    bool insertRow(const QVariantList& parameters, bool checkExistence, bool doLogAction)
    {
        return insertRow(parameters, checkExistence, doLogAction, true);
    }
    bool insertRow(const QVariantList& parameters, bool checkExistence)
    {
        return insertRow(parameters, checkExistence, true, true);
    }
    bool insertRow(const QVariantList& parameters) { return insertRow(parameters, false, true, true); }
    bool updateRow(const QVariantList& parameters);
    void setFilterMode(StandardTableModel::FilterMode newFilterMode) { m_filterMode = newFilterMode; }
    void nextPage();
    void previousPage();
    void refreshChain();
    void setPageSize(int pageSize);
    void updateNumberOfRows();
    void setDistinctAll(bool distinctAll) { m_readModel->setDistinctAll(distinctAll); }
    void removeAllEntries();

public:
    Q_INVOKABLE LQSqlTableModel* getRelationModel(const QString& relationName) const;
    Q_INVOKABLE bool isRelationModel(const QString& relationName) const;
    Q_INVOKABLE QList<QObject*> getRelationModelComboBox(const QString& relationName, bool isFilterModel) const;
    Q_INVOKABLE QList<QObject*> getRelationModelComboBox(const QString& relationName) const
    {
        return getRelationModelComboBox(relationName, false);
    }
    Q_INVOKABLE QString getDisplayField(const QString& relationName) const;
    Q_INVOKABLE QJsonArray getJsonValues(const QString& columnName, const QString& needle) const;
    Q_INVOKABLE QJsonArray getJsonValues(const QString& columnName) const { return getJsonValues(columnName, QString()); }
    Q_INVOKABLE QJsonArray getJsonValues() const { return getJsonValues(QString(), QString()); }
    Q_INVOKABLE QJsonArray getDistinctValues(const QString& columnName) const;
    Q_INVOKABLE int rowCount() const { return m_readModel->rowCount(); }
    Q_INVOKABLE QString getIdColumName() const { return keyColumn(); }
    // Columns as a browser shows them (the read source's) and as it writes
    // them (the table's own).
    Q_INVOKABLE QStringList getReadColumns() const { return m_readModel->columnNames(); }
    Q_INVOKABLE QStringList getTableColumns() const { return tableColumns(); }

private:
    void applyPage();
    void rebuildOrderString();
    QJsonArray queryToJson(QSqlQuery& query) const;
    QString relationDisplayValue(const dbrelation* relation, const QVariant& id) const;
    bool rowExists(const QVariantList& parameters) const;
    bool isTableColumn(const QString& column) const { return m_writeModel->hasColumn(column); }

    const QString m_tableName;
    QString m_lastFilter;
    LQSqlTableModel* m_readModel = nullptr;
    LQSqlTableModel* m_writeModel = nullptr;
    QMap<QString, dbrelation*> m_shownRelations;
    QMap<QString, dbrelation*> m_joinedRelations;
    QMap<QString, LQSqlTableModel*> m_relationModels;
    QSqlDatabase m_db;
    QMap<QString, QString> m_searchTerms;
    QMap<QString, QString> m_columnFilters;
    QMap<QString, QPair<QString, QString>> m_relationFilters;
    QMap<int, QPair<QString, QString>> m_sortOrder;
    FilterMode m_filterMode = AND;
    int m_currentPage = 1;
    int m_pageSize = LQSqlTableModel::defaultPageSize;
    int m_numberOfRows = 0;
    QString m_queryFilter;
    std::function<qint64()> m_changeTimeFloor;
};
