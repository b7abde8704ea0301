#pragma once

#include <QHash>
#include <QMap>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVariantMap>

// A QSqlTableModel that reads one page at a time (LIMIT/OFFSET), can select
// distinct rows and a free ORDER BY clause, and names a role after every
// column (Qt::UserRole + 1 + column) so QML delegates can use column names.
class LQSqlTableModel : public QSqlTableModel
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap idToIndexMap READ idToIndexMap NOTIFY idMapsChanged)
    Q_PROPERTY(QVariantMap indexToIdMap READ indexToIdMap NOTIFY idMapsChanged)

public:
    static constexpr int defaultPageSize = 500;

    explicit LQSqlTableModel(QObject* parent = nullptr, const QSqlDatabase& db = QSqlDatabase());

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Selects and then fetches the whole page, so row count and id maps
    // cover every row of it.
    bool select() override;

    Q_INVOKABLE QVariant get(int row, int col) const;

    int pageSize() const { return m_pageSize; }
    void setPageSize(int pageSize) { m_pageSize = pageSize; }
    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    bool distinctAll() const { return m_distinctAll; }
    void setDistinctAll(bool distinctAll) { m_distinctAll = distinctAll; }
    QString orderString() const { return m_orderString; }
    void setOrderString(const QString& orderString) { m_orderString = orderString; }

    QVariantMap idToIndexMap() const { return m_idToIndexMap; }
    QVariantMap indexToIdMap() const { return m_indexToIdMap; }
    // Column name to QMetaType id and to column index, as of the last select.
    QMap<QString, int> fieldTypes() const { return m_fieldTypes; }
    QMap<QString, int> fieldIndexes() const { return m_fieldIndexes; }

    // Columns of the table or view as the database describes it (known
    // without a select).
    QStringList columnNames() const;
    bool hasColumn(const QString& column) const { return record().indexOf(column) >= 0; }
    int columnType(const QString& column) const;

    // Inserts one record into the table: only fields marked generated are
    // written, all values bound. Returns the new row id, or an invalid
    // QVariant with the driver's error in *error.
    QVariant insertRecordReturningId(const QSqlRecord& values, QSqlError* error);

public slots:
    QString getName() const { return tableName(); }

signals:
    void idMapsChanged();

protected:
    QString selectStatement() const override;

private:
    void rebuildColumnInfo();
    void rebuildIdMaps();

    QHash<int, QByteArray> m_roleNames;
    QMap<QString, int> m_fieldTypes;
    QMap<QString, int> m_fieldIndexes;
    QVariantMap m_idToIndexMap;
    QVariantMap m_indexToIdMap;
    int m_pageSize = defaultPageSize;
    int m_offset = 0;
    bool m_distinctAll = false;
    QString m_orderString;
};
