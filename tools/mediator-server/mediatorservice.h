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
    // Per connection: who is logged in on it.
    struct Session {
        int iduser = -1;
        int idrole = 0;
    };

    explicit MediatorService(MediatorStore& store) : m_store(store) {}

    QJsonObject answer(const QJsonObject& request, Session& session);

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
    Result defineSystem(int iduser, const QJsonObject& content, const Session& session);
    Result defineModule(const QJsonObject& content);
    Result syncDown(qint64 since, const Session& session);
    Result syncUp(const QJsonArray& tables, const Session& session);

    // What became of one row of a sync up.
    enum class RowOutcome { Stored, Unchanged, Refused };
    RowOutcome storeLogEntry(QJsonObject row);
    RowOutcome storeSetRow(const QString& table, const QString& keyColumn, const QJsonObject& row,
                           const Session& session);
    RowOutcome storeUserEdit(const QJsonObject& row, const Session& session);
    RowOutcome storeAssignment(const QJsonObject& row, const Session& session);

    bool mayManage(const Session& session, int iduser) const;
    // An active user's row; empty when there is none.
    QJsonObject activeUser(int iduser) const;
    // The session may change this existing user at all (its manager, and the user's role not above its own).
    bool mayEdit(const Session& session, const QJsonObject& user) const;
    int findOrCreatePcb(const QJsonObject& device, qint64 now);
    int findOrCreateModule(const QJsonObject& device, int idcategory, qint64 now);
    void linkModulePcb(int idmodule, int idpcb, int leg, qint64 now);
    // A bcrypt hash of a new password; a value that is a hash already is kept.
    static QString passwordHash(const QString& password);

    MediatorStore& m_store;
};
