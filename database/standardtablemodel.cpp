/*
 * Runs one table for the screens and for synchronisation. Reads go through a paged read model on
 * the table, or on view_<table> when some relation is shown. Writes go through prepared statements
 * on the table itself, the write model supplying its columns, and inserts, updates and deletes are
 * recorded in the log table. Filter, search and sort setters only store state: refreshChain turns
 * the filters into one WHERE text, recounts rows, keeps the page in range and reselects. JSONtoDb
 * writes incoming rows by key, and getJsonValues and getDistinctValues export rows as JSON.
 */
#include "standardtablemodel.h"

#include "comboboxentry.h"
#include "commons.h"
#include "dbrelation.h"
#include "secrets.h"
#include "sqlvalues.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

namespace {

void showError(const QString& text)
{
    emit Commons::instance()->onShowToast(text, Commons::LONG);
}

// Column names from the screens reach statements only as the name the table
// itself gives a column: the source's own spelling of it, or empty.
QString realColumn(const LQSqlTableModel* source, const QString& name)
{
    const QSqlRecord columns = source->record();
    for (int i = 0; i < columns.count(); ++i) {
        // Names are compared without regard to case, and the first match comes back in the table's
        // spelling: "TITLE" gives "title", and an unknown name gives empty.
        if (columns.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return columns.fieldName(i);
    }
    return QString();
}

QString checkedColumn(const LQSqlTableModel* source, const QString& name, const char* caller)
{
    const QString column = realColumn(source, name);
    if (column.isEmpty()) {
        // The caller gets the empty string as a refusal; the warning only records it.
        qWarning().noquote() << QLatin1String(caller) + QStringLiteral("(): no column ") + name
                                    + QStringLiteral(" in ") + source->tableName() + QStringLiteral(", refused");
    }
    return column;
}

// A column, or LOWER(column) / UPPER(column) for an order or search that
// ignores case; written anew from the real column name.
QString checkedColumnExpression(const LQSqlTableModel* source, const QString& name, const char* caller)
{
    // Only a bare LOWER( or UPPER( around one word matches, so "lower( title )" becomes
    // "LOWER(title)" when title is a column. Anything else, including such a function around an
    // unknown name, falls through to checkedColumn and must then be a plain column name.
    static const QRegularExpression caseFunction(QStringLiteral("^\\s*(LOWER|UPPER)\\s*\\(\\s*(\\w+)\\s*\\)\\s*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = caseFunction.match(name);
    if (match.hasMatch()) {
        const QString column = realColumn(source, match.captured(2));
        if (!column.isEmpty())
            return match.captured(1).toUpper() + QLatin1Char('(') + column + QLatin1Char(')');
    }
    return checkedColumn(source, name, caller);
}

} // namespace

StandardTableModel::StandardTableModel(const QString& tableName, const QSqlDatabase& db,
                                       const QList<dbrelation*>& relations, QObject* parent)
    : QObject(parent), m_tableName(tableName), m_db(db)
{
    setObjectName(tableName + QStringLiteral("Model"));

    // Shown relations get a combo box model on the related table, keyed by the key column. Joined
    // ones only enter the map that joinClauses reads. A relation of kind 0 goes into both.
    for (dbrelation* relation : relations) {
        if (relation->isShown()) {
            m_shownRelations.insert(relation->keyColumn(), relation);
            auto* relationModel = new LQSqlTableModel(this, m_db);
            relationModel->setTable(relation->table());
            m_relationModels.insert(relation->keyColumn(), relationModel);
            qDebug() << "==========================================";
            qDebug().noquote() << " adding relation: for table " + m_tableName + " and field " + relation->keyColumn();
            qDebug() << "Relationtables: " << m_shownRelations;
            qDebug() << " model sql error: " << relationModel->lastError().text();
            qDebug().noquote() << " readModel " + m_tableName + " sql: " + relationModel->query().lastQuery();
            qDebug() << "------------------------------------------";
        }
        if (relation->isJoined())
            m_joinedRelations.insert(relation->keyColumn(), relation);
    }

    m_readModel = new LQSqlTableModel(this, m_db);
    // With a shown relation the screens read from view_<table>, which keyColumn and the filters
    // then address; the write model always stays on the table.
    m_readModel->setTable(m_shownRelations.isEmpty() ? m_tableName : QStringLiteral("view_") + m_tableName);
    m_readModel->setPageSize(m_pageSize);
    m_writeModel = new LQSqlTableModel(this, m_db);
    m_writeModel->setTable(m_tableName);
    // The read model is selected now and the relation models by updateRelationModels below. The
    // write model is not selected here: its record() after setTable already lists the columns the
    // writes use.
    m_readModel->select();
    emit readModelChanged();
    updateRelationModels();
    emit lastPageChanged();
}

int StandardTableModel::lastPage() const
{
    if (m_pageSize < 1)
        return 1;
    // Rounds up: 1001 rows at 500 per page give (1001 + 499) / 500 = 3 pages. No rows give 0
    // pages, and with paging off the result is 1.
    return (m_numberOfRows + m_pageSize - 1) / m_pageSize;
}

QString StandardTableModel::tableKeyColumn() const
{
    // First column of the table itself; empty when the database reports no columns for it.
    return m_writeModel->record().count() > 0 ? m_writeModel->record().fieldName(0) : QString();
}

QString StandardTableModel::keyColumn() const
{
    const QString own = tableKeyColumn();
    // Prefers the table's own key when the read source, perhaps a view, has it, and otherwise uses
    // the read source's first column, so the row count names a column that source has.
    if (!own.isEmpty() && m_readModel->hasColumn(own))
        return own;
    return m_readModel->record().count() > 0 ? m_readModel->record().fieldName(0) : QString();
}

qint64 StandardTableModel::changeTimestamp() const
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // m_changeTimeFloor is optional. When it is set, the stamp is at least one past it: now 100
    // with floor 150 gives 151, and floor 50 gives 100.
    const qint64 floor = m_changeTimeFloor ? m_changeTimeFloor() + 1 : 0;
    return qMax(now, floor);
}

// ---------------------------------------------------------------------------
// Reading

void StandardTableModel::updateReadModel()
{
    m_readModel->select();
    emit readModelChanged();
}

void StandardTableModel::updateRelationModels()
{
    for (LQSqlTableModel* relationModel : qAsConst(m_relationModels))
        relationModel->select();
}

void StandardTableModel::refresh()
{
    // Only reselects; filters, page and row count are not recomputed, unlike in refreshChain.
    m_readModel->select();
    m_writeModel->select();
}

QString StandardTableModel::filterText() const
{
    const QSqlDriver* driver = m_db.driver();
    // Both conjunctions are five characters ("  OR " is padded), so chop(5) removes the last one
    // whichever mode is used.
    const QString conjunction = m_filterMode == OR ? QStringLiteral("  OR ") : QStringLiteral(" AND ");

    QString search;
    for (auto it = m_searchTerms.cbegin(); it != m_searchTerms.cend(); ++it) {
        // The needle is written as one quoted literal, so it can only ever be
        // a search text and finds only itself.
        search += SqlValues::containsCondition(driver, it.key(), it.value()) + QLatin1Char(' ') + conjunction;
    }
    if (!search.isEmpty())
        search.chop(5);

    QString rest;
    for (auto it = m_columnFilters.cbegin(); it != m_columnFilters.cend(); ++it)
        rest += it.key() + QStringLiteral(" = ") + SqlValues::literal(driver, it.value()) + QStringLiteral(" AND ");
    for (auto it = m_relationFilters.cbegin(); it != m_relationFilters.cend(); ++it) {
        rest += it.key() + QLatin1Char(' ') + it.value().first + QLatin1Char(' ')
                + SqlValues::numberOrLiteral(driver, it.value().second) + QStringLiteral(" AND ");
    }

    // OR binds weaker than AND: a group of alternatives followed by further
    // conditions is bracketed, or those conditions (the filter on active rows
    // among them) would only apply to its last alternative.
    if (m_filterMode == OR && m_searchTerms.size() > 1 && (!rest.isEmpty() || !m_queryFilter.isEmpty()))
        search = QLatin1Char('(') + search + QLatin1Char(')');

    QString text = search;
    // One search term, one column filter and a query filter give "search AND col = 'x' AND
    // (query)".
    if (!text.isEmpty())
        text += QStringLiteral(" AND ");
    text += rest;
    if (!text.isEmpty())
        text.chop(5);
    if (!m_queryFilter.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral(" AND ");
        text += m_queryFilter;
    }
    return text;
}

void StandardTableModel::refreshChain()
{
    const QString filter = filterText();
    m_readModel->setFilter(filter);
    // m_lastFilter only serves the debug message on a change.
    if (filter != m_lastFilter) {
        qDebug().noquote() << " model " + m_tableName + " update filter from " + m_lastFilter + " to " + filter;
        m_lastFilter = filter;
    }
    // Inserts, deletes and syncs change the count as much as a new filter does.
    const int pagesBefore = lastPage();
    // Counted before the page checks, so the clamp below uses the new page count.
    updateNumberOfRows();
    if (lastPage() != pagesBefore)
        emit lastPageChanged();
    // When pages shrink below the current page, it moves to the last page, which is 0 when no row
    // matches.
    if (lastPage() < m_currentPage) {
        m_currentPage = lastPage();
        emit currentPageChanged();
    } else if (m_currentPage < 1 && lastPage() >= 1) {
        // Rows are back after an empty result: page 0 would show as "0 / n".
        m_currentPage = 1;
        emit currentPageChanged();
    }
    applyPage();
    emit readModelChanged();
}

void StandardTableModel::updateNumberOfRows()
{
    const QString filter = filterText();
    // Counts the key column in the read model's source with the same filter but without LIMIT, so
    // it covers every matching row; any failure leaves 0.
    QString statement = QStringLiteral("select count(") + keyColumn() + QStringLiteral(") from ") + m_readModel->tableName();
    if (!filter.isEmpty())
        statement += QStringLiteral(" where ") + filter;
    qDebug().noquote() << " getMaxNumberOfRows query: " + statement;
    QSqlQuery query(m_db);
    m_numberOfRows = 0;
    if (query.exec(statement) && query.next())
        m_numberOfRows = query.value(0).toInt();
    else if (query.lastError().isValid())
        qWarning().noquote() << "SQL Error: " + query.lastError().text();
}

void StandardTableModel::applyPage()
{
    // Page 3 at 500 rows starts at offset 1000; page 0 (no rows) would give a negative offset and
    // is held at 0.
    const int offset = qMax(0, (m_currentPage - 1) * m_pageSize);
    m_readModel->setOffset(offset);
    m_readModel->select();
    emit currentPageChanged();
    qDebug() << " currentPage: " << m_currentPage << " / number of pages: " << lastPage()
             << " number of rows: " << m_numberOfRows << " offset: " << offset;
}

void StandardTableModel::nextPage()
{
    // On the last page the page number stays, yet applyPage still reselects and emits.
    if (m_currentPage < lastPage())
        ++m_currentPage;
    applyPage();
}

void StandardTableModel::previousPage()
{
    if (m_currentPage > 1)
        --m_currentPage;
    applyPage();
}

void StandardTableModel::setPageSize(int pageSize)
{
    // The current page is left as it is until refreshChain clamps it. A size below 1 turns paging
    // off, and lastPage then gives 1.
    m_pageSize = pageSize;
    m_readModel->setPageSize(pageSize);
    emit lastPageChanged();
}

// ---------------------------------------------------------------------------
// Filters, searches, order

void StandardTableModel::clearFilters()
{
    // Removes only the equality filters set by filterByColumn; searches, relation filters, the
    // query filter and the sort order stay.
    const QStringList columns = m_readModel->columnNames();
    for (const QString& column : columns)
        m_columnFilters.remove(column);
}

void StandardTableModel::filterByQuery(const QString& query)
{
    // Blank text clears the query filter; a refused condition leaves the previous filter in place.
    if (query.trimmed().isEmpty()) {
        m_queryFilter.clear();
        return;
    }
    QString error;
    const QString condition = SqlValues::condition(
        m_db.driver(), query, [this](const QString& name) { return realColumn(m_readModel, name); }, &error);
    if (condition.isEmpty()) {
        qWarning().noquote() << "filterByQuery(): " + error + ", refused: " + query;
        return;
    }
    // Parenthesised so that an OR inside the caller's condition cannot escape the AND chain that
    // filterText adds it to.
    m_queryFilter = QLatin1Char('(') + condition + QLatin1Char(')');
}

void StandardTableModel::filterByColumn(const QString& columnName, const QString& needle)
{
    const QString column = realColumn(m_readModel, columnName);
    if (column.isEmpty()) {
        qWarning().noquote() << "filterByColumn(): field " + columnName + " not found in table " + m_tableName;
        return;
    }
    // An empty needle removes this column's filter; a new needle replaces the old one.
    if (needle.isEmpty())
        m_columnFilters.remove(column);
    else
        m_columnFilters.insert(column, needle);
}

void StandardTableModel::filterByColumnRelation(const QString& columnName, const QString& relation,
                                                const QString& value)
{
    const QString column = realColumn(m_readModel, columnName);
    if (column.isEmpty())
        return;
    // An empty relation removes this column's relation filter. There is one filter per column, and
    // a later call replaces it.
    if (relation.isEmpty()) {
        m_relationFilters.remove(column);
        return;
    }
    // The relation is written into the statement as it stands, so only a
    // comparison operator is taken.
    if (!SqlValues::isComparisonOperator(relation)) {
        qWarning().noquote() << "filterByColumnRelation(): no comparison operator: " + relation;
        return;
    }
    // Stored simplified, so "not  like" is written into the statement with one space.
    m_relationFilters.insert(column, qMakePair(relation.simplified(), value));
}

void StandardTableModel::searchByColumn(const QString& columnName, const QString& needle)
{
    // Search terms are keyed by column expression, so LOWER(title) and title are separate terms;
    // an empty needle drops the term.
    const QString column = checkedColumnExpression(m_readModel, columnName, "searchByColumn");
    if (column.isEmpty())
        return;
    if (needle.isEmpty())
        m_searchTerms.remove(column);
    else
        m_searchTerms.insert(column, needle);
}

void StandardTableModel::sortByColumn(const QString& name, bool ascending)
{
    const QString columnName = checkedColumnExpression(m_readModel, name, "sortByColumn");
    if (columnName.isEmpty())
        return;
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    bool found = false;
    // A column already in the order keeps its place and changes only direction. Sorting by a, then
    // b, then a descending gives ORDER BY a DESC, b ASC.
    for (auto it = m_sortOrder.begin(); it != m_sortOrder.end(); ++it) {
        if (it.value().first == columnName) {
            it.value().second = direction;
            found = true;
            break;
        }
    }
    if (!found)
        m_sortOrder.insert(m_sortOrder.isEmpty() ? 0 : m_sortOrder.lastKey() + 1, qMakePair(columnName, direction));
    // Only the order text changes; the read model applies it at its next select.
    rebuildOrderString();
}

void StandardTableModel::clearSort()
{
    m_sortOrder.clear();
    rebuildOrderString();
}

void StandardTableModel::rebuildOrderString()
{
    QString order;
    if (!m_sortOrder.isEmpty()) {
        order = QStringLiteral(" ORDER BY ");
        for (const auto& entry : qAsConst(m_sortOrder))
            order += entry.first + QLatin1Char(' ') + entry.second + QLatin1Char(',');
        order.chop(1);
    }
    qDebug().noquote() << " orderstring: " + order;
    m_readModel->setOrderString(order);
}

// ---------------------------------------------------------------------------
// Writing

bool StandardTableModel::rowExists(const QVariantList& parameters) const
{
    // Queries the table itself, comparing every given column by equality, joined by AND.
    QString statement = QStringLiteral(" select `") + keyColumn() + QStringLiteral("` from `") + m_tableName
                        + QStringLiteral("`  where ");
    QVariantList values;
    for (const QVariant& parameter : parameters) {
        const QVariantList pair = parameter.toList();
        if (pair.size() != 2)
            continue;
        // Unknown columns are not inserted either, so they take no part in the check.
        const QString column = checkedColumn(m_writeModel, pair.at(0).toString(), "rowExists");
        if (column.isEmpty())
            continue;
        statement += QStringLiteral(" `") + column + QStringLiteral("` = ? AND ");
        // Converted as insertRow converts, so the check compares the values an insert would write.
        values << SqlValues::convertForColumn(m_writeModel->columnType(column), pair.at(1));
    }
    // With no usable pair there is nothing to compare; the row counts as absent, so an insert goes
    // ahead.
    if (values.isEmpty())
        return false;
    statement.chop(5);

    QSqlQuery query(m_db);
    query.prepare(statement);
    for (const QVariant& value : qAsConst(values))
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning().noquote() << "SQL Error: " + query.lastError().text() + " in " + statement;
        return false;
    }
    // The row exists when at least one row matches.
    return query.next();
}

bool StandardTableModel::insertRow(const QVariantList& parameters, bool checkExistence, bool doLogAction,
                                   bool updateModel)
{
    if (checkExistence && rowExists(parameters)) {
        qDebug() << " entry existed";
        return false;
    }

    QSqlRecord record = m_writeModel->record();
    // Every field starts ungenerated, so the insert writes only the columns given here, and the
    // database fills the rest.
    for (int i = 0; i < record.count(); ++i)
        record.setGenerated(i, false);
    auto setColumn = [&record](const QString& column, const QVariant& value) {
        const int i = record.indexOf(column);
        if (i < 0)
            return;
        record.setValue(i, value);
        record.setGenerated(i, true);
    };
    for (const QVariant& parameter : parameters) {
        const QVariantList pair = parameter.toList();
        if (pair.size() != 2)
            continue;
        const QString column = pair.at(0).toString();
        // Unknown columns get UnknownType, for which convertForColumn returns an invalid value, so
        // they are skipped like columns of other kinds.
        const QVariant value = SqlValues::convertForColumn(m_writeModel->columnType(column), pair.at(1));
        if (value.isValid())
            setColumn(column, value);
    }
    // Set after the caller's values, so these two override them; setColumn skips them when the
    // table lacks the column.
    setColumn(QStringLiteral("lastmodified"), changeTimestamp());
    setColumn(QStringLiteral("idstate"), 1);

    QSqlError error;
    const QVariant id = m_writeModel->insertRecordReturningId(record, &error);
    if (!id.isValid()) {
        showError(error.text());
        qWarning().noquote() << "SQL Error: " + error.text();
        return false;
    }
    // Logged with the id the insert returned, which is 0 when the driver reports none.
    if (doLogAction)
        logAction(id, actionCreate, QStringLiteral("New entry created"));
    if (updateModel)
        updateReadModel();
    return true;
}

QString StandardTableModel::relationDisplayValue(const dbrelation* relation, const QVariant& id) const
{
    QSqlQuery query(m_db);
    // If several rows match, the last one's display text wins; no row or a failed query gives an
    // empty string.
    query.prepare(QStringLiteral("SELECT ") + relation->displayField() + QStringLiteral("  FROM ") + relation->table()
                  + QStringLiteral(" where ") + relation->keyColumn() + QStringLiteral(" = ? "));
    query.addBindValue(id);
    QString text;
    if (query.exec()) {
        while (query.next())
            text = query.value(0).toString();
    }
    return text;
}

bool StandardTableModel::updateRow(const QVariantList& parameters)
{
    const bool hasLastModified = isTableColumn(QStringLiteral("lastmodified"));
    const QString key = keyColumn();

    QString statement = QStringLiteral("update `") + m_tableName + QStringLiteral("` SET ");
    QString where;
    QVariant keyValue;
    QList<QPair<QString, QVariant>> changes;
    for (const QVariant& parameter : parameters) {
        const QVariantList pair = parameter.toList();
        if (pair.size() != 2) {
            qWarning() << "ERROR: updateRow() got wrong parameters for entry " << parameter;
            continue;
        }
        // Unlike in rowExists, one unknown column refuses the whole update.
        const QString column = checkedColumn(m_writeModel, pair.at(0).toString(), "updateRow");
        if (column.isEmpty())
            return false;
        // The key column's pair becomes the WHERE clause instead of a change; if it appears more
        // than once, the last one counts.
        if (column == key) {
            where = QStringLiteral(" where `") + column + QStringLiteral("` = ?");
            keyValue = pair.at(1);
        } else {
            statement += QLatin1Char('`') + column + QStringLiteral("` = ?,");
            changes << qMakePair(column, pair.at(1));
        }
    }
    if (changes.isEmpty()) {
        qDebug() << "updateRow(): no changes, returning...";
        return false;
    }
    if (where.isEmpty()) {
        // Without its key the statement would change every row of the table.
        qWarning().noquote() << "ERROR: updateRow() got no value for the key column " + key;
        return false;
    }
    // Placeholders run changes, then lastmodified, then the key, and the bindings below follow the
    // same order.
    if (hasLastModified)
        statement += QStringLiteral("`lastmodified` = ?,");
    statement.chop(1);
    statement += where;

    QSqlQuery query(m_db);
    query.prepare(statement);
    QString description = QStringLiteral("Changed ");
    for (const auto& change : qAsConst(changes)) {
        qDebug().noquote() << "addBindValue : " + Secrets::loggable(change.first, change.second);
        query.addBindValue(change.second);
        // A change to a shown relation is described by the related row's display text instead of
        // the raw id.
        const dbrelation* relation = m_shownRelations.value(change.first);
        const QString text = relation ? relationDisplayValue(relation, change.second)
                                      : Secrets::loggable(change.first, change.second);
        description += change.first + QStringLiteral(" to ") + text + QLatin1Char(',');
    }
    if (hasLastModified)
        query.addBindValue(changeTimestamp());
    query.addBindValue(keyValue);

    const bool ok = query.exec();
    qDebug().noquote() << " update query is: " + statement;
    qDebug().noquote() << " update query last Error is: " + query.lastError().text();
    if (!ok) {
        showError(QStringLiteral("Error: ") + query.lastError().text());
        qWarning().noquote() << "SQL Error: " + query.lastError().text();
        return false;
    }
    description.chop(1);
    // Logged only after a successful update.
    logAction(keyValue, actionUpdate, description);
    return true;
}

void StandardTableModel::deleteEntries(const QString& entryID, const QString& colName)
{
    const QString column = colName.isEmpty() ? tableKeyColumn() : checkedColumn(m_writeModel, colName, "deleteEntries");
    if (column.isEmpty())
        return;
    // In tables with idstate, rows are marked deleted, with lastmodified set, rather than removed.
    const bool hasState = m_readModel->hasColumn(QStringLiteral("idstate"));
    qDebug().noquote() << " deleting from " + m_tableName + " has state field?" << (hasState ? "true" : "false");

    QSqlQuery query(m_db);
    QString description;
    if (hasState) {
        query.prepare(QStringLiteral("UPDATE `") + m_tableName + QStringLiteral("` SET idstate=?, lastmodified=? WHERE ")
                      + column + QStringLiteral("=?"));
        query.addBindValue(markedDeletedState);
        query.addBindValue(changeTimestamp());
        query.addBindValue(entryID);
        description = query.exec() ? QStringLiteral("Marked entry from ") + m_tableName + QStringLiteral(" as deleted.")
                                   : QStringLiteral("Failed to marked entry from ") + m_tableName
                                         + QStringLiteral(" as deleted: ") + query.lastError().text();
    } else {
        query.prepare(QStringLiteral("DELETE FROM `") + m_tableName + QStringLiteral("` WHERE ") + column
                      + QStringLiteral("=?"));
        query.addBindValue(entryID);
        description = query.exec() ? QStringLiteral("Deleted entry from ") + m_tableName
                                   : QStringLiteral("Failed to delete entry from ") + m_tableName + QLatin1Char(':')
                                         + query.lastError().text();
    }
    qDebug().noquote() << query.lastQuery() << query.lastError().text();
    // Logged whether or not the statement succeeded; the description says which.
    logAction(entryID.toInt(), actionDelete, description);
    // Reselects without recounting; the page count changes only at the next refreshChain.
    m_readModel->select();
}

void StandardTableModel::removeAllEntries()
{
    QSqlQuery query(m_db);
    // Removes every row, with no log entry and no reselect.
    query.exec(QStringLiteral("DELETE FROM `") + m_tableName + QLatin1Char('`'));
    qDebug().noquote() << query.lastQuery() << query.lastError().text();
}

bool StandardTableModel::logAction(const QVariant& entryId, int actionId, const QString& description)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT INTO `log` (`tablename`, `entryid`, `description`, `date`, `idaction`) "
                                 "VALUES (?, ?, ?, ?, ?)"));
    query.addBindValue(m_tableName);
    query.addBindValue(entryId);
    // The description is stored padded with one space on each side.
    query.addBindValue(QLatin1Char(' ') + description + QLatin1Char(' '));
    query.addBindValue(QDateTime::currentSecsSinceEpoch());
    query.addBindValue(actionId);
    qDebug().noquote() << " log action query: " + query.lastQuery();
    if (!query.exec()) {
        qWarning().noquote() << "SQL Error: " + query.lastError().text();
        return false;
    }
    qDebug() << " wrote log.";
    return true;
}

// ---------------------------------------------------------------------------
// Synchronisation

void StandardTableModel::JSONtoDb(const QJsonArray& json)
{
    const QString key = keyColumn();
    // Prepared once and reused for every row. finish() after each lookup frees its result before
    // the next exec and before the row's own statement runs.
    const QString lookup = QStringLiteral("select `") + key + QStringLiteral("` from `") + m_tableName
                           + QStringLiteral("` where `") + key + QStringLiteral("` =  ? ;");
    // One transaction for the batch: a file database otherwise syncs to disk
    // after every row. Nested calls (events run between rows) join the outer one.
    const bool ownTransaction = m_db.transaction();
    QSqlQuery query(m_db);
    query.prepare(lookup);
    for (const QJsonValue& element : json) {
        const QJsonObject row = element.toObject();
        const QJsonValue keyMember = row.value(key);
        // A nonzero numeric key is written as integer text, so 42.0 becomes "42"; other key
        // members are read as text.
        const QString keyValue = keyMember.isDouble() && keyMember.toDouble() != 0
                                     ? QString::number(qint64(keyMember.toDouble()))
                                     : keyMember.toString();
        query.addBindValue(keyValue);
        const bool exists = query.exec() && query.next();
        query.finish();
        // Rows whose key exists are updated; all others are inserted with every member, key
        // included.
        if (exists)
            updateJsonRow(row, keyValue);
        else
            insertJsonRow(row);
    }
    // Committed only when this call began the transaction; otherwise the outer caller commits.
    if (ownTransaction && !m_db.commit())
        qWarning().noquote() << "SQL Error: " + m_db.lastError().text();
}

namespace {

// Member names of incoming rows become column names in the statement, so a
// row naming anything but a column of the table is refused as a whole.
bool membersAreColumns(const QJsonObject& row, const LQSqlTableModel* table)
{
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        // Checked against the write model, so member names reach the statement only as columns the
        // table has.
        if (!table->hasColumn(it.key())) {
            qWarning().noquote() << "ERROR: no column " + it.key() + " in table " + table->tableName()
                                        + ", row skipped";
            return false;
        }
    }
    return true;
}

} // namespace

bool StandardTableModel::updateJsonRow(const QJsonObject& row, const QString& keyValue)
{
    if (!membersAreColumns(row, m_writeModel))
        return false;
    const QString key = keyColumn();
    const bool hasLastModified = isTableColumn(QStringLiteral("lastmodified"));
    QString statement = QStringLiteral(" update `") + m_tableName + QStringLiteral("`  SET ");
    QVariantList values;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        // The key goes into WHERE, not SET; a row with nothing but its key updates nothing and
        // returns false.
        if (it.key() == key)
            continue;
        statement += QLatin1Char('`') + it.key() + QStringLiteral("` = ?,");
        values << SqlValues::fromJson(it.value());
    }
    if (values.isEmpty())
        return false;
    statement.chop(1);
    statement += QStringLiteral(" where `") + key + QStringLiteral("` = ?");
    // With lastmodified, an incoming row overwrites only an older local row. Local 100 with
    // incoming 120 updates; incoming 90 leaves the row unchanged and still returns true.
    if (hasLastModified)
        statement += QStringLiteral(" and `lastmodified` < ?");
    statement += QLatin1Char(';');

    QSqlQuery query(m_db);
    query.prepare(statement);
    for (const QVariant& value : qAsConst(values))
        query.addBindValue(value);
    query.addBindValue(keyValue);
    if (hasLastModified)
        query.addBindValue(SqlValues::fromJson(row.value(QStringLiteral("lastmodified"))));
    if (!query.exec()) {
        qWarning().noquote() << "SQL Error: " + query.lastError().text() + " in " + statement;
        return false;
    }
    return true;
}

QVariant StandardTableModel::insertJsonRow(const QJsonObject& row)
{
    if (row.isEmpty() || !membersAreColumns(row, m_writeModel))
        return QVariant();
    QString columns;
    QString placeholders;
    // Columns and bound values both follow the object's own member order, so placeholders and
    // bindings line up.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        columns += QLatin1Char('`') + it.key() + QStringLiteral("`,");
        placeholders += QStringLiteral(" ?,");
    }
    columns.chop(1);
    placeholders.chop(1);
    const QString statement = QStringLiteral(" insert into `") + m_tableName + QStringLiteral("` ( ") + columns
                              + QStringLiteral(")") + QStringLiteral(" Values ( ") + placeholders
                              + QStringLiteral(");");
    QSqlQuery query(m_db);
    query.prepare(statement);
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        const QVariant value = SqlValues::fromJson(it.value());
        qDebug().noquote() << " add value: " + Secrets::loggable(it.key(), value);
        query.addBindValue(value);
    }
    qDebug().noquote() << "insert query: " + statement;
    const bool ok = query.exec();
    qDebug().noquote() << query.lastQuery() << query.lastError().text();
    // Lets pending events run between the rows of a batch; per the comment in JSONtoDb, nested
    // calls from such events join the open transaction.
    QCoreApplication::processEvents();
    return ok ? query.lastInsertId() : QVariant();
}

QString StandardTableModel::columnList(bool distinct) const
{
    const QStringList columns = tableColumns();
    QStringList written;
    written.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        const QString column = QLatin1Char('`') + m_tableName + QStringLiteral("`.`") + columns.at(i) + QLatin1Char('`');
        // Every column is qualified by the table, and with distinct the first is wrapped: table t
        // with id and name gives "DISTINCT(`t`.`id`), `t`.`name`".
        written << (distinct && i == 0 ? QStringLiteral("DISTINCT(") + column + QLatin1Char(')') : column);
    }
    return written.join(QStringLiteral(", "));
}

QString StandardTableModel::joinClauses(QSet<QString>& joinedTables) const
{
    QStringList clauses;
    for (const dbrelation* relation : qAsConst(m_joinedRelations)) {
        const QString key = relation->keyColumn();
        const QString foreign = relation->table();
        // joinedTables is shared with the caller and grows here. The first relation to a table
        // left-joins it on the key column of the same name; a later relation to an already joined
        // table joins the main table instead, at most once.
        if (!joinedTables.contains(foreign)) {
            qDebug() << " adding join statement for relation " << relation;
            clauses << QStringLiteral(" left join `") + foreign + QStringLiteral("` on `") + m_tableName
                           + QStringLiteral("`.`") + key + QStringLiteral("` = `") + foreign + QStringLiteral("`.`")
                           + key + QLatin1Char('`');
            joinedTables.insert(foreign);
        } else {
            qDebug() << "Foreign Table already in joined tables " << foreign;
            if (!joinedTables.contains(m_tableName)) {
                qDebug() << "Joining main table: " << m_tableName;
                clauses << QStringLiteral(" left join `") + m_tableName + QStringLiteral("` on `") + m_tableName
                               + QStringLiteral("`.`") + key + QStringLiteral("` = `") + foreign
                               + QStringLiteral("`.`") + key + QLatin1Char('`');
                joinedTables.insert(m_tableName);
            }
        }
    }
    return clauses.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------
// Lists for the screens

LQSqlTableModel* StandardTableModel::getRelationModel(const QString& relationName) const
{
    // Keyed by the relation's key column; null when that column has no shown relation.
    return m_relationModels.value(relationName, nullptr);
}

bool StandardTableModel::isRelationModel(const QString& relationName) const
{
    return m_relationModels.contains(relationName);
}

QString StandardTableModel::getDisplayField(const QString& relationName) const
{
    const dbrelation* relation = m_shownRelations.value(relationName, nullptr);
    return relation ? relation->displayField() : QString();
}

QList<QObject*> StandardTableModel::getRelationModelComboBox(const QString& relationName, bool isFilterModel) const
{
    QList<QObject*> entries;
    const LQSqlTableModel* relationModel = getRelationModel(relationName);
    if (!relationModel) {
        qWarning().noquote() << "Error: no relationModel found for: " + relationName;
        return entries;
    }
    if (isFilterModel)
        entries << new ComboBoxEntry(QStringLiteral("All"), 0);
    // A display field missing from the relation table gives index -1, and get then returns an
    // invalid value, shown as empty text; ids come from column 0.
    const int displayColumn = relationModel->record().indexOf(getDisplayField(relationName));
    for (int row = 0; row < relationModel->rowCount(); ++row) {
        entries << new ComboBoxEntry(relationModel->get(row, displayColumn).toString(),
                                     relationModel->get(row, 0).toInt());
    }
    return entries;
}

QJsonArray StandardTableModel::queryToJson(QSqlQuery& query) const
{
    QJsonArray rows;
    const QSqlRecord columns = query.record();
    while (query.next()) {
        QJsonObject row;
        for (int i = 0; i < columns.count(); ++i) {
            const QJsonValue value = SqlValues::toJson(int(columns.field(i).type()), query.value(i));
            // Columns of other kinds are left out of each object, while SQL NULL is kept as JSON
            // null.
            if (!value.isUndefined())
                row.insert(columns.fieldName(i), value);
        }
        rows.append(row);
    }
    return rows;
}

QJsonArray StandardTableModel::getJsonValues(const QString& columnName, const QString& needle) const
{
    // An empty column name selects every row; a name the table lacks returns an empty array.
    const QString column = columnName.isEmpty() ? QString() : checkedColumn(m_writeModel, columnName, "getJsonValues");
    if (!columnName.isEmpty() && column.isEmpty())
        return QJsonArray();
    QString statement = QStringLiteral("SELECT * from ") + m_tableName;
    if (!column.isEmpty())
        statement += QStringLiteral(" WHERE `") + column + QStringLiteral("`=?");
    QSqlQuery query(m_db);
    query.prepare(statement);
    if (!column.isEmpty())
        query.addBindValue(needle.isNull() ? QStringLiteral("") : needle);
    if (!query.exec()) {
        qWarning().noquote() << "SQL Error: " + query.lastError().text() + " in " + statement;
        return QJsonArray();
    }
    return queryToJson(query);
}

QJsonArray StandardTableModel::getDistinctValues(const QString& columnName) const
{
    const QString column = checkedColumn(m_writeModel, columnName, "getDistinctValues");
    if (column.isEmpty())
        return QJsonArray();
    QSqlQuery query(m_db);
    const QString statement = QStringLiteral("SELECT DISTINCT `") + column + QStringLiteral("` from ") + m_tableName;
    if (!query.exec(statement)) {
        qWarning().noquote() << "SQL Error: " + query.lastError().text() + " in " + statement;
        return QJsonArray();
    }
    return queryToJson(query);
}
