#pragma once

// Fixture shared by the data-store tests: a fresh local SQLite file in the
// test's private data folder, and small helpers to read the database directly.

#include "commons.h"
#include "databaseinstance.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QtTest>

#include <memory>

namespace TestDatabase {

inline void initSettings()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("VANTOR_TEST_TMP"), "run through ctest (private HOME)");
    Commons::instance()->setSettingsApplicationName(QStringLiteral("VantorTest"));
    qRegisterMetaType<Commons::ToastDuration>();
}

inline QString localPath()
{
    return QDir(DatabaseInstance::dataDirectory()).filePath(QStringLiteral("pandor_local.db"));
}

// Deletes any previous file and connects, so the schema is created anew.
inline std::unique_ptr<DatabaseInstance> fresh()
{
    QFile::remove(localPath());
    auto db = std::make_unique<DatabaseInstance>();
    db->connectDatabase(false, QString(), QString(), QString(), QString());
    return db;
}

// Runs a statement on the default connection; fails the test on error.
inline QSqlQuery exec(const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query;
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("test statement failed: %s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return query;
}

inline QVariant scalar(const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query = exec(statement, values);
    return query.next() ? query.value(0) : QVariant();
}

inline int count(const QString& table, const QString& where = QString(), const QVariantList& values = {})
{
    return scalar(QStringLiteral("select count(*) from `") + table + QStringLiteral("`")
                      + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                  values)
        .toInt();
}

// Row counts of every table, to show that a statement changed nothing.
inline QMap<QString, int> allCounts()
{
    QMap<QString, int> counts;
    QSqlQuery tables = exec(QStringLiteral("select name from sqlite_master where type = 'table' and name not like 'sqlite_%'"));
    while (tables.next())
        counts.insert(tables.value(0).toString(), count(tables.value(0).toString()));
    return counts;
}

} // namespace TestDatabase
