/*
 * Manages the default SQL connection and the table models on it, and moves rows between the local
 * database and the server. A static list of definitions maps each DbTables value to its table, its
 * name in incoming sync data and its relations; createModel builds a StandardTableModel from it,
 * and getModel caches one per table for the object's lifetime. Connecting removes outdated files
 * first through checkMigration, then opens the file or creates it from the schema resource. Sync
 * down hands named row arrays to the matching model. Sync up builds joined select statements per
 * group and collects changed rows as JSON, while changeTimeFloor, beginSyncUp and the per-user
 * marks keep new change stamps after every time already sent.
 */
#include "databaseinstance.h"

#include "commons.h"
#include "dbrelation.h"
#include "sqlvalues.h"
#include "standardtablemodel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QtDebug>

// The schema resource lives in this static library; referencing its
// initialiser keeps the linker from dropping it.
static void initDatabaseResources()
{
    Q_INIT_RESOURCE(database);
}

namespace {

// One relation of a model: the key column, the related table, the field shown in place of the key,
// and a kind number passed unchanged to dbrelation.
struct RelationDefinition {
    const char* keyColumn;
    const char* table;
    const char* displayField;
    int kind;
};

struct ModelDefinition {
    DatabaseInstance::DbTables table;
    const char* modelTable;
    const char* routingName; // name under which incoming rows arrive; null: none
    QList<RelationDefinition> relations;
};

// Built once on the first call and kept for the program's life, so findDefinition can return
// pointers into it; a table without an entry, such as DbNone, gets no model.
const QList<ModelDefinition>& modelDefinitions()
{
    using DI = DatabaseInstance;
    static const QList<ModelDefinition> definitions = {
        {DI::DbUser, "user", "user", {{"idrole", "role", "rolename", 0}, {"idstate", "state", "statename", 0}}},
        {DI::DbUserassign,
         "userassign",
         "userassign",
         {{"iduserassignedto", "user", "username", 0}, {"iduser", "user", "username", 0}}},
        {DI::DbUserLog, "log", "log", {}},
        {DI::DbConfigurationset, "configurationset", "configurationset", {{"iduser", "user", "username", 0}}},
        {DI::DbParameterSetting,
         "parametersetting",
         "parametersetting",
         {{"idparameter", "parameter", "parametername", 0}, {"idconfigurationset", "configurationset", "name", 0}}},
        {DI::DbModule, "module", "module", {{"idmodulecategory", "modulecategory", "modulecategoryname", 0}}},
        {DI::DbModuleCategory, "modulecategory", "modulecategory", {}},
        {DI::DbPcb, "pcb", "pcb", {}},
        {DI::DbLogReport, "view_report_logentries", "logreport", {}},
        {DI::DbSystemReport, "view_report_system", "systemreport", {}},
        {DI::DbSystemUserReport, "view_report_system_user", nullptr, {}},
        {DI::DbSystemModule,
         "systemmodule",
         "systemmodule",
         {{"idsystem", "system", "systemname", 0},
          {"idmodule", "view_module", "designator", 1},
          {"idmodule", "module", "serialnumber", 2}}},
        {DI::DbModulePcb,
         "modulepcb",
         "modulepcb",
         {{"idmodule", "view_module", "designator", 1},
          {"idmodule", "module", "serialnumber", 2},
          {"idpcb", "pcb", "serialnumber", 0}}},
        {DI::DbSystemUser,
         "systemuser",
         "systemuser",
         {{"idsystem", "system", "systemname", 0}, {"iduser", "user", "username", 0}}},
        {DI::DbDeviceLog, "logentry", "logentry", {}},
        {DI::DbSystem, "system", "system", {}},
        {DI::DbBranchUser,
         "branchuser",
         "branchuser",
         {{"idbranch", "branch", "label", 0}, {"iduser", "user", "username", 0}}},
        {DI::DbBranch, "branch", "branch", {}},
        {DI::DbLastSync, "lastsync", "lastsync", {}},
        {DI::DbRole, "role", "role", {}},
        {DI::DbParameter, "parameter", "parameter", {}},
    };
    return definitions;
}

// Linear search; null when the table has no definition, which createModel and getModel pass on as
// a null model.
const ModelDefinition* findDefinition(DatabaseInstance::DbTables table)
{
    for (const ModelDefinition& definition : modelDefinitions()) {
        if (definition.table == table)
            return &definition;
    }
    return nullptr;
}

// Tables of each upward synchronisation group, in order.
QList<DatabaseInstance::DbTables> syncGroup(int group)
{
    // An unknown group number gives an empty list, and syncUpStatements then returns no
    // statements.
    switch (group) {
    case 0:
        return {DatabaseInstance::DbDeviceLog};
    case 1:
        return {DatabaseInstance::DbConfigurationset, DatabaseInstance::DbParameterSetting};
    case 2:
        // Joining both narrows the rows to the user and the users assigned to it.
        return {DatabaseInstance::DbUser, DatabaseInstance::DbUserassign};
    default:
        return {};
    }
}

} // namespace

// Only definitions with a routing name are registered, so applyTableRows can map a name like
// "systemmodule" to DbSystemModule, while rows for DbSystemUserReport can never arrive by name.
DatabaseInstance::DatabaseInstance(QObject* parent) : QObject(parent)
{
    initDatabaseResources();
    for (const ModelDefinition& definition : modelDefinitions()) {
        if (definition.routingName)
            m_tableNames.insert(QString::fromLatin1(definition.routingName), definition.table);
    }
}

DatabaseInstance::~DatabaseInstance()
{
    // Models hold handles of the connection; they go before it does.
    qDeleteAll(m_models);
    m_models.clear();
    // A connection added elsewhere is left alone; only one added by connectDatabase is closed and
    // removed.
    if (m_ownsConnection) {
        QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false).close();
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    }
}

QString DatabaseInstance::dataDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DatabaseInstance::localDatabasePath() const
{
    return dataDirectory() + QDir::separator() + m_databaseFileName;
}

// ---------------------------------------------------------------------------
// Files and connection

bool DatabaseInstance::checkMigration()
{
    const QDir directory(dataDirectory());
    bool removed = false;

    const QString offline = directory.filePath(QStringLiteral("pandor_offline.db"));
    // The old file is removed whatever version is recorded.
    if (QFile::exists(offline)) {
        if (QFile::remove(offline)) {
            qInfo().noquote() << "removed old offline database " + offline;
            removed = true;
        } else {
            qWarning().noquote() << "WARNING: could not remove old offline database " + offline;
        }
    }

    const QString local = directory.filePath(m_databaseFileName);
    if (QFile::exists(local)) {
        bool isNumber = false;
        // A missing or non-numeric setting counts as another version, so a file whose version was
        // never recorded is removed too. Example: setting "2" with databaseVersion 3 removes the
        // file; setting "3" keeps it.
        const int version = Commons::instance()->getSetting(QStringLiteral("databaseVersion")).toInt(&isNumber);
        if (!isNumber || version != databaseVersion) {
            // A file that cannot be removed stays in place and does not count as removed.
            if (QFile::remove(local)) {
                qInfo().noquote() << "removed database " + local + " of version "
                                         + (isNumber ? QString::number(version) : QStringLiteral("unknown"));
                removed = true;
            } else {
                qWarning().noquote() << "WARNING: could not remove outdated database " + local;
            }
        }
    }
    return removed;
}

bool DatabaseInstance::connectDatabase(bool remote, const QString& host, const QString& databaseName,
                                       const QString& userName, const QString& password, int port)
{
    if (remote) {
        // An already usable default connection is kept and reported as false, so a second call
        // adds no second connection under the same name.
        if (isDatabaseUsable())
            return false;
        qInfo().noquote() << " Connecting to Database Server: " + host;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
        m_ownsConnection = true;
        db.setHostName(host);
        db.setDatabaseName(databaseName);
        db.setUserName(userName);
        db.setPassword(password);
        db.setPort(port);
        // The structure is never created on the remote server.
        return openDefaultConnection(false);
    }

    QDir().mkpath(dataDirectory());
    const QString path = localDatabasePath();
    qInfo().noquote() << "Local Database file: " + path;
    // Decided before opening, since opening an SQLite file creates it.
    const bool create = !QFile::exists(path);
    if (create)
        qInfo() << "db file not existing, creating initial structure...";
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    m_ownsConnection = true;
    db.setDatabaseName(path);
    // The result tells only whether the file was missing; it is the same whether or not the open
    // succeeded.
    if (!openDefaultConnection(create))
        return create;

    // A file just created skips the probe; an existing one must answer a select on `user` to count
    // as usable.
    if (create || isDatabaseUsable()) {
        createIndexes(db);
        reportIfReadOnly(db, path);
        return create;
    }
    // The probe is repeated only to get its error for classifying it.
    const QSqlError error = QSqlQuery(QStringLiteral("select * from `user`;")).lastError();
    if (isLockError(error)) {
        // Another program holds the file: it is not damaged, only busy.
        qCritical().noquote() << "ERROR: local database " + path + " is locked by another program: " + error.text();
        emit Commons::instance()->onShowToast(tr("The local database is in use by another program: %1").arg(path),
                                              Commons::LONG);
        return create;
    }
    // A damaged or foreign file is kept for the user to rescue or remove;
    // writing a new structure into it could destroy what is left.
    qCritical().noquote() << "ERROR: local database " + path + " is not usable and was left untouched: " + error.text();
    emit Commons::instance()->onShowToast(tr("The local database is damaged: %1").arg(path), Commons::LONG);
    return create;
}

bool DatabaseInstance::isLockError(const QSqlError& error)
{
    // SQLite's primary result codes SQLITE_BUSY and SQLITE_LOCKED, under any extended code.
    const int code = error.nativeErrorCode().toInt() & 0xFF;
    // Example: an extended code of 517 gives 517 & 0xFF = 5, a lock; an error code that is not a
    // number gives 0, not a lock.
    return code == 5 || code == 6;
}

void DatabaseInstance::reportIfReadOnly(QSqlDatabase& db, const QString& path)
{
    // Setting the schema's own version to itself is a write that changes nothing.
    QSqlQuery query(db);
    int version = 0;
    // A failing read leaves the version at 0, and writing 0 back still tests whether the file
    // takes writes.
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        version = query.value(0).toInt();
    if (query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)))
        return;
    const QSqlError error = query.lastError();
    if (isLockError(error))
        return; // busy for a moment; nothing is read-only about it
    qCritical().noquote() << "ERROR: local database " + path + " cannot be written: " + error.text();
    emit Commons::instance()->onShowToast(tr("The local database is read-only; changes cannot be saved: %1").arg(path),
                                          Commons::LONG);
}

bool DatabaseInstance::openDefaultConnection(bool createStructure)
{
    // Passing false fetches the connection without opening it, so the open below is the one whose
    // error is reported.
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.open()) {
        qCritical().noquote() << "Could not connect to  database! " + db.lastError().text();
        return false;
    }
    if (createStructure) {
        createInitialStructure();
        // The version is recorded even when single schema statements failed, since
        // createInitialStructure only logs them.
        Commons::instance()->setSetting(QStringLiteral("databaseVersion"), databaseVersion);
    }
    qInfo() << "Connected to database";
    return true;
}

bool DatabaseInstance::isDatabaseUsable() const
{
    if (!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)))
        return false;
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    // A connection that is not yet open is opened here; one that fails to open counts as unusable.
    if (!db.isValid() || !(db.isOpen() || db.open()))
        return false;
    QSqlQuery query(db);
    // A database without a `user` table counts as unusable.
    return query.exec(QStringLiteral("select * from `user`;")) && !query.lastError().isValid();
}

void DatabaseInstance::createIndexes(QSqlDatabase& db)
{
    // Every uploaded event entry is first looked up among those stored (an
    // upload repeated stores nothing twice); without an index each look-up reads
    // the whole table. Created on every connection so that files made before
    // keep their data and gain the index too.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS `logentry_pcb_time` ON `logentry` (`pcbserial`, `timestamp`)")))
        qWarning().noquote() << "WARNING: could not index the event log: " + query.lastError().text();
}

void DatabaseInstance::createInitialStructure()
{
    QFile file(QStringLiteral(":/database/initialStructure.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical() << "error opening file: " << file.error();
        return;
    }
    const QString schema = QString::fromUtf8(file.readAll());
    // Statements end at ';' and nowhere else; a statement that fails (a view
    // defined twice keeps its first definition) does not stop the rest.
    const QStringList statements = schema.split(QLatin1Char(';'));
    QSqlDatabase db = QSqlDatabase::database();
    // One transaction for the whole structure: a file database otherwise syncs
    // to disk after every statement, which a first start waits for. A failing
    // statement rolls back alone and leaves the transaction open.
    const bool ownTransaction = db.transaction();
    for (const QString& statement : statements) {
        QSqlQuery query(db);
        query.exec(statement);
        const QSqlError error = query.lastError();
        // The piece after the last ';' is usually blank and fails; blank pieces are logged at
        // debug level, not as warnings.
        if (error.isValid() && !statement.trimmed().isEmpty())
            qWarning().noquote() << "schema statement failed: " + error.text();
        else
            qDebug().noquote() << "schema statement: " + error.text();
    }
    // When transaction() failed, each statement ran by itself and nothing is committed here.
    if (ownTransaction && !db.commit())
        qCritical().noquote() << "could not store the database structure: " + db.lastError().text();
}

// ---------------------------------------------------------------------------
// Models

StandardTableModel* DatabaseInstance::getModel(DbTables table)
{
    // One model per table, created on first request and kept until destruction.
    if (StandardTableModel* model = m_models.value(table, nullptr))
        return model;
    StandardTableModel* model = createModel(table);
    if (!model)
        return nullptr;
    m_models.insert(table, model);

    StandardTableModel* users = m_models.value(DbUser, nullptr);
    StandardTableModel* userLog = m_models.value(DbUserLog, nullptr);
    // Connected once, when the second of the two models is created, since a later request for
    // either returns the cached model above; from then on each change of the user model's read
    // data refreshes the user log model.
    if ((table == DbUser || table == DbUserLog) && users && userLog)
        connect(users, &StandardTableModel::readModelChanged, userLog, &StandardTableModel::refresh);
    return model;
}

StandardTableModel* DatabaseInstance::createModel(DbTables table)
{
    const ModelDefinition* definition = findDefinition(table);
    if (!definition)
        return nullptr;
    QList<dbrelation*> relations;
    for (const RelationDefinition& relation : definition->relations) {
        relations << new dbrelation(QString::fromLatin1(relation.keyColumn), QString::fromLatin1(relation.table),
                                    QString::fromLatin1(relation.displayField), relation.kind);
    }
    // The model is a child of this object and is also kept in m_models, which the destructor
    // deletes.
    auto* model = new StandardTableModel(QString::fromLatin1(definition->modelTable), QSqlDatabase::database(), relations,
                                         this);
    // The relations become children of the model and are deleted with it.
    for (dbrelation* relation : qAsConst(relations))
        relation->setParent(model);
    // Every model but the last-sync one gets the floor, which changeTimeFloor computes partly from
    // the last-sync model through getMaxLastSync.
    if (table != DbLastSync)
        model->setChangeTimeFloor([this] { return changeTimeFloor(); });
    // Only active rows; a read source without idstate has nothing to filter.
    if (model->readModel()->hasColumn(QStringLiteral("idstate")))
        model->filterByColumn(QStringLiteral("idstate"), QStringLiteral("1"));
    return model;
}

// ---------------------------------------------------------------------------
// Users and synchronisation bookkeeping

void DatabaseInstance::setupLocalUser(const QJsonObject& userinfo)
{
    // A missing iduser gives 0.
    const int iduser = userinfo.value(QStringLiteral("iduser")).toInt();
    QSqlDatabase db = QSqlDatabase::database();
    // Replacing the row is one step: a failing insert keeps the old row, so
    // the user can still log in without the server.
    const bool ownTransaction = db.transaction();

    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE from `user` WHERE `iduser`=?"));
    remove.addBindValue(iduser);
    remove.exec();

    QSqlQuery insert(db);
    // Values are bound by position, so they must follow the column order of `user`; the last one
    // is the current time in seconds.
    insert.prepare(QStringLiteral("INSERT INTO `user` VALUES (?,?,?,?,?,?,?,?)"));
    insert.addBindValue(iduser);
    insert.addBindValue(userinfo.value(QStringLiteral("firstname")).toString());
    insert.addBindValue(userinfo.value(QStringLiteral("surname")).toString());
    insert.addBindValue(userinfo.value(QStringLiteral("idrole")).toInt());
    insert.addBindValue(userinfo.value(QStringLiteral("idstate")).toInt());
    insert.addBindValue(userinfo.value(QStringLiteral("username")).toString());
    insert.addBindValue(userinfo.value(QStringLiteral("password")).toString());
    insert.addBindValue(QDateTime::currentSecsSinceEpoch());
    if (!insert.exec()) {
        qWarning().noquote() << "SQL error: " + insert.lastError().text();
        // When transaction() returned false, the delete above has already taken effect.
        if (ownTransaction)
            db.rollback();
        return;
    }
    if (ownTransaction)
        db.commit();
}

qint64 DatabaseInstance::getLastSync(int iduser)
{
    qint64 time = 0;
    if (StandardTableModel* model = getModel(DbLastSync)) {
        // Only the user's first row counts; no row, or no model, gives 0.
        const QJsonArray rows = model->getJsonValues(QStringLiteral("iduser"), QString::number(iduser));
        if (!rows.isEmpty())
            time = rows.first().toObject().value(QStringLiteral("time")).toVariant().toLongLong();
    }
    qDebug() << "last sync time for user " << iduser << " is " << time;
    return time;
}

void DatabaseInstance::setLastSync(int iduser, qint64 time)
{
    StandardTableModel* model = getModel(DbLastSync);
    if (!model)
        return;
    QJsonObject row;
    row.insert(QStringLiteral("time"), time);
    // iduser is stored as text, like the value getLastSync filters by.
    row.insert(QStringLiteral("iduser"), QString::number(iduser));
    model->JSONtoDb(QJsonArray{row});
}

qint64 DatabaseInstance::getMaxLastSync()
{
    StandardTableModel* model = getModel(DbLastSync);
    if (!model)
        return 0;
    qint64 latest = 0;
    // Reads every user's row; an empty table gives 0.
    const QJsonArray rows = model->getJsonValues();
    for (const QJsonValue& row : rows)
        latest = qMax(latest, row.toObject().value(QStringLiteral("time")).toVariant().toLongLong());
    return latest;
}

namespace {
bool ensureSyncUpMarks(QSqlDatabase db)
{
    QSqlQuery query(db);
    // Runs on every call, so a database whose structure lacks the table still gets it; on failure
    // readers answer 0 and writers store nothing.
    if (query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS `syncupmark` (`iduser` int PRIMARY KEY, `time` int NOT NULL)")))
        return true;
    qWarning().noquote() << "WARNING: no table for the sync-up marks: " + query.lastError().text();
    return false;
}
} // namespace

qint64 DatabaseInstance::syncUpMark(int iduser)
{
    QSqlDatabase db = QSqlDatabase::database();
    if (!ensureSyncUpMarks(db))
        return 0;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT `time` FROM `syncupmark` WHERE `iduser` = ?"));
    query.addBindValue(iduser);
    // No row, or a failing query, gives 0: no mark.
    return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
}

void DatabaseInstance::setSyncUpMark(int iduser, qint64 time)
{
    // Loads the stored marks into m_syncUpFloor while it is still -1; otherwise the qMax below
    // would start from -1 and ignore larger marks stored before.
    changeTimeFloor(); // the marks stored so far count for the floor as well
    QSqlDatabase db = QSqlDatabase::database();
    if (!ensureSyncUpMarks(db))
        return;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO `syncupmark` (`iduser`, `time`) VALUES (?, ?) ON CONFLICT(`iduser`) "
                                 "DO UPDATE SET `time` = MAX(`time`, excluded.`time`)"));
    query.addBindValue(iduser);
    query.addBindValue(time);
    if (!query.exec())
        qWarning().noquote() << "WARNING: sync-up mark not stored: " + query.lastError().text();
    // Example: a mark of 1202 raises the floor to at least 1201.
    m_syncUpFloor = qMax(m_syncUpFloor, time - 1);
}

qint64 DatabaseInstance::changeTimeFloor()
{
    // Read once per object; afterwards setSyncUpMark and beginSyncUp keep it current. Example:
    // stored marks 300 and 900 give a floor of 899.
    if (m_syncUpFloor < 0) {
        m_syncUpFloor = 0;
        QSqlDatabase db = QSqlDatabase::database();
        if (ensureSyncUpMarks(db)) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT MAX(`time`) FROM `syncupmark`")) && query.next())
                m_syncUpFloor = qMax<qint64>(0, query.value(0).toLongLong() - 1);
        }
    }
    // The latest sync-down time of any user counts as well.
    return qMax(getMaxLastSync(), m_syncUpFloor);
}

qint64 DatabaseInstance::beginSyncUp()
{
    // Example: now 1000 with floor 1200 gives 1201; now 1500 with floor 1200 gives 1500. Raising
    // the floor to it puts every later change stamp after it.
    const qint64 through = qMax(QDateTime::currentSecsSinceEpoch(), changeTimeFloor() + 1);
    m_syncUpFloor = qMax(m_syncUpFloor, through);
    return through;
}

QList<DatabaseInstance::SyncUpStatement> DatabaseInstance::syncUpStatements(int group, qint64 since, int iduser)
{
    QList<StandardTableModel*> models;
    for (DbTables table : syncGroup(group)) {
        if (StandardTableModel* model = getModel(table))
            models << model;
    }
    if (models.isEmpty())
        return {};

    // Every statement of the group selects from the first table joined with the others.
    const QString first = models.first()->tableName();
    QSet<QString> joined{first};
    QStringList clauses;
    for (const StandardTableModel* model : qAsConst(models)) {
        // Each model adds its join clauses against the set of tables joined so far.
        const QString clause = model->joinClauses(joined);
        if (!clause.isEmpty())
            clauses << clause;
    }
    const QString joinText = clauses.join(QLatin1Char(' '));
    const bool byUser = joined.contains(QStringLiteral("user")) && joined.contains(QStringLiteral("userassign"));
    const bool withSystemModule = joined.contains(QStringLiteral("systemmodule"));

    QList<SyncUpStatement> statements;
    for (const StandardTableModel* model : qAsConst(models)) {
        const QString table = model->tableName();
        SyncUpStatement statement;
        statement.tableName = table;
        const QSqlRecord record = model->writeModel()->record();
        for (int i = 0; i < record.count(); ++i) {
            statement.columns << record.fieldName(i);
            statement.columnTypes << int(record.field(i).type());
        }
        // Rows changed at or after since are taken; with since 0 only rows whose idstate is 1.
        QString condition = QStringLiteral(" where (`") + table + QStringLiteral("`.`lastmodified` >= ?");
        if (since == 0)
            condition += QStringLiteral(" and `") + table + QStringLiteral("`.idstate = 1");
        statement.text = QStringLiteral("select ") + model->columnList(true) + QStringLiteral(" from  `") + first
                         + QStringLiteral("` ") + joinText + QLatin1Char(' ') + condition;
        // Bound values follow the placeholders in order: since, since again for systemmodule, then
        // iduser twice. Example: since 700 with neither systemmodule nor both user tables joined
        // gives the values [700].
        statement.values << since;
        if (withSystemModule) {
            // A change to the joined systemmodule row selects the row as well.
            statement.text += QStringLiteral(" ") + QStringLiteral(" or systemmodule.lastmodified >= ? ");
            statement.values << since;
        }
        statement.text += QStringLiteral(" ) ");
        if (byUser) {
            statement.text += QStringLiteral(" ")
                              + QStringLiteral(" and (`user`.iduser = ? or `userassign`.iduserassignedto = ?) and "
                                               "`user`.idstate = 1 ");
            statement.values << iduser << iduser;
        }
        statements << statement;
    }
    return statements;
}

void DatabaseInstance::collectSyncUp(int group, QJsonArray& out, qint64 since, int iduser)
{
    const QList<SyncUpStatement> statements = syncUpStatements(group, since, iduser);
    for (const SyncUpStatement& statement : statements) {
        QSqlQuery query(QSqlDatabase::database());
        query.setForwardOnly(true);
        query.prepare(statement.text);
        for (const QVariant& value : statement.values)
            query.addBindValue(value);
        if (!query.exec()) {
            qWarning().noquote() << "SQL Error: " + query.lastError().text() + " in " + statement.text;
            continue;
        }
        QJsonArray rows;
        while (query.next()) {
            QJsonObject row;
            // Values are read by position, so columnList(true) must list the write model's columns
            // in record order.
            for (int i = 0; i < statement.columns.size(); ++i) {
                const QJsonValue value = SqlValues::toJson(statement.columnTypes.at(i), query.value(i));
                // Columns that SqlValues::toJson turns into undefined are left out of the row.
                if (!value.isUndefined())
                    row.insert(statement.columns.at(i), value);
            }
            rows.append(row);
        }
        // A table without changed rows adds nothing to out.
        if (!rows.isEmpty())
            out.append(QJsonObject{{QStringLiteral("tablename"), statement.tableName}, {QStringLiteral("rows"), rows}});
    }
}

void DatabaseInstance::applySyncAll(const QJsonArray& all)
{
    for (const QJsonValue& element : all) {
        const QJsonObject table = element.toObject();
        // Each element becomes a one-key object, so tables are applied in the order of the array.
        applySyncObject(QJsonObject{{table.value(QStringLiteral("tablename")).toString(),
                                     table.value(QStringLiteral("rows"))}});
    }
}

void DatabaseInstance::applySyncObject(const QJsonObject& tables)
{
    QElapsedTimer start;
    start.start();
    // A QJsonObject iterates its keys sorted by name, so several tables in one object are applied
    // in that order, not in the order they were sent.
    for (auto it = tables.constBegin(); it != tables.constEnd(); ++it) {
        const QJsonArray rows = it.value().toArray();
        if (rows.isEmpty())
            continue;
        applyTableRows(it.key(), rows);
        // The time counts from the start of the whole object, so each figure includes the tables
        // applied before it.
        qInfo().noquote() << "sync " + QString::number(rows.size()) + " items of " + it.key() + " took "
                                 + QString::number(start.elapsed()) + "ms";
    }
}

void DatabaseInstance::applyTableRows(const QString& tableName, const QJsonArray& rows)
{
    const auto known = m_tableNames.constFind(tableName);
    // Rows under a name not registered in the constructor are logged and dropped.
    if (known == m_tableNames.constEnd()) {
        qWarning().noquote() << "Error: no table named " + tableName + "!";
    } else if (StandardTableModel* model = getModel(known.value())) {
        model->JSONtoDb(rows);
        model->refresh();
    }
    // Lets pending events run after each table, also after an unknown name, so a long sync does
    // not hold up the event loop.
    QCoreApplication::processEvents();
}
