/*
 * Extends QSqlTableModel so that a select reads one bounded page. selectStatement adds DISTINCT,
 * the stored ORDER BY text and LIMIT/OFFSET to the base statement. select fetches that page whole,
 * then rebuilds the per-column roles, the field type and index maps, and the id maps from the
 * result. data answers a column-named role by reading that row's column in Qt::DisplayRole. The
 * setters for page size, offset, distinct and order only store values, which take effect at the
 * next select.
 */
#include "lqsqltablemodel.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

LQSqlTableModel::LQSqlTableModel(QObject* parent, const QSqlDatabase& db) : QSqlTableModel(parent, db)
{
}

QVariant LQSqlTableModel::data(const QModelIndex& index, int role) const
{
    if (role < Qt::UserRole)
        return QSqlTableModel::data(index, role);
    // Roles are numbered from Qt::UserRole + 1, so role UserRole + 3 reads column 2; Qt::UserRole
    // itself gives column -1 and so an invalid value.
    const int column = role - Qt::UserRole - 1;
    if (!index.isValid() || index.row() >= rowCount() || column < 0 || column >= columnCount())
        return QVariant();
    return QSqlTableModel::data(this->index(index.row(), column), Qt::DisplayRole);
}

QHash<int, QByteArray> LQSqlTableModel::roleNames() const
{
    // Empty until the first successful select, so a view that asks earlier gets only the base
    // roles.
    return m_roleNames.isEmpty() ? QSqlTableModel::roleNames() : m_roleNames;
}

QVariant LQSqlTableModel::get(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount())
        return QVariant();
    return QSqlTableModel::data(index(row, col), Qt::DisplayRole);
}

QStringList LQSqlTableModel::columnNames() const
{
    const QSqlRecord columns = record();
    QStringList names;
    names.reserve(columns.count());
    for (int i = 0; i < columns.count(); ++i)
        names << columns.fieldName(i);
    return names;
}

int LQSqlTableModel::columnType(const QString& column) const
{
    const QSqlRecord columns = record();
    const int i = columns.indexOf(column);
    // QMetaType::UnknownType for a name the record lacks, which SqlValues::kindOf counts as
    // Kind::Other.
    return i < 0 ? QMetaType::UnknownType : int(columns.field(i).type());
}

QString LQSqlTableModel::selectStatement() const
{
    QString statement = QSqlTableModel::selectStatement();
    // The base gives an empty statement when no table is set, and nothing is appended to it then.
    if (statement.isEmpty())
        return statement;
    // Only the statement's own SELECT: the word may also stand in a filter value.
    if (m_distinctAll && statement.startsWith(QLatin1String("SELECT ")))
        statement.insert(6, QLatin1String(" DISTINCT"));
    if (!m_orderString.isEmpty())
        statement += QLatin1Char(' ') + m_orderString;
    // ORDER BY comes before LIMIT/OFFSET, as SQL requires. A page size below 1 turns paging off;
    // with 500 and offset 1000 the statement ends in "LIMIT 500 OFFSET 1000".
    if (m_pageSize >= 1) {
        statement += QStringLiteral(" LIMIT %1 ").arg(m_pageSize);
        statement += QStringLiteral(" OFFSET %1 ").arg(m_offset);
    }
    return statement;
}

bool LQSqlTableModel::select()
{
    if (!QSqlTableModel::select()) {
        qWarning().noquote() << "Error reading from " + tableName() + ":" << lastError().text();
        // A failed select leaves the role names, field maps and id maps as the previous select
        // left them.
        return false;
    }
    // A page is bounded by LIMIT, so fetching it whole is cheap; with paging
    // off the caller asked for every row.
    while (canFetchMore())
        fetchMore();
    rebuildColumnInfo();
    rebuildIdMaps();
    return true;
}

void LQSqlTableModel::rebuildColumnInfo()
{
    const QSqlRecord columns = record();
    // Starts from the base roles each time, so roles of columns gone since the last select drop
    // out.
    m_roleNames = QSqlTableModel::roleNames();
    m_fieldTypes.clear();
    m_fieldIndexes.clear();
    for (int i = 0; i < columns.count(); ++i) {
        const QString name = columns.fieldName(i);
        m_roleNames.insert(Qt::UserRole + 1 + i, name.toUtf8());
        m_fieldTypes.insert(name, int(columns.field(i).type()));
        m_fieldIndexes.insert(name, i);
    }
}

void LQSqlTableModel::rebuildIdMaps()
{
    m_idToIndexMap.clear();
    m_indexToIdMap.clear();
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        // Column 0 is taken as the row's id. With duplicate ids the later row wins in
        // idToIndexMap. indexToIdMap is keyed by the row number as text, because QVariantMap keys
        // are strings: "0" maps to the first row's id.
        const QVariant id = QSqlTableModel::data(index(row, 0), Qt::DisplayRole);
        m_idToIndexMap.insert(id.toString(), row);
        m_indexToIdMap.insert(QString::number(row), id);
    }
    emit idMapsChanged();
}

QVariant LQSqlTableModel::insertRecordReturningId(const QSqlRecord& values, QSqlError* error)
{
    QSqlDatabase db = database();
    QSqlDriver* driver = db.driver();
    // With prepared set to true, the driver writes one ? placeholder per generated field, in
    // record order, and the binding loop below follows that order. A record with no generated
    // field yields an empty statement.
    const QString statement = driver->sqlStatement(QSqlDriver::InsertStatement, tableName(), values, true);
    QSqlQuery query(db);
    bool ok = !statement.isEmpty() && query.prepare(statement);
    if (ok) {
        for (int i = 0; i < values.count(); ++i) {
            if (values.isGenerated(i))
                query.addBindValue(values.value(i));
        }
        ok = query.exec();
    }
    if (!ok) {
        if (error)
            *error = statement.isEmpty() ? QSqlError(QString(), QStringLiteral("nothing to insert into ") + tableName(),
                                                     QSqlError::StatementError)
                                         : query.lastError();
        return QVariant();
    }
    const QVariant id = query.lastInsertId();
    // A driver that reports no id still counts as success: 0 is returned, so only a failure gives
    // an invalid QVariant.
    return id.isValid() ? id : QVariant(0);
}
