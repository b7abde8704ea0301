/*
 * Declares the QObject controller that the QML front end binds to through properties: transport
 * connection state, the local and server login, the recorded system with the devices that fail to
 * match it, and the set of pending server command codes. Public slots take requests from the
 * interface, such as choosing a bus interface, logging in, managing users, syncing and exporting
 * logs, and they also take results from the server client. Sent server commands are held as
 * PendingCommand records in a string-keyed table, and mediatorResult receives a uid string with
 * each command's state and result. Properties share a few NOTIFY signals, so one emission makes
 * QML re-read a whole group.
 */
#pragma once

#include "mediatorcommon.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>

// Only pointers to these types appear in this header, so forward declarations are enough and their
// headers stay out of every file that includes this one.
class AbstractDevice;
class CanOpenWrapper;
class CommInterface;
class Communication;
class DatabaseHelper;
class DatabaseInstance;
class FirmwareUpdater;
class TestBench;
class LogEntry;
class MediatorClient;
class QQmlContext;
class QThread;
class SecurityMan;
class StandardTableModel;

// The central controller: owns the transports and their thread, the network
// manager, the firmware service, the database, the security object and the
// server client; connects interfaces, logs users in, sends server commands and
// acts on their results, matches the bus against the recorded system, stores
// event logs and exports them.
class Vantor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ getIsScanning NOTIFY scanningChanged)
    Q_PROPERTY(bool isConnected READ isConnected WRITE setIsConnected NOTIFY connectionStatusChanged)
    Q_PROPERTY(bool isConnecting READ isConnecting WRITE setIsConnecting NOTIFY connectionStatusChanged)
    Q_PROPERTY(bool isMediatorLoggedIn READ isMediatorLoggedIn NOTIFY mediatorLoggedInChanged)
    Q_PROPERTY(bool isMediatorConnected READ isMediatorConnected NOTIFY mediatorConnectedChanged)
    Q_PROPERTY(QStringList interfaces READ interfaces NOTIFY interfacesChanged)
    Q_PROPERTY(bool loggingIn READ loggingIn WRITE setLoggingIn NOTIFY loggedInChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(int userRole READ userRole WRITE setUserRole NOTIFY loggedInChanged)
    Q_PROPERTY(int iduser READ iduser WRITE setIduser NOTIFY loggedInChanged)
    Q_PROPERTY(QString fullname READ fullname WRITE setFullname NOTIFY loggedInChanged)
    Q_PROPERTY(bool isSystemMatching READ isSystemMatching WRITE setIsSystemMatching NOTIFY attachedSystemChanged)
    Q_PROPERTY(QJsonObject system READ system WRITE setSystem NOTIFY attachedSystemChanged)
    // QML sees the pending command codes as a list.
    Q_PROPERTY(QVariantList mediatorCommands READ mediatorCommandList NOTIFY mediatorCommandsChanged)
    Q_PROPERTY(QList<AbstractDevice*> missingCAN READ missingCAN NOTIFY attachedSystemChanged)
    Q_PROPERTY(QList<AbstractDevice*> missingDB READ missingDB NOTIFY attachedSystemChanged)

public:
    explicit Vantor(QObject* parent = nullptr);
    ~Vantor() override;

    // Publishes the controller and its companions to the QML engine.
    void setContextProperties(QQmlContext* context);

    // isConnected and isConnecting both notify through connectionStatusChanged, so one emission
    // makes QML re-read the pair.
    bool isConnected() const { return m_isConnected; }
    void setIsConnected(bool value);
    bool isConnecting() const { return m_isConnecting; }
    bool isMediatorLoggedIn() const;
    bool isMediatorConnected() const;
    QStringList interfaces() const { return m_interfaces; }
    bool loggingIn() const { return m_loggingIn; }
    void setLoggingIn(bool value);
    // Being logged in means having a non-negative user id; m_iduser starts at -1, so a new
    // controller reports logged out, and an id of -1 reports logged out again.
    bool loggedIn() const { return m_iduser >= 0; }
    int userRole() const { return m_userRole; }
    // loggingIn, loggedIn, userRole, iduser and fullname all notify through loggedInChanged, so
    // setting several of them can be followed by a single emission.
    void setUserRole(int role);
    int iduser() const { return m_iduser; }
    void setIduser(int id);
    QString fullname() const { return m_fullname; }
    void setFullname(const QString& name);
    bool isSystemMatching() const { return m_isSystemMatching; }
    void setIsSystemMatching(bool matching);
    QJsonObject system() const { return m_system; }
    // Returns the set by value for C++ callers; QML reads the same codes through
    // mediatorCommandList instead.
    QSet<int> mediatorCommands() const { return m_mediatorCommands; }
    QVariantList mediatorCommandList() const;
    // These lists, system and isSystemMatching all notify through attachedSystemChanged, so a new
    // match result refreshes every one of them together.
    QList<AbstractDevice*> missingCAN() const { return m_missingCAN; }
    QList<AbstractDevice*> missingDB() const { return m_missingDB; }

    // These return the stored pointers as they are; each member defaults to nullptr, so callers
    // get null for any companion that has not been assigned.
    CanOpenWrapper* canOpen() const { return m_canOpen; }
    FirmwareUpdater* firmwareUpdater() const { return m_firmwareUpdater; }
    DatabaseInstance* database() const { return m_database; }
    MediatorClient* mediatorClient() const { return m_mediator; }
    Communication* communication() const { return m_communication; }

    // Sends a server command with its arguments; refused without connection or,
    // for most commands, without a server login.
    void sendMediatorCommand(int command, const QVariant& first = QVariant(), const QVariant& second = QVariant());

signals:
    void mediatorCommandsChanged();
    void attachedSystemChanged();
    void requestRegisterResult(bool result);
    void deviceLogsChanged();
    void mediatorLoggedInChanged();
    void mediatorConnectedChanged();
    void loggedInChanged();
    void loginFailed();
    void newLogMessage(QString logline);
    void connectionStatusChanged();
    void interfacesChanged();
    void newFirmwareVersion();
    void scanningChanged();
    void btDiscoveryError();
    void gotNewUserInfo(QJsonObject userInfo);
    void interfaceLost();

public slots:
    void refreshInterfaces();
    void selectInterface(QString name);
    void disconnectInterface();
    void requestCreateUser(QJsonObject userdata);
    void requestDeleteUser(int userID);
    void requestRegisterUser(QJsonObject userdata);
    void requestChangePassword(QJsonObject data);
    void applyConfigSet(int nodeID, int parameter, QString parameterSetID);
    bool getIsScanning();
    void checkLoginRemote(QString user, QString pw);
    void checkLogin(QString user, QString pw);
    void logout();
    void exportModuleLog(AbstractDevice* device, QUrl exportFolder);
    void exportSystemLog(QUrl exportFolder);
    void requestDefineConnectedSystem(int userID, QString systemName);
    void requestUpdatePcbDefinition(QJsonObject info);
    void testSetMediatorConnectivity(bool connected);
    void requestSyncAllUp(int userID);
    // The overload without an argument forwards -1, the same value m_iduser holds when no user is
    // logged in.
    void requestSyncAllUp() { requestSyncAllUp(-1); }
    void hideSplash();
    void saveConfigParameter(QString configSetID, int parameterID, int deviceType, QString value);
    void clearSystem();
    // Receives a command's uid, its final state, a text and a JSON payload; the uid is a QString,
    // the same key type as m_commandTable.
    void mediatorResult(QString uid, MediatorCommon::MediatorCommandState resultCode, QString resultString,
                        QJsonObject resultObject);
    void handleMediatorConnectedChanged(bool connected);
    void setIsConnecting(bool value);
    void newEventLogs(QList<LogEntry*> entries);
    void checkAttachedSystem();
    void setSystem(QJsonObject system);
    QString getParameterName(int parameterID);

private slots:
    void handleInterfaceConnectedChanged(CommInterface* iface, bool connected);
    void handleInterfaceConnectFailed(QString name);
    void handleInterfacesChanged(QStringList interfaces);
    void handleUserInfo(QJsonObject info);

private:
    // A sync up that went in several parts: the mark moves once every part is stored.
    struct SyncUpParts {
        // remaining counts parts still to be stored, failed records that some part failed, and
        // refused counts the parts that were refused; together they decide whether the mark moves.
        int remaining = 0;
        bool failed = false;
        int refused = 0;
    };
    struct PendingCommand {
        int command = 0;
        // A new record starts in MEDIATOR_PENDING until a result changes its state.
        int state = MediatorCommon::MEDIATOR_PENDING;
        // -1 here, as for m_iduser, stands for no logged-in user.
        int iduser = -1;          // who was logged in when it was sent
        qint64 syncUpThrough = 0; // sync up: rows changed up to this time were sent
        // A shared_ptr lets the records of every part of one sync up point to the same
        // SyncUpParts, so the counts are shared across parts and stay alive until the last record
        // holding them is gone.
        std::shared_ptr<SyncUpParts> syncUp;
    };

    StandardTableModel* model(int table) const;
    void loadParameterNames();
    void checkVersion();
    void logoutLocally();
    void setMediatorCommands(const QSet<int>& commands);
    void handleDefineModuleResult(bool success, const QJsonObject& result);
    void handleSyncDownResult(bool success, const QJsonObject& result);
    // Takes the PendingCommand as it was sent, so the result can be judged against the user and
    // the syncUpThrough time that were recorded when the command went out.
    void handleSyncUpResult(const PendingCommand& sent, bool success, const QJsonObject& result);
    void handlePasswordResult(const PendingCommand& sent, bool success, const QJsonObject& result);
    void clearMatching();
    bool writeLogFile(const QString& path, const QString& header, const QStringList& lines);

    QMap<int, QString> m_parameterNames;
    QList<AbstractDevice*> m_missingCAN;
    QList<AbstractDevice*> m_missingDB;
    QList<AbstractDevice*> m_recordedModels; // models of recorded modules, owned here
    FirmwareUpdater* m_firmwareUpdater = nullptr;
    TestBench* m_testBench = nullptr;
    CanOpenWrapper* m_canOpen = nullptr;
    // Sent server commands keyed by a string, alongside the command code, state and sync data each
    // one needs when its result arrives.
    QMap<QString, PendingCommand> m_commandTable;
    // Set of command codes, so each code appears at most once no matter how many commands of that
    // kind are pending.
    QSet<int> m_mediatorCommands;
    DatabaseInstance* m_database = nullptr;
    Communication* m_communication = nullptr;
    QThread* m_commThread = nullptr;
    bool m_isSystemMatching = false;
    bool m_isConnected = false;
    bool m_isConnecting = false;
    QStringList m_interfaces;
    DatabaseHelper* m_databaseHelper = nullptr;
    int m_userRole = 0;
    bool m_loggingIn = false;
    QString m_fullname;
    // -1 means no user; loggedIn tests for a value of at least zero.
    int m_iduser = -1;
    QJsonObject m_system;
    SecurityMan* m_securityMan = nullptr;
    MediatorClient* m_mediator = nullptr;
    // Null while no interface is connected; isConnected is a separate flag and is not derived from
    // this pointer.
    CommInterface* m_connectedInterface = nullptr;
};
