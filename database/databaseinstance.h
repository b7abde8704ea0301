#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class StandardTableModel;

// Owns the program's single SQL connection (the framework's default one):
// where the database lives, its creation from the schema in the resources,
// the removal of databases of an older version, the table models that serve
// each table, and the database side of the synchronisation with the server.
class QSqlError;

class DatabaseInstance : public QObject
{
    Q_OBJECT

public:
    enum DbTables {
        DbNone = 0,
        DbUser = 1,
        DbUserassign = 2,
        DbUserLog = 3,
        DbConfigurationset = 4,
        DbParameterSetting = 5,
        DbModule = 6,
        DbModuleCategory = 7,
        DbPcb = 8,
        DbLogReport = 9,
        DbSystemReport = 10,
        DbSystemUserReport = 11,
        DbSystemModule = 12,
        DbModulePcb = 13,
        DbSystemUser = 14,
        DbDeviceLog = 15,
        DbSystem = 16,
        DbBranchUser = 17,
        DbBranch = 18,
        DbLastSync = 19,
        DbRole = 20,
        DbParameter = 21,
    };
    Q_ENUM(DbTables)

    // Written to the setting "databaseVersion" whenever the local file is
    // created; a file of any other version is removed at the next start.
    static constexpr int databaseVersion = 3;
    static constexpr int defaultMySqlPort = 3306;

    // One statement of an upward synchronisation, ready to run.
    struct SyncUpStatement {
        QString tableName;
        QStringList columns;
        QList<int> columnTypes; // QMetaType ids of the table's columns
        QString text;
        QVariantList values;
    };

    explicit DatabaseInstance(QObject* parent = nullptr);
    ~DatabaseInstance() override;

    QString databaseFileName() const { return m_databaseFileName; }
    // The per-user application data folder that holds the local database.
    static QString dataDirectory();

    // Run once before connecting: removes "pandor_offline.db" and a local
    // database of another version. True when a file was removed.
    bool checkMigration();

    // Remote: opens a MySQL connection unless a usable one exists; returns
    // whether it was opened. Local: opens the SQLite file, creating it from
    // the schema when missing; returns whether it was created.
    bool connectDatabase(bool remote, const QString& host, const QString& databaseName, const QString& userName,
                         const QString& password, int port = defaultMySqlPort);
    bool isDatabaseUsable() const;
    void createInitialStructure();

    Q_INVOKABLE StandardTableModel* getModel(DatabaseInstance::DbTables table);

    qint64 getLastSync(int iduser);
    void setLastSync(int iduser, qint64 time);
    qint64 getMaxLastSync();

    // Sync up keeps a mark of its own per user, apart from the sync-down time:
    // rows changed while offline carry times before the next sync down and
    // must still go up. The mark is the time from which rows have not yet been
    // confirmed by the server (0: none ever).
    qint64 syncUpMark(int iduser);
    // Raises the user's mark (a lower time is ignored).
    void setSyncUpMark(int iduser, qint64 time);
    // Starts collecting a sync up: returns the time through which every row
    // changed so far is stamped; changes from now on are stamped after it, so
    // a confirmed sync up may set the mark to this time + 1 and lose nothing.
    qint64 beginSyncUp();
    // Changes are stamped after this time (the last sync down, the last sync up begun).
    qint64 changeTimeFloor();

    // Rows changed since `since` of a synchronisation group (0: event log,
    // 1: configuration sets with their parameter settings, 2: users edited here
    // with their assignments to instructors).
    QList<SyncUpStatement> syncUpStatements(int group, qint64 since, int iduser);
    void collectSyncUp(int group, QJsonArray& out, qint64 since, int iduser);

    void applyTableRows(const QString& tableName, const QJsonArray& rows);
    void applySyncObject(const QJsonObject& tables);

signals:
    // Rows of the user's configuration sets were changed here and have to go up.
    void userSetsChanged(int iduser);

public slots:
    void setupLocalUser(const QJsonObject& userinfo);
    void applySyncAll(const QJsonArray& all);

private:
    StandardTableModel* createModel(DbTables table);
    QString localDatabasePath() const;
    bool openDefaultConnection(bool createStructure);
    static void createIndexes(QSqlDatabase& db);
    // A lock held by another connection or program (the file itself may be fine).
    static bool isLockError(const QSqlError& error);
    // Tells the user when the file opens but takes no writes.
    static void reportIfReadOnly(QSqlDatabase& db, const QString& path);

    const QString m_databaseFileName = QStringLiteral("pandor_local.db");
    QMap<DbTables, StandardTableModel*> m_models;
    QHash<QString, DbTables> m_tableNames;
    bool m_ownsConnection = false;
    qint64 m_syncUpFloor = -1; // -1: not yet read from the marks stored
};
