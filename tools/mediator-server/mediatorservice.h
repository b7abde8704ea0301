#pragma once

#include "mediatorcommon.h"

#include <QJsonObject>
#include <QString>

class MediatorStore;

// What the reference server does for each command: takes a request document
// and the state of the connection it came on, changes the store, and returns
// the answer document. Knows nothing of sockets.
class MediatorService
{
public:
    // Per connection: who is logged in on it. The role is read again from
    // the store for every request, so a changed role or a deleted user takes
    // effect at once.
    struct Session {
        int iduser = -1;
        int idrole = 0;
    };

    explicit MediatorService(MediatorStore& store) : m_store(store) {}

    QJsonObject answer(const QJsonObject& request, Session& session);
    // A failed answer to the request with the text.
    static QJsonObject refusal(const QJsonObject& request, const QString& text);

    // The one form of stored password the server makes and checks: "$2a$",
    // cost 12, salt and hash in bcrypt's alphabet. Anything else (another
    // cost above all, which could take hours to check) is never hashed against.
    static bool isOwnHash(const QString& hash);

    // Flags of a define-module answer ("resulCode").
    enum ModuleResult : int {
        PcbExisting = 0x01,
        ModuleExisting = 0x02,
        UnknownDeviceType = 0x04,
        ParametersRecovered = 0x08,
        InvalidParameter = 0x10,
        ModuleIgnored = 0x20,
    };

private:
    struct Result {
        bool success = false;
        QString text;
        QJsonObject content;
    };

    Result login(const QJsonObject& request, Session& session);
    Result createUser(const QJsonObject& data, const Session& session);
    Result deleteUser(int iduser, const Session& session);
    Result registerUser(const QJsonObject& data);
    Result changePassword(int iduser, const QJsonObject& data, const Session& session);
    void refreshSession(Session& session) const;
    Result defineSystem(int iduser, const QJsonObject& content, const Session& session);
    Result defineModule(const QJsonObject& content, const Session& session);
    Result syncDown(qint64 since, const Session& session);
    Result syncUp(const QJsonArray& tables, const Session& session);

    // What became of one row of a sync up.
    // Outdated: older than the change the server holds; counted as refused.
    enum class RowOutcome { Stored, Unchanged, Refused, Outdated };
    RowOutcome storeLogEntry(QJsonObject row, const Session& session);
    RowOutcome storeSet(const QJsonObject& row, const Session& session);
    RowOutcome storeSetting(const QJsonObject& row, const Session& session);
    // Stores a set or setting row stamped with the server's clock, unless it
    // equals the stored row or is older than it.
    RowOutcome storeStamped(const QString& table, const QJsonObject& row, const QJsonObject& stored);
    RowOutcome storeUserEdit(const QJsonObject& row, const Session& session);
    RowOutcome storeAssignment(const QJsonObject& row, const Session& session);

    // The session looks after this user: itself, an instructor its assigned
    // clients, technicians and experts everyone.
    bool looksAfter(const Session& session, int iduser) const;
    // An active user's row; empty when there is none.
    QJsonObject activeUser(int iduser) const;
    // The session may change this existing user at all (looks after it, and the user's role not above its own).
    bool mayEdit(const Session& session, const QJsonObject& user) const;
    // The session may set this user's password or delete it: its own account,
    // or a user of a lower role that it looks after.
    bool mayManageAccount(const Session& session, const QJsonObject& user) const;
    // The session may write rows (systems, sets, settings) owned by this user.
    bool mayWriteFor(const Session& session, int owner) const;
    // The session may use this PCB and module (define them, take them into a
    // system): they are in no system, or in one of a user it may write for.
    bool mayUseHardware(const Session& session, const QString& pcbSerial, const QString& moduleSerial) const;
    // The session may upload event-log entries of this PCB (mayUseHardware).
    bool mayLogFor(const Session& session, const QString& pcbSerial) const;
    // The stored password matches; only the server's own form is ever hashed against.
    static bool checkPassword(const QString& password, const QString& storedHash);
    int findOrCreatePcb(const QJsonObject& device, qint64 now);
    int findOrCreateModule(const QJsonObject& device, int idcategory, qint64 now);
    void linkModulePcb(int idmodule, int idpcb, int leg, qint64 now);
    // A bcrypt hash of a new password; a value in the server's own hash form
    // (what the program sends when it creates a user) is kept.
    static QString passwordHash(const QString& password);

    MediatorStore& m_store;
};
