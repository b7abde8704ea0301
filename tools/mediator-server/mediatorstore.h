#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The reference server's own SQLite store: the program's schema, filled with
// demo data on first start. A named connection, so a server may run inside a
// process that uses the default connection for a client's database.
class MediatorStore
{
public:
    MediatorStore();
    ~MediatorStore();
    MediatorStore(const MediatorStore&) = delete;
    MediatorStore& operator=(const MediatorStore&) = delete;

    // Opens the file, creating schema and demo data when it is new.
    bool open(const QString& path);
    QSqlDatabase database() const;

    // Rows of a query as JSON objects keyed by column name.
    QJsonArray select(const QString& sql, const QVariantList& values = {}) const;
    QJsonObject selectOne(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement; false (logged) when it fails.
    bool exec(const QString& sql, const QVariantList& values = {}) const;
    // Next free id of a table whose ids are handed out by the server.
    int nextId(const QString& table, const QString& keyColumn) const;
    // Column names of a table, in table order.
    QStringList columns(const QString& table) const;
    // Inserts (or replaces) a row; members that are no column are ignored.
    bool insertRow(const QString& table, const QJsonObject& row, bool replace = false) const;

    static qint64 now();
    static const QString demoPassword;

private:
    void createSchema();
    void seedDemoData();

    QString m_connectionName;
};
