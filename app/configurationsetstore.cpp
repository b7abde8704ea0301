/*
 * Implements the set actions. Each one checks its input, opens a Transaction on the
 * configuration-set model's database and runs prepared statements through run(), passing a
 * `problem` text along. On success it commits and calls succeed(), which clears the error,
 * refreshes both table models and signals the owner's user id. Any failure goes through fail() or
 * refuse(), which store and emit the message. The Transaction's destructor undoes whatever was not
 * committed, so every early return leaves the tables untouched.
 */
#include "configurationsetstore.h"

#include "commons.h"
#include "databaseinstance.h"
#include "standardtablemodel.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtDebug>

namespace {

// The idstate written into every new row and required of every row read. remove() writes
// StandardTableModel::markedDeletedState instead.
constexpr int activeState = 1;

// Runs a prepared statement; on failure names it in `problem`.
bool run(QSqlQuery& query, const QVariantList& values, QString& problem)
{
    // Values are bound by position, so the list order must match the `?` placeholders of the
    // prepared statement.
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    // `problem` is written only on failure. Callers read it after a false return.
    problem = query.lastError().text();
    qWarning().noquote() << "SQL Error: " + problem + " in " + query.lastQuery();
    return false;
}

// The owner of an active set, or -1 with the reason in `problem`.
int ownerOfSet(const QSqlDatabase& db, const QString& setID, QString& problem)
{
    QSqlQuery owner(db);
    // Only active rows match, so a set already marked deleted is reported as gone, the same as a
    // missing one.
    owner.prepare(QStringLiteral("SELECT `iduser` FROM `configurationset` WHERE `idconfigurationset` = ? AND `idstate` = ?"));
    if (!run(owner, {setID, activeState}, problem))
        return -1;
    if (!owner.next()) {
        problem = ConfigurationSetStore::tr("the set is no longer there.");
        return -1;
    }
    return owner.value(0).toInt();
}

} // namespace

// One action's transaction. A page may act while the program stores rows in a
// transaction of its own (it lets events run between rows); the action then
// runs in a savepoint inside it, so it can still be undone alone.
class ConfigurationSetStore::Transaction
{
public:
    // First tries a plain transaction. If the database refuses one, for example because an outer
    // transaction is already open, it falls back to a named savepoint. m_savepoint records which
    // of the two must be ended.
    explicit Transaction(QSqlDatabase db) : m_db(std::move(db))
    {
        if (m_db.transaction()) {
            m_open = true;
            return;
        }
        QSqlQuery query(m_db);
        m_savepoint = m_open = query.exec(QStringLiteral("SAVEPOINT configurationsetstore"));
        if (!m_open)
            m_problem = query.lastError().text().isEmpty() ? m_db.lastError().text() : query.lastError().text();
    }
    ~Transaction()
    {
        // Runs while still open, that is when commit() was never called or failed. A savepoint is
        // rolled back to and then released, so the outer transaction goes on without it.
        if (!m_open)
            return;
        if (!m_savepoint) {
            m_db.rollback();
            return;
        }
        QSqlQuery query(m_db);
        query.exec(QStringLiteral("ROLLBACK TO SAVEPOINT configurationsetstore"));
        query.exec(QStringLiteral("RELEASE SAVEPOINT configurationsetstore"));
    }
    bool isOpen() const { return m_open; }
    QString problem() const { return m_problem; }
    bool commit()
    {
        bool ok = false;
        if (!m_savepoint) {
            ok = m_db.commit();
            if (!ok)
                m_problem = m_db.lastError().text();
        } else {
            QSqlQuery query(m_db);
            ok = query.exec(QStringLiteral("RELEASE SAVEPOINT configurationsetstore"));
            if (!ok)
                m_problem = query.lastError().text();
        }
        // m_open is cleared only on success, so after a failed commit the destructor still undoes
        // the work.
        if (ok)
            m_open = false;
        return ok;
    }

private:
    QSqlDatabase m_db;
    // True while the destructor has work to undo.
    bool m_open = false;
    // Chooses the savepoint statements over commit and rollback.
    bool m_savepoint = false;
    QString m_problem;
};

ConfigurationSetStore::ConfigurationSetStore(QObject* parent) : QObject(parent) {}

QObject* ConfigurationSetStore::database() const
{
    return m_database;
}

void ConfigurationSetStore::setDatabase(QObject* database)
{
    // An object that is not a DatabaseInstance becomes null and clears the database.
    // databaseChanged is emitted only when the pointer actually changes.
    auto* instance = qobject_cast<DatabaseInstance*>(database);
    if (m_database == instance)
        return;
    m_database = instance;
    emit databaseChanged();
}

StandardTableModel* ConfigurationSetStore::sets() const
{
    // Null when there is no database. Every action checks this before using the model.
    return m_database ? m_database->getModel(DatabaseInstance::DbConfigurationset) : nullptr;
}

StandardTableModel* ConfigurationSetStore::settings() const
{
    return m_database ? m_database->getModel(DatabaseInstance::DbParameterSetting) : nullptr;
}

// "0,10,20,30,40,50,60,70,80,90,100" gives eleven parts, each within 0–100, so it is true. "0,10"
// has two parts and is false. An empty text splits into one empty part and is also false. Spaces
// around a part are allowed because each part is trimmed.
bool ConfigurationSetStore::isCurve(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 11)
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int point = part.trimmed().toInt(&ok);
        if (!ok || point < 0 || point > 100)
            return false;
    }
    return true;
}

// Always returns false, so the bool actions can return fail(...) directly. errorChanged is emitted
// even when the message repeats.
bool ConfigurationSetStore::fail(const QString& message)
{
    qWarning().noquote() << "configuration sets: " + message;
    m_error = message;
    emit errorChanged();
    emit failed(message);
    return false;
}

QString ConfigurationSetStore::refuse(const QString& message)
{
    fail(message);
    return QString();
}

// The error is cleared, and errorChanged emitted, only when there was one. Callers reach this
// point only after checking that both models exist, which is why m_database is used without a
// check.
void ConfigurationSetStore::succeed(int userID)
{
    if (!m_error.isEmpty()) {
        m_error.clear();
        emit errorChanged();
    }
    sets()->refreshChain();
    settings()->refreshChain();
    emit m_database->userSetsChanged(userID);
}

bool ConfigurationSetStore::insertSetting(const QString& id, const QString& value, const QVariant& parameter,
                                          const QVariant& category, const QString& setID, QString& problem)
{
    StandardTableModel* model = settings();
    QSqlQuery query(model->readModel()->database());
    query.prepare(QStringLiteral("INSERT INTO `parametersetting` (`idparametersetting`, `value`, `idparameter`, "
                                 "`idmodulecategory`, `idconfigurationset`, `lastmodified`, `idstate`) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // The column order is id, value, parameter, category, set, timestamp, state. The timestamp
    // comes from the settings model, as its own edits would stamp it.
    if (!run(query, {id, value, parameter, category, setID, model->changeTimestamp(), activeState}, problem))
        return false;
    model->logAction(id, StandardTableModel::actionCreate, QStringLiteral("New entry created"));
    return true;
}

QString ConfigurationSetStore::insertSet(int userID, const QString& name, const QVariant& car, QString& problem)
{
    StandardTableModel* model = sets();
    const QString setID = Commons::instance()->generateGUID();
    QSqlQuery query(model->readModel()->database());
    query.prepare(QStringLiteral("INSERT INTO `configurationset` (`idconfigurationset`, `iduser`, `idcar`, `name`, "
                                 "`lastmodified`, `idstate`) VALUES (?, ?, ?, ?, ?, ?)"));
    if (!run(query, {setID, userID, car, name, model->changeTimestamp(), activeState}, problem))
        return QString();
    model->logAction(setID, StandardTableModel::actionCreate, QStringLiteral("New entry created"));
    return setID;
}

QString ConfigurationSetStore::newSetRefusal(int userID, const QString& name, const QString& curve) const
{
    // The checks run in this order, and the first failing one gives the reason. An empty curve is
    // allowed and means the set gets no curve row.
    if (!sets() || !settings())
        return tr("there is no database.");
    if (userID < 0)
        return tr("no user is chosen.");
    if (name.isEmpty())
        return tr("it needs a name.");
    if (!curve.isEmpty() && !isCurve(curve))
        return tr("the curve is invalid.");
    return QString();
}

QString ConfigurationSetStore::create(int userID, const QString& name, const QString& curve)
{
    const QString notCreated = tr("The set was not created: %1");
    // The name is trimmed before the check, so "  " counts as empty.
    const QString trimmed = name.trimmed();
    const QString refusal = newSetRefusal(userID, trimmed, curve);
    if (!refusal.isEmpty())
        return refuse(notCreated.arg(refusal));

    // The transaction opens only after validation, so a refused request never opens one.
    Transaction transaction(sets()->readModel()->database());
    if (!transaction.isOpen())
        return refuse(notCreated.arg(transaction.problem()));
    QString problem;
    const QString setID = insertSet(userID, trimmed, 1, problem);
    // Short-circuit order: the curve row is written only after the set row succeeds, and commit
    // runs only if both inserts succeeded. If an insert failed, `problem` already holds its text;
    // otherwise the commit failed and the transaction's text is used. Either way the destructor
    // undoes the inserts.
    if (setID.isEmpty()
        || (!curve.isEmpty()
            && !insertSetting(Commons::instance()->generateGUID(), curve, curveParameter, curveCategory, setID, problem))
        || !transaction.commit()) {
        if (problem.isEmpty())
            problem = transaction.problem();
        return refuse(notCreated.arg(problem));
    }
    succeed(userID);
    return setID;
}

QString ConfigurationSetStore::duplicate(int userID, const QString& name, const QString& sourceSetID,
                                         const QString& curve)
{
    const QString notCreated = tr("The set was not created: %1");
    const QString trimmed = name.trimmed();
    const QString refusal = newSetRefusal(userID, trimmed, curve);
    if (!refusal.isEmpty())
        return refuse(notCreated.arg(refusal));

    Transaction transaction(sets()->readModel()->database());
    if (!transaction.isOpen())
        return refuse(notCreated.arg(transaction.problem()));
    // The same connection the transaction was opened on.
    const QSqlDatabase db = sets()->readModel()->database();
    QString problem;

    QSqlQuery source(db);
    source.prepare(QStringLiteral("SELECT `idcar` FROM `configurationset` WHERE `idconfigurationset` = ? AND `idstate` = ?"));
    if (!run(source, {sourceSetID, activeState}, problem))
        return refuse(notCreated.arg(problem));
    if (!source.next())
        return refuse(notCreated.arg(tr("the set is no longer there.")));
    // A source with no car gets 1, the value create() uses.
    const QVariant car = source.value(0).isNull() ? QVariant(1) : source.value(0);
    // Releases the result set before further statements run on the same connection.
    source.finish();

    struct Row {
        QString id;
        QString value;
        QVariant parameter;
        QVariant category;
    };
    // All source settings are read and the query finished before any insert, so reading and
    // writing never interleave on one connection.
    QList<Row> rows;
    QSqlQuery read(db);
    read.prepare(QStringLiteral("SELECT `idparametersetting`, `value`, `idparameter`, `idmodulecategory` "
                                "FROM `parametersetting` WHERE `idconfigurationset` = ? AND `idstate` = ?"));
    if (!run(read, {sourceSetID, activeState}, problem))
        return refuse(notCreated.arg(problem));
    while (read.next())
        rows.append({read.value(0).toString(), read.value(1).toString(), read.value(2), read.value(3)});
    read.finish();

    const QString setID = insertSet(userID, trimmed, car, problem);
    if (setID.isEmpty())
        return refuse(notCreated.arg(problem));
    bool curveCopied = false;
    // With source "abc", a row id "abc-7" becomes setID + "-7". An id such as "x1" gets a fresh
    // GUID.
    const QString keyPrefix = sourceSetID + QLatin1Char('-');
    for (const Row& row : qAsConst(rows)) {
        // Keys made of the set's id keep their form; any other key is a new id.
        const QString id = row.id.startsWith(keyPrefix) ? setID + row.id.mid(sourceSetID.size())
                                                        : Commons::instance()->generateGUID();
        // A row counts as the curve row by its parameter alone. A given curve replaces the value
        // of every such row, and the flag records that the source had one.
        const bool isCurveRow = row.parameter.toInt() == curveParameter;
        const QString value = isCurveRow && !curve.isEmpty() ? curve : row.value;
        curveCopied = curveCopied || isCurveRow;
        if (!insertSetting(id, value, row.parameter, row.category, setID, problem))
            return refuse(notCreated.arg(problem));
    }
    // A curve was given but the source had no curve row, so one is added, as create() does.
    if (!curveCopied && !curve.isEmpty()
        && !insertSetting(Commons::instance()->generateGUID(), curve, curveParameter, curveCategory, setID, problem))
        return refuse(notCreated.arg(problem));
    if (!transaction.commit())
        return refuse(notCreated.arg(transaction.problem()));
    succeed(userID);
    return setID;
}

bool ConfigurationSetStore::remove(const QString& setID)
{
    const QString failedText = tr("The set was not deleted: %1");
    if (!sets() || !settings())
        return fail(failedText.arg(tr("there is no database.")));
    Transaction transaction(sets()->readModel()->database());
    if (!transaction.isOpen())
        return fail(failedText.arg(transaction.problem()));
    const QSqlDatabase db = sets()->readModel()->database();
    QString problem;

    // Also confirms the set is still active. The owner found here is the user that succeed()
    // announces.
    const int userID = ownerOfSet(db, setID, problem);
    if (userID < 0)
        return fail(failedText.arg(problem));

    // Settings first: a set is never gone while rows of it still count.
    QSqlQuery rows(db);
    // Marks every setting of the set, whatever its state, with a fresh timestamp. The action is
    // logged once, under the set's id, not once per setting.
    rows.prepare(QStringLiteral("UPDATE `parametersetting` SET `idstate` = ?, `lastmodified` = ? "
                                "WHERE `idconfigurationset` = ?"));
    if (!run(rows, {StandardTableModel::markedDeletedState, settings()->changeTimestamp(), setID}, problem))
        return fail(failedText.arg(problem));
    settings()->logAction(setID, StandardTableModel::actionDelete,
                          QStringLiteral("Marked entry from parametersetting as deleted."));
    QSqlQuery set(db);
    set.prepare(QStringLiteral("UPDATE `configurationset` SET `idstate` = ?, `lastmodified` = ? "
                               "WHERE `idconfigurationset` = ?"));
    if (!run(set, {StandardTableModel::markedDeletedState, sets()->changeTimestamp(), setID}, problem))
        return fail(failedText.arg(problem));
    sets()->logAction(setID, StandardTableModel::actionDelete,
                      QStringLiteral("Marked entry from configurationset as deleted."));
    if (!transaction.commit())
        return fail(failedText.arg(transaction.problem()));
    succeed(userID);
    return true;
}

bool ConfigurationSetStore::saveCurve(const QString& setID, const QString& settingID, const QString& curve)
{
    const QString failedText = tr("The curve was not saved: %1");
    if (!sets() || !settings())
        return fail(failedText.arg(tr("there is no database.")));
    // The curve is validated before any transaction is opened.
    if (!isCurve(curve))
        return fail(failedText.arg(tr("the curve is invalid.")));
    Transaction transaction(sets()->readModel()->database());
    if (!transaction.isOpen())
        return fail(failedText.arg(transaction.problem()));
    const QSqlDatabase db = sets()->readModel()->database();
    QString problem;

    const int userID = ownerOfSet(db, setID, problem);
    if (userID < 0)
        return fail(failedText.arg(problem));

    QSqlQuery update(db);
    // Matching on the set, the curve parameter and the active state means a setting id from
    // another set, a non-curve row or a deleted row updates nothing.
    update.prepare(QStringLiteral("UPDATE `parametersetting` SET `value` = ?, `lastmodified` = ? "
                                  "WHERE `idparametersetting` = ? AND `idconfigurationset` = ? AND `idparameter` = ? "
                                  "AND `idstate` = ?"));
    if (!run(update, {curve, settings()->changeTimestamp(), settingID, setID, curveParameter, activeState}, problem))
        return fail(failedText.arg(problem));
    // Zero rows means there is no such curve. More than one is refused as well. In both cases the
    // destructor rolls the update back.
    if (update.numRowsAffected() != 1)
        return fail(failedText.arg(tr("the set has no such curve.")));
    settings()->logAction(settingID, StandardTableModel::actionUpdate, QStringLiteral("Changed value to ") + curve);
    if (!transaction.commit())
        return fail(failedText.arg(transaction.problem()));
    succeed(userID);
    return true;
}
