#pragma once

#include <QObject>
#include <QString>

// Vocabulary of the mediator protocol: command codes and answer states.
class MediatorCommon : public QObject
{
    Q_OBJECT

public:
    enum MediatorCommands : int {
        COMMAND_LOGIN = 100,
        COMMAND_CREATE_USER = 101,
        COMMAND_DELETE_USER = 102,
        COMMAND_LOGOUT = 103,
        COMMAND_SERVER_PING = 104,
        COMMAND_REGISTER_USER = 105,
        COMMAND_CHANGE_PASSWORD = 106,
        COMMAND_DEFINE_SYSTEM = 107,
        COMMAND_DEFINE_MODULE = 108,
        COMMAND_SYNC_ALL_DOWN = 109,
        COMMAND_SYNC_ALL_UP = 110,
    };
    Q_ENUM(MediatorCommands)

    enum MediatorCommandState : int { MEDIATOR_PENDING = 0, MEDIATOR_SUCCESS = 1, MEDIATOR_FAILED = 2 };
    Q_ENUM(MediatorCommandState)

    using QObject::QObject;

    // "Pending", "Success", "Failed", or "Unknown" for any other answer code.
    static QString commandStateToString(int state);
};
