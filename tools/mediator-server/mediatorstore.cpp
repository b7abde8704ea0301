/*
 * Keeps the server's data in SQLite through a connection of its own name: open creates the schema
 * from a compiled-in SQL resource and seeds demo rows, but only when the file did not exist
 * before. After that, select, selectOne, exec, nextId and insertRow run prepared statements on
 * that connection, and toJson and fromJson carry values between SQL and JSON, so rows come back as
 * objects keyed by column name. A failing statement is logged and reported as false or an empty
 * result. The destructor closes the connection and removes its name.
 */
#include "mediatorstore.h"

#include "commons.h"
#include "passwordhash.h"

#include <QDateTime>
#include <QFile>
#include <QJsonValue>
#include <QMetaEnum>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QtDebug>

// The schema resource is compiled into the data-store library.
static void initSchemaResource()
{
    // Registers the resource compiled into the data-store library, so the ":/database/" path in
    // createSchema resolves; createSchema calls this before opening the file.
    Q_INIT_RESOURCE(database);
}

// The plain password of every seeded user; seedDemoData hashes it once and prints it in its log
// line.
const QString MediatorStore::demoPassword = QStringLiteral("demo");

namespace {
// SQL NULL becomes JSON null. Integer and boolean columns become JSON numbers (true gives 1),
// doubles stay doubles, and any other type, such as a date or text, passes through toString.
QJsonValue toJson(const QVariant& value)
{
    // Tested before the type, because a null integer column would otherwise come out as 0 rather
    // than null.
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return QJsonValue(value.toLongLong());
    case QMetaType::Double:
        return QJsonValue(value.toDouble());
    default:
        return QJsonValue(value.toString());
    }
}

// Turns a JSON member into a bound value. Whole doubles become qint64 so they bind as integers
// (3.0 gives 3, 2.5 stays 2.5), booleans become 0 or 1, and null, arrays and objects become a null
// QVariant, which binds as SQL NULL.
QVariant fromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (number == double(qint64(number)))
            return qint64(number);
        return number;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return int(value.toBool());
    default:
        return QVariant();
    }
}
} // namespace

// The UUID makes each store's connection name unique, so several stores and a client's default
// connection can live in one process.
MediatorStore::MediatorStore()
    : m_connectionName(QStringLiteral("mediator-store-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

MediatorStore::~MediatorStore()
{
    {
        // The handle lives in an inner block so it is destroyed before removeDatabase; Qt warns
        // about a connection that is removed while a handle to it still exists.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

// Whole seconds since the epoch, the unit of every time column this file writes.
qint64 MediatorStore::now()
{
    return QDateTime::currentSecsSinceEpoch();
}

QSqlDatabase MediatorStore::database() const
{
    // false: a closed connection is not reopened here; before open() this returns an invalid
    // handle.
    return QSqlDatabase::database(m_connectionName, false);
}

bool MediatorStore::open(const QString& path)
{
    // Checked before opening, because SQLite creates a missing file on open and the file would
    // then always exist.
    const bool create = !QFile::exists(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(path);
    // The server's worker and an inspecting connection share the file.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open()) {
        qCritical().noquote() << "ERROR: cannot open the mediator store " + path + ": " + db.lastError().text();
        return false;
    }
    // An existing file is used as it is, even when it holds no tables.
    if (create) {
        qInfo().noquote() << "creating mediator store " + path;
        createSchema();
        seedDemoData();
    }
    return true;
}

void MediatorStore::createSchema()
{
    initSchemaResource();
    QFile file(QStringLiteral(":/database/initialStructure.sql"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << "ERROR: no schema resource:" << file.errorString();
        return;
    }
    // Statements end at ';'; a view defined twice keeps its first definition.
    const QStringList statements = QString::fromUtf8(file.readAll()).split(QLatin1Char(';'));
    QSqlQuery query(database());
    for (const QString& statement : statements) {
        // Blank pieces, such as the text after the last ';', are skipped. Statements that fail are
        // not checked.
        if (!statement.trimmed().isEmpty())
            query.exec(statement);
    }
}

void MediatorStore::seedDemoData()
{
    const qint64 t = now();
    QSqlDatabase db = database();
    // One transaction for all seed rows. A failing insert is logged by exec, and the rest are
    // still committed.
    db.transaction();
    // All demo users share one hash of the demo password: a first start then
    // costs one bcrypt round, not one per user.
    const QString hash = PasswordHash::generate(demoPassword);
    const struct {
        int id;
        const char* name;
        const char* first;
        const char* surname;
        int role;
    } users[] = {
        {1, "expert", "Erik", "Expert", Commons::ROLE_EXPERT},
        {2, "technician", "Tina", "Technician", Commons::ROLE_TECHNICIAN},
        {3, "instructor", "Ines", "Instructor", Commons::ROLE_INSTRUCTOR},
        {4, "client", "Carl", "Client", Commons::ROLE_USER},
    };
    for (const auto& user : users) {
        // Values go in by position, so the user table's column order from the schema decides where
        // each one lands; the literal 1 fills the fifth column.
        exec(QStringLiteral("INSERT INTO `user` VALUES (?,?,?,?,1,?,?,?)"),
             {user.id, QString::fromLatin1(user.first), QString::fromLatin1(user.surname), user.role,
              QString::fromLatin1(user.name), hash, t});
    }
    // Pairs user 3, the instructor, with user 4, the client.
    exec(QStringLiteral("INSERT INTO userassign VALUES (1, 3, 4, ?, 1)"), {t});
    // Release channels: the instructor and the client follow the demo branch, the
    // technician chooses between it and a beta; the expert has none (only "stable").
    exec(QStringLiteral("INSERT INTO branch VALUES (1, 'demo', 'Demo branch', ?, 1), (2, 'beta', 'Beta', ?, 1)"),
         {t, t});
    // Branch 1 goes to users 3, 4 and 2, and branch 2 to user 2 alone; user 1 has no row.
    exec(QStringLiteral("INSERT INTO branchuser VALUES (1, 1, 3, 1, ?), (2, 1, 4, 1, ?), (3, 1, 2, 1, ?), "
                        "(4, 2, 2, 1, ?)"),
         {t, t, t, t});

    const struct {
        int id;
        const char* name;
        uint type;
    } categories[] = {
        {1, "CPU", Commons::DEVTYPE_CPU},
        {2, "MicroWheel", Commons::DEVTYPE_HMI_MICROWHEEL},
        {3, "Actuator", Commons::DEVTYPE_AC_HELMIX},
        {4, "Accelerator", Commons::DEVTYPE_AC_STANDALONE},
        {5, "MotorControl", Commons::DEVTYPE_MC_BAM},
        {6, "CarInterface", Commons::DEVTYPE_CARINTERFACE},
        {7, "Battery", Commons::DEVTYPE_BATTERY},
    };
    for (const auto& category : categories) {
        exec(QStringLiteral("INSERT INTO modulecategory VALUES (?,?,?,1,?)"),
             {category.id, QString::fromLatin1(category.name), qint64(category.type), t});
    }
    // The linearity parameter gets its own lower-case name here, so the loop below skips its enum
    // key to avoid inserting the same id twice.
    exec(QStringLiteral("INSERT INTO parameter VALUES (?, 'accelerator linearity', ?, 1)"),
         {int(Commons::PARAM_ACCELERATOR_LINEARITY), t});
    // The system parameters under their names with blanks ("HMI Steer Progressivity").
    const QMetaEnum parameters = QMetaEnum::fromType<Commons::ConfigParameters>();
    for (int i = 0; i < parameters.keyCount(); ++i) {
        if (parameters.value(i) == Commons::PARAM_ACCELERATOR_LINEARITY)
            continue;
        // Each key's enum value becomes the parameter id, so stored ids equal the program's
        // constants.
        exec(QStringLiteral("INSERT INTO parameter VALUES (?, ?, ?, 1)"),
             {parameters.value(i), QString::fromLatin1(parameters.key(i)).replace(QLatin1Char('_'), QLatin1Char(' ')), t});
    }

    // One system of the demo client: a CPU on leg A and an actuator on leg B.
    exec(QStringLiteral("INSERT INTO system VALUES (1, 'Demo system', 1, ?, ?, 0)"), {t, t});
    exec(QStringLiteral("INSERT INTO systemuser VALUES (1, ?, 1, 4, 1, ?)"), {t, t});
    exec(QStringLiteral("INSERT INTO pcb VALUES (1, '1.0', '1001.0001.0001.0001', 'CPU-0001', 1, ?), "
                        "(2, '1.0', '1002.0001.0001.0001', '', 1, ?)"),
         {t, t});
    exec(QStringLiteral("INSERT INTO module VALUES (1, 1, '2.1', '2001.0001.0001.0001', 1, ?, 0, ?), "
                        "(2, 3, '2.1', '2003.0001.0001.0001', 1, ?, 0, ?)"),
         {t, t, t, t});
    // Module 1 sits on PCB 1 and module 2 on PCB 2; the final 0 and 1 tell leg A from leg B, as
    // the comment above the system rows says.
    exec(QStringLiteral("INSERT INTO modulepcb VALUES (1, 1, 1, 1, ?, ?, 0, 0), (2, 2, 2, 1, ?, ?, 0, 1)"),
         {t, t, t, t});
    exec(QStringLiteral("INSERT INTO systemmodule VALUES (1, 1, 1, ?, 0, 1, ?), (2, 1, 2, ?, 0, 1, ?)"),
         {t, t, t, t});
    exec(QStringLiteral("INSERT INTO configurationset VALUES ('demo-set-1', 4, NULL, 'Demo curve', ?, 1)"), {t});
    // SQL builds the key from the set id, the bound device type and 4, joined by '-'; the value
    // holds eleven points from 0 to 100.
    exec(QStringLiteral("INSERT INTO parametersetting VALUES ('demo-set-1-' || ? || '-4', "
                        "'0,10,20,30,40,50,60,70,80,90,100', 4, 4, 'demo-set-1', ?, 1)"),
         {qint64(Commons::DEVTYPE_AC_STANDALONE), t});
    db.commit();
    qInfo() << "seeded demo users expert, technician, instructor and client, password" << demoPassword;
}

QJsonArray MediatorStore::select(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(database());
    // Rows are read once in order, so the driver need not cache them.
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    QJsonArray rows;
    // A failed query returns an empty array, so the caller cannot tell it apart from a query that
    // found no rows.
    if (!query.exec()) {
        qWarning().noquote() << "WARNING: store query failed: " + query.lastError().text() + " in " + sql;
        return rows;
    }
    // Keys come from the result's field names, so a column alias in the SQL becomes the JSON key.
    const QSqlRecord record = query.record();
    while (query.next()) {
        QJsonObject row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), toJson(query.value(i)));
        rows.append(row);
    }
    return rows;
}

QJsonObject MediatorStore::selectOne(const QString& sql, const QVariantList& values) const
{
    const QJsonArray rows = select(sql, values);
    // Gives an empty object when there is no row or the query failed; any rows after the first are
    // dropped.
    return rows.isEmpty() ? QJsonObject() : rows.first().toObject();
}

bool MediatorStore::exec(const QString& sql, const QVariantList& values) const
{
    QSqlQuery query(database());
    // Values bind in order to the '?' marks, so the list must match them in count and order.
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning().noquote() << "WARNING: store statement failed: " + query.lastError().text() + " in " + sql;
        return false;
    }
    return true;
}

// Empty table: MAX is NULL, COALESCE gives 0, so the id is 1. Ids 1, 2 and 7 give 8. The id is not
// reserved until a row with it is inserted.
int MediatorStore::nextId(const QString& table, const QString& keyColumn) const
{
    // Names come from the server's own code, never from a request.
    QSqlQuery query(database());
    query.exec(QStringLiteral("SELECT COALESCE(MAX(`%1`), 0) + 1 FROM `%2`").arg(keyColumn, table));
    // A query that fails also yields 1.
    return query.next() ? query.value(0).toInt() : 1;
}

QStringList MediatorStore::columns(const QString& table) const
{
    // An unknown table gives an empty record and so an empty list.
    const QSqlRecord record = database().record(table);
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

bool MediatorStore::insertRow(const QString& table, const QJsonObject& row, bool replace) const
{
    // Only the table's own column names reach the statement text.
    QStringList names;
    QStringList marks;
    QVariantList values;
    // Loops over the table's columns, not the row's members: for a table with id, name and active
    // and the row {id:5, name:"x", extra:1}, this gives INSERT INTO `t` (`id`,`name`) VALUES
    // (?,?).
    for (const QString& column : columns(table)) {
        if (!row.contains(column))
            continue;
        names << QLatin1Char('`') + column + QLatin1Char('`');
        marks << QStringLiteral("?");
        values << fromJson(row.value(column));
    }
    // When no member matches a column, or the table is unknown, no statement runs.
    if (names.isEmpty())
        return false;
    // With replace, SQLite's OR REPLACE deletes any row whose key or unique columns clash before
    // inserting.
    return exec(QStringLiteral("INSERT %1 INTO `%2` (%3) VALUES (%4)")
                    .arg(replace ? QStringLiteral("OR REPLACE") : QString(), table, names.join(QLatin1Char(',')),
                         marks.join(QLatin1Char(','))),
                values);
}
