/*
 * Controller behind the QML screens, tying the transport owner, the CANopen wrapper, the firmware
 * updater, the test bench, the local database and the server client together. The constructor
 * creates and wires them, moves the transport owner onto "CommThread" and starts a login from
 * stored credentials. Server requests go out through sendMediatorCommand, which records each
 * request id in m_commandTable; mediatorResult takes every answer back out of that table and
 * dispatches on the command. Bus connections, logins and syncs down all end in
 * checkAttachedSystem, which compares the modules on the bus with the system recorded for them.
 * The destructor's order of steps keeps the transport's thread from waiting on this one forever.
 */
#include "vantor.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "comminterface.h"
#include "communication.h"
#include "databasehelper.h"
#include "databaseinstance.h"
#include "dictionarycatalogue.h"
#include "firmwareupdater.h"
#include "logentry.h"
#include "master/master.h"
#include "mediatorclient.h"
#include "passwordhash.h"
#include "secrets.h"
#include "securityman.h"
#include "standardtablemodel.h"
#include "testbench.h"
#include "writerules.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QQmlContext>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>
#include <QtDebug>

#include <algorithm>

namespace {
Commons* commons()
{
    return Commons::instance();
}

QString commandName(int command)
{
    return commons()->mediatorCommandToString(command);
}

// The toast goes out as a signal of the shared Commons object, shown for the long duration.
void toast(const QString& text)
{
    emit commons()->onShowToast(text, Commons::LONG);
}

// Names from the database become part of a file name: characters that no file
// system takes (or that would lead into another folder) become "_".
QString fileNamePart(QString text)
{
    // Static, so the pattern is compiled once; it covers slash, backslash, colon, wildcards,
    // quote, angle brackets, pipe and control characters 0 to 31. Example: "A/B:1" becomes
    // "A_B_1".
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    return text.replace(unsafe, QStringLiteral("_"));
}

// A user record as a login answer carries it: a user id and a user name.
bool isUserRecord(const QJsonObject& record)
{
    bool idOk = false;
    // The id is read through text, so an answer carrying it as a number or as a string both parse;
    // a missing field gives empty text and fails.
    const int id = record.value(QStringLiteral("iduser")).toVariant().toString().toInt(&idOk);
    return idOk && id >= 0 && record.value(QStringLiteral("username")).isString();
}

QString exportTimestamp()
{
    // Dots and hyphens instead of colons, since the stamp becomes part of export file names.
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy-hh.mm.ss"));
}
} // namespace

Vantor::Vantor(QObject* parent)
    : QObject(parent)
{
    QThread::currentThread()->setObjectName(QStringLiteral("GuiThread"));
    QThread::currentThread()->setPriority(QThread::HighestPriority);
    // -1 stands for no user logged in, the same value logoutLocally sets.
    m_iduser = -1;

    // Created without a parent and handed to its own thread; the destructor deletes it there with
    // deleteLater.
    m_communication = new Communication;
    m_commThread = new QThread(this);
    m_communication->setThread(m_commThread, QStringLiteral("CommThread"));
    m_commThread->start(QThread::InheritPriority);

    // Also without a parent: the destructor deletes it explicitly, after the transport owner's
    // thread has ended.
    m_canOpen = new CanOpenWrapper;
    m_firmwareUpdater = new FirmwareUpdater(m_canOpen, this);
    m_testBench = new TestBench(m_canOpen, this);
    // Role rules hold wherever a write comes from, not only where a page hides a control.
    m_canOpen->setWriteGate([this](quint8 nodeID, quint16 index, quint8 subIndex) {
        // Indices WriteRules does not guard pass at once with a null string; for the rest the
        // current role is judged against the device type, 0 when no device has that node ID.
        if (!WriteRules::guards(index))
            return QString();
        const AbstractDevice* dev = m_canOpen->device(nodeID);
        return WriteRules::refusal(m_userRole, dev ? uint(dev->deviceType()) : 0u, index, subIndex);
    });

    connect(m_communication, &Communication::interfaceLost, this, &Vantor::interfaceLost);
    // Blocking-queued: the transport's thread waits until this thread has wired or unwired the
    // interface and the master, which is the wait the destructor has to release.
    connect(m_communication, &Communication::interfaceConnectedChanged, this,
            &Vantor::handleInterfaceConnectedChanged, Qt::BlockingQueuedConnection);
    connect(m_communication, &Communication::interfaceConnectFailed, this, &Vantor::handleInterfaceConnectFailed);
    connect(m_communication, &Communication::interfacesChanged, this, &Vantor::handleInterfacesChanged);
    connect(m_communication, &Communication::scanningChanged, this, &Vantor::scanningChanged);
    connect(m_communication, &Communication::btDiscoveryError, this, &Vantor::btDiscoveryError);

    m_database = new DatabaseInstance(this);
    // The migration notice is delayed by 2000 ms after construction.
    if (m_database->checkMigration())
        QTimer::singleShot(2000, this, [] { toast(QStringLiteral("Database migration done.")); });
    // A change to a user's sets made here goes up to the server.
    connect(m_database, &DatabaseInstance::userSetsChanged, this, [this](int iduser) { requestSyncAllUp(iduser); });

    connect(m_canOpen, &CanOpenWrapper::systemCPUsChanged, this, &Vantor::checkAttachedSystem);

    // The local database opens before the helper, the models and loadParameterNames use it.
    m_database->connectDatabase(false, QString(), QString(), QString(), QString());
    m_databaseHelper = new DatabaseHelper(this);
    m_databaseHelper->setDatabaseInstance(m_database);
    m_securityMan = new SecurityMan(this);
    m_mediator = new MediatorClient(this);
    m_mediator->setDatabase(m_database);

    // A local login announces its user through this signal; a server login calls handleUserInfo
    // directly.
    connect(this, &Vantor::gotNewUserInfo, this, &Vantor::handleUserInfo);
    connect(m_mediator, &MediatorClient::commandFinished, this, &Vantor::mediatorResult);
    connect(m_mediator, &MediatorClient::newConnectionState, this, &Vantor::mediatorConnectedChanged);
    connect(m_mediator, &MediatorClient::newConnectionState, this, &Vantor::handleMediatorConnectedChanged);
    // Each poll sends a ping, which sendMediatorCommand carries as a latest-firmware request.
    connect(m_mediator, &MediatorClient::pollConnection, this,
            [this] { sendMediatorCommand(MediatorCommon::COMMAND_SERVER_PING); });
    connect(m_mediator, &MediatorClient::loggedInChanged, this, &Vantor::mediatorLoggedInChanged);

    connect(m_canOpen, &CanOpenWrapper::newEventLogs, this, &Vantor::newEventLogs);
    connect(m_canOpen, &CanOpenWrapper::newDownloadProgress, m_firmwareUpdater, &FirmwareUpdater::setDownloadProgress);

    const QString username = commons()->getSetting(QStringLiteral("username")).toString();
    const QString hash = QString::fromUtf8(commons()->getSetting(QStringLiteral("hash"), true).toByteArray());
    // Stored credentials start a login at start-up, locally first and then against the server once
    // it is reachable.
    if (!username.isEmpty() && !hash.isEmpty())
        checkLogin(username, hash);
    checkVersion();
    m_mediator->start();
    loadParameterNames();
    // Starts from the placeholder system, so m_system always has an idsystem and a name.
    clearSystem();
}

Vantor::~Vantor()
{
    qDebug() << "Vantor Destructor ";
    // The test bench's exchanges run on a thread of their own over the stack:
    // that thread ends first.
    delete m_testBench;
    // Nothing the transport owner, the network manager or the server client
    // reports reaches a controller on its way out. The transport owner hands
    // over link changes blocking-queued: a report already posted here holds
    // its thread until it is taken, and this thread is about to wait for that
    // one. Dropping the posted reports releases it.
    for (QObject* companion : {static_cast<QObject*>(m_communication), static_cast<QObject*>(m_canOpen),
                               static_cast<QObject*>(m_mediator)})
        disconnect(companion, nullptr, this, nullptr);
    // With the connections gone nothing new is posted, so emptying the queue now leaves no blocked
    // report behind.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);

    // Queued, so the disconnect runs on "CommThread" before the deleteLater posted below it.
    QMetaObject::invokeMethod(m_communication, "disconnectInterface", Qt::QueuedConnection);
    qDebug() << "deleting communication ";
    // The owner goes on its own thread; that thread ends right after it.
    QThread* commThread = m_commThread;
    // Direct, so the quit happens on the transport's own thread the moment the object is
    // destroyed.
    connect(m_communication, &QObject::destroyed, m_communication, [commThread] { commThread->quit(); },
            Qt::DirectConnection);
    m_communication->deleteLater();
    // Returns once that thread has deleted the transport owner and quit.
    m_commThread->wait();
    qDebug() << "Vantor Destructor done";
    // The placeholder devices made by checkAttachedSystem are owned here.
    qDeleteAll(m_recordedModels);
    delete m_canOpen;
}

void Vantor::setContextProperties(QQmlContext* context)
{
    // Every object is exposed under a fixed name that the screens refer to.
    context->setContextProperty(QStringLiteral("fixedFont"), QFontDatabase::systemFont(QFontDatabase::FixedFont));
    context->setContextProperty(QStringLiteral("canOpen"), m_canOpen);
    context->setContextProperty(QStringLiteral("securityMan"), m_securityMan);
    context->setContextProperty(QStringLiteral("vantor"), this);
    context->setContextProperty(QStringLiteral("commons"), commons());
    context->setContextProperty(QStringLiteral("dictionary"), &DictionaryCatalogue::instance());
    context->setContextProperty(QStringLiteral("dbInstance"), m_database);
    const struct {
        const char* name;
        DatabaseInstance::DbTables table;
    } models[] = {
        {"userassignmodel", DatabaseInstance::DbUserassign},
        {"configurationsetmodel", DatabaseInstance::DbConfigurationset},
        {"parametersettingmodel", DatabaseInstance::DbParameterSetting},
        {"devicelogmodel", DatabaseInstance::DbDeviceLog},
        {"usermodel", DatabaseInstance::DbUser},
        {"userlogmodel", DatabaseInstance::DbUserLog},
        {"logreportmodel", DatabaseInstance::DbLogReport},
        {"branchusermodel", DatabaseInstance::DbBranchUser},
    };
    // Each table model goes out under its own name from the list above.
    for (const auto& entry : models)
        context->setContextProperty(QString::fromLatin1(entry.name), m_database->getModel(entry.table));
    context->setContextProperty(QStringLiteral("fwUpdater"), m_firmwareUpdater);
    context->setContextProperty(QStringLiteral("testBench"), m_testBench);
}

StandardTableModel* Vantor::model(int table) const
{
    // Takes a plain int so QML can pass the table number; it is cast to DbTables without a range
    // check here.
    return m_database->getModel(DatabaseInstance::DbTables(table));
}

// ---------------------------------------------------------------------------
// Properties

void Vantor::setIsConnected(bool value)
{
    // The two connection flags emit only on a real change; the login setters below emit on every
    // call.
    if (m_isConnected == value)
        return;
    m_isConnected = value;
    emit connectionStatusChanged();
}

void Vantor::setIsConnecting(bool value)
{
    if (m_isConnecting == value)
        return;
    m_isConnecting = value;
    emit connectionStatusChanged();
}

bool Vantor::isMediatorLoggedIn() const
{
    return m_mediator->isLoggedIn();
}

bool Vantor::isMediatorConnected() const
{
    return m_mediator->isConnected();
}

void Vantor::setLoggingIn(bool value)
{
    if (m_loggingIn == value)
        return;
    m_loggingIn = value;
    emit loggedInChanged();
}

void Vantor::setUserRole(int role)
{
    // Emits even when the role is unchanged.
    m_userRole = role;
    emit loggedInChanged();
}

void Vantor::setIduser(int id)
{
    m_iduser = id;
    emit loggedInChanged();
}

void Vantor::setFullname(const QString& name)
{
    m_fullname = name;
    emit loggedInChanged();
}

void Vantor::setIsSystemMatching(bool matching)
{
    m_isSystemMatching = matching;
    emit attachedSystemChanged();
}

QVariantList Vantor::mediatorCommandList() const
{
    QVariantList list;
    for (int command : m_mediatorCommands)
        list.append(command);
    return list;
}

void Vantor::setMediatorCommands(const QSet<int>& commands)
{
    // The whole set is replaced, and the screens are told each time.
    m_mediatorCommands = commands;
    emit mediatorCommandsChanged();
}

bool Vantor::getIsScanning()
{
    // Never a blocking call into "CommThread": it may itself be blocked delivering
    // a link report to this thread.
    const bool scanning = m_communication->isScanning();
    // Logs each query of the scanning state.
    qInfo().noquote() << "Vantor is scanning: " + QString::fromLatin1(scanning ? "true" : "false");
    return scanning;
}

// ---------------------------------------------------------------------------
// Interfaces

void Vantor::refreshInterfaces()
{
    qInfo() << " Refreshing interfaces.";
    // Queued, so the refresh runs on "CommThread"; the new list comes back through
    // handleInterfacesChanged.
    QMetaObject::invokeMethod(m_communication, "refreshInterfaces", Qt::QueuedConnection);
}

void Vantor::selectInterface(QString name)
{
    // Ignored while a link is up; a second select while only connecting is not held back here.
    if (m_isConnected)
        return;
    setIsConnecting(true);
    qInfo().noquote() << "Vantor tries to connect to " + name;
    // The connecting flag stays set until handleInterfaceConnectedChanged or
    // handleInterfaceConnectFailed clears it.
    QMetaObject::invokeMethod(m_communication, "connectInterface", Qt::QueuedConnection, Q_ARG(QString, name));
}

void Vantor::disconnectInterface()
{
    if (!m_isConnected)
        return;
    // Matching, system and devices are cleared at once rather than waiting for the link report.
    QMetaObject::invokeMethod(m_communication, "disconnectInterface", Qt::QueuedConnection);
    clearMatching();
    clearSystem();
    m_canOpen->deleteAllDevices();
}

void Vantor::handleInterfaceConnectedChanged(CommInterface* iface, bool connected)
{
    // A report repeating the current state only clears the connecting flag and re-emits.
    if (connected != m_isConnected) {
        m_isConnected = connected;
        kaco::Master* master = m_canOpen->master();
        if (connected) {
            // Direct: the master takes what a blocked caller waits for on the
            // transport's thread and queues the rest to its own.
            connect(iface, &CommInterface::receivedMessage, master, &kaco::Master::receivedFromTransport,
                    Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
            // Queued: frames from the master are sent on the interface's thread.
            connect(&master->core, &kaco::Core::sendMessage, iface, &CommInterface::sendMessage,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
            // Kept for as long as the link stays up; the disconnect branch resets it.
            m_connectedInterface = iface;
        } else {
            disconnect(iface, &CommInterface::receivedMessage, master, &kaco::Master::receivedFromTransport);
            disconnect(&master->core, &kaco::Core::sendMessage, iface, &CommInterface::sendMessage);
            m_connectedInterface = nullptr;
            // m_isConnected is already false here, so checkAttachedSystem clears the matching and
            // falls back to the placeholder system.
            checkAttachedSystem(); // nothing attached any more
        }
    }
    if (m_isConnecting)
        m_isConnecting = false;
    // Emitted directly, since both flags were set without their setters.
    emit connectionStatusChanged();
}

void Vantor::handleInterfaceConnectFailed(QString name)
{
    qWarning().noquote() << "Vantor could not connect to " + name;
    setIsConnecting(false);
}

void Vantor::handleInterfacesChanged(QStringList interfaces)
{
    m_interfaces = interfaces;
    const QString last = commons()->getSetting(QStringLiteral("interfaces/lastSelected")).toString();
    // Auto-connect needs the setting on, a saved interface, and that interface in the new list;
    // selectInterface then does nothing if a link is already up.
    if (commons()->getSetting(QStringLiteral("interfaces/autoConnect")).toBool() && !last.isEmpty()
        && interfaces.contains(last))
        selectInterface(last);
    emit interfacesChanged();
}

// ---------------------------------------------------------------------------
// Logging in

void Vantor::checkLoginRemote(QString user, QString pw)
{
    // Only with a server connection and no server login yet; otherwise the request is dropped
    // without a report.
    if (!m_mediator->isConnected() || m_mediator->isLoggedIn())
        return;
    // Credentials are stored first, so a later server connection can retry them in
    // handleMediatorConnectedChanged.
    commons()->setSetting(QStringLiteral("username"), user);
    commons()->setSetting(QStringLiteral("hash"), pw.toUtf8(), true);
    sendMediatorCommand(MediatorCommon::COMMAND_LOGIN, user, pw);
}

void Vantor::checkLogin(QString user, QString pw)
{
    commons()->setSetting(QStringLiteral("username"), user);
    commons()->setSetting(QStringLiteral("hash"), pw.toUtf8(), true);
    // Every login starts from logged out, which resets the assignment filter and ends any server
    // session.
    logoutLocally();
    // An empty password only logs out; handlePasswordResult uses this to ask for a fresh login.
    if (pw.isEmpty())
        return;
    qInfo().noquote() << "local login attempt user: " + user;

    QJsonObject row;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("Select * from user where username = ? and idstate = ?"));
    query.addBindValue(user);
    // Only a row with idstate 1 is taken.
    query.addBindValue(1);
    if (query.exec() && query.next()) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), QJsonValue::fromVariant(record.value(i)));
    }

    // No matching local row: a reachable server decides, otherwise the login fails at once. The
    // name comparison asks for the exact stored name.
    if (row.isEmpty() || row.value(QStringLiteral("username")).toString() != user) {
        setLoggingIn(true);
        if (m_mediator->isConnected()) {
            checkLoginRemote(user, pw);
        } else {
            emit loginFailed();
            setLoggingIn(false);
        }
        return;
    }

    setLoggingIn(true);
    // The stored password column holds the hash the typed password is checked against.
    const QString hash = row.value(QStringLiteral("password")).toString();
    qInfo() << "user exists, attempt to login...";
    // Checking a cost-12 hash takes long enough to freeze the screens: it runs on
    // a pool thread that knows nothing of the controller. The answer comes back
    // through a watcher owned here, which a controller going away takes along.
    auto* check = new QFutureWatcher<bool>(this);
    // Everything the answer needs is captured by value; the watcher has this as parent, so the
    // connection goes with the controller.
    connect(check, &QFutureWatcher<bool>::finished, this, [this, check, user, pw, row] {
        check->deleteLater();
        if (check->result()) {
            // A server login already done wins; the local record is not applied over it.
            if (!m_mediator->isLoggedIn())
                emit gotNewUserInfo(row);
            qInfo() << "local login pass";
            refreshInterfaces();
        } else {
            // With a server reachable the local failure is not reported, since the server gets the
            // last word below.
            if (!m_mediator->isConnected())
                emit loginFailed();
            qInfo() << "local login fail";
        }
        setLoggingIn(false);
        emit loggedInChanged();
        // A reachable server has the last word and brings the record up to date.
        checkLoginRemote(user, pw);
    });
    check->setFuture(
        QtConcurrent::run(QThreadPool::globalInstance(), [pw, hash] { return SecurityMan::checkPassword(pw, hash); }));
}

void Vantor::handleUserInfo(QJsonObject info)
{
    m_database->setupLocalUser(info);
    // Role and id are read through QVariant, so numbers or text both work; a missing field gives
    // 0.
    m_userRole = info.value(QStringLiteral("idrole")).toVariant().toInt();
    m_fullname = info.value(QStringLiteral("firstname")).toString() + QLatin1Char(' ')
        + info.value(QStringLiteral("surname")).toString();
    m_iduser = info.value(QStringLiteral("iduser")).toVariant().toInt();
    qInfo().noquote() << "logged in as" << info.value(QStringLiteral("username")).toString() << "with role"
                      << m_userRole;
    // The assignment and branch models are narrowed to this user and reloaded.
    if (StandardTableModel* assignments = model(DatabaseInstance::DbUserassign)) {
        assignments->filterByColumn(QStringLiteral("iduserassignedto"), QString::number(m_iduser));
        assignments->refresh();
    }
    if (StandardTableModel* branches = model(DatabaseInstance::DbBranchUser)) {
        branches->filterByColumn(QStringLiteral("iduser"), QString::number(m_iduser));
        branches->refresh();
    }
    emit loggedInChanged();
}

void Vantor::logout()
{
    logoutLocally();
}

void Vantor::logoutLocally()
{
    // Role, id and name return to their logged-out values before the screens are told.
    m_userRole = Commons::ROLE_LOGGED_OUT;
    m_iduser = -1;
    m_fullname = tr("Not logged in");
    if (StandardTableModel* assignments = model(DatabaseInstance::DbUserassign))
        assignments->filterByColumn(QStringLiteral("iduserassignedto"), QStringLiteral("-1"));
    // The server session ends too, but only if one is open.
    if (m_mediator->isConnected() && m_mediator->isLoggedIn())
        sendMediatorCommand(MediatorCommon::COMMAND_LOGOUT);
    emit loggedInChanged();
}

void Vantor::handleMediatorConnectedChanged(bool connected)
{
    if (connected) {
        const QString username = commons()->getSetting(QStringLiteral("username")).toString();
        const QString hash = QString::fromUtf8(commons()->getSetting(QStringLiteral("hash"), true).toByteArray());
        // Skipped while a login is running, so no second login command goes out.
        if (!username.isEmpty() && !hash.isEmpty() && !m_loggingIn)
            checkLoginRemote(username, hash);
    } else {
        // Pending requests are forgotten: their answers could no longer be matched.
        m_commandTable.clear();
        m_mediatorCommands.clear();
        emit mediatorCommandsChanged();
    }
    // The firmware updater follows the server link.
    m_firmwareUpdater->setIsOnline(connected);
}

// ---------------------------------------------------------------------------
// Server commands

void Vantor::requestCreateUser(QJsonObject userdata)
{
    sendMediatorCommand(MediatorCommon::COMMAND_CREATE_USER, userdata);
}

void Vantor::requestDeleteUser(int userID)
{
    sendMediatorCommand(MediatorCommon::COMMAND_DELETE_USER, userID);
}

void Vantor::requestRegisterUser(QJsonObject userdata)
{
    sendMediatorCommand(MediatorCommon::COMMAND_REGISTER_USER, userdata);
}

void Vantor::requestChangePassword(QJsonObject data)
{
    sendMediatorCommand(MediatorCommon::COMMAND_CHANGE_PASSWORD, data);
}

void Vantor::requestUpdatePcbDefinition(QJsonObject info)
{
    // The module definition carries the current user's id.
    sendMediatorCommand(MediatorCommon::COMMAND_DEFINE_MODULE, m_iduser, info);
}

void Vantor::requestSyncAllUp(int userID)
{
    sendMediatorCommand(MediatorCommon::COMMAND_SYNC_ALL_UP, userID);
}

void Vantor::testSetMediatorConnectivity(bool connected)
{
    if (connected)
        m_mediator->connectSocket();
    else
        m_mediator->disconnectSocket();
}

void Vantor::requestDefineConnectedSystem(int userID, QString systemName)
{
    qInfo().noquote() << "requestDefineConnectedSystem() for userID " + QString::number(userID);
    if (!m_mediator->isLoggedIn()) {
        toast(QStringLiteral("No internet connection!"));
        return;
    }
    toast(QStringLiteral("Setting current setup..."));
    // Each module once: a module behind a gateway is both a device of its own
    // and attached to its CPU; one not (yet) ready has no identity to send.
    QList<AbstractDevice*> devices;
    // The first occurrence is kept, so the list stays in bus order without duplicates.
    const auto add = [&devices](AbstractDevice* device) {
        if (!devices.contains(device))
            devices.append(device);
    };
    for (AbstractDevice* device : m_canOpen->devices()) {
        if (!device->isReady())
            continue;
        add(device);
        for (AbstractDevice* attached : device->attachedDevices())
            add(attached);
    }
    // The system and its modules go up as one JSON object under the given name.
    sendMediatorCommand(MediatorCommon::COMMAND_DEFINE_SYSTEM, userID, AbstractDevice::systemToJson(systemName, devices));
}

void Vantor::sendMediatorCommand(int command, const QVariant& first, const QVariant& second)
{
    if (!m_mediator->isConnected()) {
        // Offline, only a registration is answered, with failure, so its screen stops waiting;
        // every other command is dropped.
        if (command == MediatorCommon::COMMAND_REGISTER_USER)
            emit requestRegisterResult(false);
        return;
    }
    // Only login, ping and registration go out without a server login.
    if (command != MediatorCommon::COMMAND_LOGIN && command != MediatorCommon::COMMAND_SERVER_PING
        && command != MediatorCommon::COMMAND_REGISTER_USER && !m_mediator->isLoggedIn()) {
        qWarning() << "Please log in for this action!";
        return;
    }

    QString uid;
    // The user id at send time travels with the request; handlePasswordResult and
    // handleSyncUpResult rely on it.
    PendingCommand sent{command, MediatorCommon::MEDIATOR_PENDING, m_iduser};
    switch (command) {
    case MediatorCommon::COMMAND_LOGIN:
        uid = m_mediator->requestLogin(first.toString(), second.toString());
        break;
    case MediatorCommon::COMMAND_CREATE_USER: {
        QJsonObject user = first.toJsonObject();
        const QString password = user.value(QStringLiteral("password")).toString();
        // Hashing at cost 12 runs on a pool thread while the caller waits.
        QFuture<QString> hash = QtConcurrent::run([this, password] { return m_securityMan->generateHash(password); });
        // result() blocks this thread until the hash is done.
        const QString hashed = hash.result();
        if (hashed.isEmpty())
            return; // the security object has reported the failure
        user.insert(QStringLiteral("password"), hashed);
        uid = m_mediator->requestCreateUser(user);
        break;
    }
    case MediatorCommon::COMMAND_DELETE_USER:
        uid = m_mediator->requestDeleteUser(first.toInt());
        // The user's configuration sets are deleted locally as the request goes out, before the
        // server has answered.
        if (StandardTableModel* sets = model(DatabaseInstance::DbConfigurationset))
            sets->deleteEntries(QString::number(first.toInt()), QStringLiteral("iduser"));
        break;
    case MediatorCommon::COMMAND_LOGOUT:
        uid = m_mediator->requestLogout();
        break;
    case MediatorCommon::COMMAND_SERVER_PING:
        // A ping is carried as a latest-firmware request for the current user.
        uid = m_mediator->requestLatestFirmware(m_iduser);
        break;
    case MediatorCommon::COMMAND_REGISTER_USER:
        uid = m_mediator->requestRegisterUser(first.toJsonObject());
        break;
    case MediatorCommon::COMMAND_CHANGE_PASSWORD:
        // The local record keeps the old password until the server has taken the new one.
        uid = m_mediator->requestChangePassword(m_iduser, first.toJsonObject());
        break;
    case MediatorCommon::COMMAND_DEFINE_SYSTEM:
        uid = m_mediator->requestDefineSystem(int(first.toUInt()), second.toJsonObject());
        break;
    case MediatorCommon::COMMAND_DEFINE_MODULE:
        uid = m_mediator->requestUpdatePcbDefinition(int(first.toUInt()), second.toJsonObject());
        break;
    case MediatorCommon::COMMAND_SYNC_ALL_DOWN:
        // Asks for rows newer than the user's last sync time.
        uid = m_mediator->requestSyncAllDown(int(first.toUInt()), qulonglong(m_database->getLastSync(m_iduser)));
        break;
    case MediatorCommon::COMMAND_SYNC_ALL_UP: {
        // Everything changed since the last confirmed sync up, offline work included.
        sent.syncUpThrough = m_database->beginSyncUp();
        QStringList parts = m_mediator->requestSyncAllUp(first.toInt(), qulonglong(m_database->syncUpMark(m_iduser)));
        sent.syncUp = std::make_shared<SyncUpParts>();
        sent.syncUp->remaining = parts.size();
        // A sync up may go in several parts, all sharing one SyncUpParts. Example: 3 parts set
        // remaining to 3; two ids are tracked in the loop and the last below.
        uid = parts.isEmpty() ? QString() : parts.takeLast();
        for (const QString& part : qAsConst(parts))
            m_commandTable.insert(part, sent);
        break;
    }
    default:
        // Unknown commands are neither sent nor tracked.
        return;
    }
    m_commandTable.insert(uid, sent);
    // The set lists which command kinds are in flight for the screens.
    m_mediatorCommands.insert(command);
    emit mediatorCommandsChanged();
}

void Vantor::mediatorResult(QString uid, MediatorCommon::MediatorCommandState resultCode, QString resultString,
                            QJsonObject resultObject)
{
    // An id leaves the table on its first answer, so a second answer with the same id counts as
    // unknown.
    const auto pending = m_commandTable.find(uid);
    if (pending == m_commandTable.end()) {
        qWarning() << "FIXME: got result for unknown mediator command!";
        return;
    }
    const PendingCommand sent = *pending;
    const int command = sent.command;
    m_commandTable.erase(pending);
    // A command sent in parts is under way until its last answer.
    if (std::none_of(m_commandTable.cbegin(), m_commandTable.cend(),
                     [command](const PendingCommand& other) { return other.command == command; }))
        m_mediatorCommands.remove(command);
    emit mediatorCommandsChanged();
    const bool success = resultCode == MediatorCommon::MEDIATOR_SUCCESS;

    switch (command) {
    case MediatorCommon::COMMAND_LOGIN:
        setLoggingIn(false);
        // The record is checked before anything is taken from it.
        if (success && !isUserRecord(resultObject)) {
            // Logging in as whatever a broken record yields would be worse than refusing.
            qCritical().noquote() << "ERROR: login answer without a valid user record: "
                    + QString::fromUtf8(QJsonDocument(Secrets::redacted(resultObject)).toJson(QJsonDocument::Compact));
            toast(tr("Login failed: the server sent no valid user record."));
            emit loginFailed();
            logoutLocally();
            break;
        }
        if (!success) {
            emit loginFailed();
            // The server has the last word over a local login.
            if (StandardTableModel* users = model(DatabaseInstance::DbUser))
                users->deleteEntries(QString::number(m_iduser));
            logoutLocally();
        } else {
            handleUserInfo(resultObject);
            if (StandardTableModel* assignments = model(DatabaseInstance::DbUserassign))
                assignments->filterByColumn(QStringLiteral("iduserassignedto"), QString::number(m_iduser));
            // Work done offline goes up first, then the server's rows come down.
            sendMediatorCommand(MediatorCommon::COMMAND_SYNC_ALL_UP, m_iduser);
            sendMediatorCommand(MediatorCommon::COMMAND_SYNC_ALL_DOWN, m_iduser);
        }
        break;
    case MediatorCommon::COMMAND_CREATE_USER:
        // A new user is fetched back through a full sync down.
        if (success)
            sendMediatorCommand(MediatorCommon::COMMAND_SYNC_ALL_DOWN, m_iduser);
        toast(resultString);
        break;
    case MediatorCommon::COMMAND_DELETE_USER:
        if (success) {
            // The id comes from the server's answer, not from the request.
            m_databaseHelper->deleteUserLocally(resultObject.value(QStringLiteral("iduser")).toVariant().toInt());
            for (int table : {DatabaseInstance::DbUser, DatabaseInstance::DbConfigurationset,
                              DatabaseInstance::DbParameterSetting, DatabaseInstance::DbUserassign}) {
                // Every table the deletion touches is reloaded.
                if (StandardTableModel* refreshed = model(table))
                    refreshed->refresh();
            }
            toast(QStringLiteral("User deleted successfully"));
        }
        break;
    case MediatorCommon::COMMAND_LOGOUT:
        logoutLocally();
        break;
    case MediatorCommon::COMMAND_SERVER_PING:
        break;
    case MediatorCommon::COMMAND_REGISTER_USER:
        // The registration screen gets only the outcome.
        emit requestRegisterResult(success);
        break;
    case MediatorCommon::COMMAND_CHANGE_PASSWORD:
        handlePasswordResult(sent, success, resultObject);
        break;
    case MediatorCommon::COMMAND_DEFINE_SYSTEM:
        if (success)
            sendMediatorCommand(MediatorCommon::COMMAND_SYNC_ALL_DOWN, m_iduser);
        toast(resultString);
        qInfo().noquote() << "DEFINE SYSTEM: " + QString::fromLatin1(success ? "true" : "false") + ": " + resultString;
        break;
    case MediatorCommon::COMMAND_DEFINE_MODULE:
        handleDefineModuleResult(success, resultObject);
        break;
    case MediatorCommon::COMMAND_SYNC_ALL_DOWN:
        handleSyncDownResult(success, resultObject);
        break;
    case MediatorCommon::COMMAND_SYNC_ALL_UP:
        handleSyncUpResult(sent, success, resultObject);
        break;
    default:
        qInfo().noquote() << "Not reacting to mediator command " + commandName(command) + " in vantor..";
        break;
    }
    qInfo().noquote() << commandName(command) + ": success: " + QString::fromLatin1(success ? "true" : "false")
            + " result: " + resultString;
}

void Vantor::handleDefineModuleResult(bool success, const QJsonObject& result)
{
    QString text = tr("Define module success: ") + QString::fromLatin1(success ? "true" : "false");
    // Only a successful answer is written to the module.
    if (success)
        m_canOpen->writeModuleIdentity(result);
    // The flags are bits of the answer's code, each set bit adding one line. Example: 0x03 adds
    // "Module Already Existing" and then "PCB Already Existing".
    const int flags = result.value(QStringLiteral("resulCode")).toInt();
    const std::pair<int, const char*> flagTexts[] = {
        {0x04, "\nUnknown DeviceType"},       {0x02, "\nModule Already Existing"}, {0x01, "\nPCB Already Existing"},
        {0x10, "\nInvalid parmeter provided"}, {0x08, "\nParameters recovered"},    {0x20, "\nModule ignored"},
    };
    for (const auto& [flag, line] : flagTexts) {
        if (flags & flag)
            text += QString::fromLatin1(line);
    }
    toast(text);
}

void Vantor::handlePasswordResult(const PendingCommand& sent, bool success, const QJsonObject& result)
{
    if (!success) {
        emit loginFailed();
        return;
    }
    // The server's record carries the new hash: the next login, offline too,
    // takes the new password.
    if (isUserRecord(result) && result.value(QStringLiteral("iduser")).toVariant().toInt() == sent.iduser)
        m_database->setupLocalUser(result);
    // An empty password makes checkLogin only log out.
    checkLogin(commons()->getSetting(QStringLiteral("username")).toString(), QString());
    toast(tr("Changed password. Please login again."));
}

void Vantor::handleSyncUpResult(const PendingCommand& sent, bool success, const QJsonObject& result)
{
    // Every part of one sync up points to the same counts.
    SyncUpParts& parts = *sent.syncUp;
    parts.failed = parts.failed || !success;
    // Refused changes are counted only from successful parts.
    if (success)
        parts.refused += result.value(QStringLiteral("refused")).toInt();
    // Each answer counts down; only the last one goes on.
    if (--parts.remaining > 0)
        return;
    if (parts.failed)
        return; // the mark stays: the rows go up again with the next sync up
    // Plus one, so the next sync up starts after the last change sent.
    m_database->setSyncUpMark(sent.iduser, sent.syncUpThrough + 1);
    const int refused = parts.refused;
    if (refused > 0) {
        qWarning().noquote() << "WARNING: the server refused " + QString::number(refused) + " changes";
        // %n picks the singular or plural form for the count.
        toast(tr("The server refused %n change(s).", nullptr, refused));
    }
}

void Vantor::handleSyncDownResult(bool success, const QJsonObject& result)
{
    if (!success)
        return;
    // The server's sync time becomes the start of the next sync down; a missing field gives 0.
    m_database->setLastSync(m_iduser, result.value(QStringLiteral("SyncTime")).toVariant().toLongLong());
    const QJsonArray tables = result.value(QStringLiteral("SyncAll")).toArray();
    for (const QJsonValue& table : tables) {
        const QString name = table.toObject().value(QStringLiteral("tablename")).toString();
        // Only branch-user and parameter tables need reloading here; the system match is then
        // recomputed, since recorded systems may have changed.
        if (name == QLatin1String("branchuser")) {
            if (StandardTableModel* branches = model(DatabaseInstance::DbBranchUser))
                branches->refresh();
        } else if (name == QLatin1String("parameter")) {
            loadParameterNames();
        }
    }
    checkAttachedSystem();
}

// ---------------------------------------------------------------------------
// System matching

void Vantor::clearMatching()
{
    // Nothing compared is nothing matched: a disconnected bus must not keep
    // reporting the last system as matching.
    m_isSystemMatching = false;
    // The missing lists only hold pointers; the placeholders behind m_missingCAN are freed next,
    // so both are emptied together.
    m_missingCAN.clear();
    m_missingDB.clear();
    qDeleteAll(m_recordedModels);
    m_recordedModels.clear();
}

void Vantor::clearSystem()
{
    // The placeholder's idsystem of -1 also filters the log report to -1.
    setSystem(QJsonObject{{"iduser", -1}, {"idsystem", -1}, {"name", "Undefined system"}});
}

void Vantor::setSystem(QJsonObject system)
{
    const int id = system.value(QStringLiteral("idsystem")).toVariant().toInt();
    qInfo().noquote() << "Found System with ID: " + QString::number(id)
            + " and Name: " + system.value(QStringLiteral("name")).toString();
    m_system = system;
    // The log report follows whichever system is current.
    if (StandardTableModel* report = model(DatabaseInstance::DbLogReport)) {
        report->filterByColumn(QStringLiteral("idsystem"), QString::number(id));
        report->refresh();
    }
    emit attachedSystemChanged();
}

void Vantor::checkAttachedSystem()
{
    // Each run starts from nothing compared and frees the placeholders of the last run.
    clearMatching();
    // The modules of a bus that is gone are being deleted on another thread: a
    // match against them would outlive them.
    if (!m_isConnected) {
        clearSystem();
        return;
    }

    const QList<AbstractDevice*> devices = m_canOpen->devices();
    QMap<int, DatabaseHelper::SystemReference> found;
    for (const AbstractDevice* device : devices) {
        if (!device->isReady())
            continue;
        // Each ready device's PCB serial is looked up for the current user; the map keeps each
        // system once.
        const DatabaseHelper::SystemReference system =
            m_databaseHelper->lookupSystemForCpu(device->pcbSerialNumber(), m_iduser);
        if (system.idsystem >= 0)
            found.insert(system.idsystem, system);
    }

    QMap<QString, DatabaseHelper::RecordedModule> recorded;
    if (!found.isEmpty()) {
        // The map is sorted by id, so last() is the highest idsystem. Example: devices pointing to
        // systems 4 and 7 give 7.
        const DatabaseHelper::SystemReference& newest = found.last();
        setSystem(newest.system);
        recorded = m_databaseHelper->getSystemModules(newest.idsystem);
        // Only recorded modules on a leg that has a recorded CPU are kept. Example: a CPU on leg 1
        // and modules on legs 1 and 2 leave leg 2 out.
        QSet<int> cpuLegs;
        for (const DatabaseHelper::RecordedModule& module : qAsConst(recorded)) {
            if (module.deviceType == Commons::DEVTYPE_CPU)
                cpuLegs.insert(module.leg);
        }
        for (auto it = recorded.begin(); it != recorded.end();) {
            if (cpuLegs.contains(it->leg))
                ++it;
            else
                it = recorded.erase(it);
        }
    }

    // Keyed by PCB serial, attached devices included; a serial seen twice keeps the later device.
    QMap<QString, AbstractDevice*> bus;
    for (AbstractDevice* device : devices) {
        if (!device->isReady())
            continue;
        bus.insert(device->pcbSerialNumber(), device);
        for (AbstractDevice* attached : device->attachedDevices())
            bus.insert(attached->pcbSerialNumber(), attached);
    }

    qInfo() << "CAN devices:";
    for (AbstractDevice* device : qAsConst(bus)) {
        qInfo().noquote() << device->pcbSerialNumber() << device->moduleSerialNumber() << device->leg();
        const auto module = recorded.constFind(device->pcbSerialNumber());
        // A bus device counts as missing from the database when no record has its PCB serial, or
        // its module serial or leg differ.
        if (module == recorded.cend() || module->moduleSerialNumber != device->moduleSerialNumber()
            || module->leg != device->leg())
            m_missingDB.append(device);
    }
    qInfo() << "DB devices:";
    for (const DatabaseHelper::RecordedModule& module : qAsConst(recorded)) {
        qInfo().noquote() << module.pcbSerialNumber << module.moduleSerialNumber << module.leg;
        const AbstractDevice* device = bus.value(module.pcbSerialNumber);
        // The same check from the database side: a record with no matching bus device gets a
        // placeholder.
        if (device && device->moduleSerialNumber() == module.moduleSerialNumber && device->leg() == module.leg)
            continue;
        // Node -1 marks a device with no bus node; the placeholder is owned by m_recordedModels.
        auto* missing = new AbstractDevice(-1);
        missing->setDeviceType(Commons::DeviceType(module.deviceType));
        missing->setModuleSerialNumber(module.moduleSerialNumber);
        missing->setPcbSerialNumber(module.pcbSerialNumber);
        missing->setLeg(module.leg);
        missing->setCpuID(module.cpuID);
        m_recordedModels.append(missing);
        m_missingCAN.append(missing);
    }

    // Without a recorded system there is nothing to match, even when the bus is empty.
    m_isSystemMatching = !found.isEmpty() && m_missingCAN.isEmpty() && m_missingDB.isEmpty();
    if (!m_isSystemMatching)
        qInfo() << "Missing CAN: " << m_missingCAN << "Missing DB: " << m_missingDB;
    // Emitted on every run, matching or not.
    emit attachedSystemChanged();
}

// ---------------------------------------------------------------------------
// Event logs and configuration sets

void Vantor::newEventLogs(QList<LogEntry*> entries)
{
    StandardTableModel* logs = model(DatabaseInstance::DbDeviceLog);
    // One transaction for the whole upload: a commit per entry made thousands of
    // entries take minutes.
    QSqlDatabase database = QSqlDatabase::database();
    // If no transaction can start, the rows are stored one by one and nothing is committed.
    const bool batched = database.transaction();
    int count = 0;
    for (LogEntry* entry : qAsConst(entries)) {
        const QVariantMap text = commons()->getLogEntry(LogEvent::LogEvents(entry->eventID()), entry->argument());
        qInfo().noquote() << text.value(QStringLiteral("text")).toString()
                          << text.value(QStringLiteral("description")).toString();
        // An entry uploaded twice is stored once.
        logs->insertRow({QVariantList{"timestamp", entry->timeText()}, QVariantList{"ticks", entry->ticks()},
                         QVariantList{"leg", entry->leg()}, QVariantList{"numberofstarts", entry->numberofstarts()},
                         QVariantList{"eventid", entry->eventID()}, QVariantList{"argument", entry->argument()},
                         QVariantList{"pcbserial", entry->pcbserial()},
                         QVariantList{"moduleserial", entry->moduleserial()}},
                        true, false, false);
        // Every 10 entries the event loop runs, so the screens keep responding during a long
        // upload.
        if (++count % 10 == 0)
            QCoreApplication::processEvents();
    }
    if (batched && !database.commit())
        qCritical().noquote() << "ERROR: storing event logs failed: " + database.lastError().text();
    // The entries belong to this method and are freed once stored.
    qDeleteAll(entries);
    logs->refresh();
    if (StandardTableModel* report = model(DatabaseInstance::DbLogReport))
        report->refresh();
    // Passes -1 as the user id; nothing goes up without a server login.
    requestSyncAllUp(-1);
    emit deviceLogsChanged();
}

void Vantor::saveConfigParameter(QString configSetID, int parameterID, int deviceType, QString value)
{
    // Example: set "12", device type 3 and parameter 45 give the key "12-3-45".
    const QString key = configSetID + QLatin1Char('-') + QString::number(uint(deviceType)) + QLatin1Char('-')
        + QString::number(parameterID);
    const int category = m_databaseHelper->getModuleCategoryId(QString::number(uint(deviceType)));
    StandardTableModel* settings = model(DatabaseInstance::DbParameterSetting);
    if (!settings)
        return;
    // A row is only replaced by a newer one: a second save within the same
    // second (a value saved, then reset) must still win over the first.
    qint64 modified = settings->changeTimestamp();
    const QJsonArray stored = settings->getJsonValues(QStringLiteral("idparametersetting"), key);
    if (!stored.isEmpty())
        modified = qMax(modified, stored.first().toObject().value(QStringLiteral("lastmodified")).toVariant().toLongLong() + 1);
    const QJsonObject row{{"idparametersetting", key},
                          {"value", value},
                          {"idparameter", parameterID},
                          {"idconfigurationset", configSetID},
                          {"idmodulecategory", QString::number(category)},
                          {"lastmodified", modified}};
    settings->JSONtoDb(QJsonArray{row});
}

void Vantor::applyConfigSet(int nodeID, int parameter, QString parameterSetID)
{
    StandardTableModel* settings = model(DatabaseInstance::DbParameterSetting);
    // Without the model the rows count as empty and the call ends with the error below.
    const QJsonArray rows = settings ? settings->getJsonValues(QStringLiteral("idparametersetting"), parameterSetID)
                                     : QJsonArray();
    if (rows.isEmpty()) {
        qCritical().noquote() << "FATAL: parameterSetID " + parameterSetID + " for parameter "
                + QString::number(parameter) + " empty!";
        return;
    }
    // Only the accelerator linearity parameter is applied; every other one returns once the set
    // has been found.
    if (parameter != Commons::PARAM_ACCELERATOR_LINEARITY)
        return;
    const QStringList parts = rows.first().toObject().value(QStringLiteral("value")).toString().split(QLatin1Char(','));
    // Every point must be a whole percentage: a point that is no number would
    // otherwise reach the vehicle as 0. Nothing is written unless all are good.
    QList<int> points;
    for (const QString& part : parts) {
        bool ok = false;
        const int point = part.trimmed().toInt(&ok);
        if (!ok || point < 0 || point > 100)
            break;
        points.append(point);
    }
    // Exactly 11 points, for x at 0, 10, ... 100. Example: "0,10,...,100" writes y0 to y100, each
    // point times ten, so 50 becomes 500.
    if (parts.size() != 11 || points.size() != parts.size()) {
        qWarning() << " ERROR: invalid settings values for egas adaption: " << parts;
        toast(tr("Curve not written: the set holds invalid points."));
        return;
    }
    qInfo() << " settings values for egas adaption: " << parts;
    for (int i = 0; i <= 10; ++i) {
        m_canOpen->setProperty(quint8(nodeID), QStringLiteral("egas_adaptation_curve/y") + QString::number(10 * i),
                               points.at(i) * 10);
    }
}

QString Vantor::getParameterName(int parameterID)
{
    // An unknown id gives the fixed text rather than an empty name.
    return m_parameterNames.value(parameterID, QStringLiteral("name not found"));
}

void Vantor::loadParameterNames()
{
    // Cleared first, so a failed query leaves the map empty.
    m_parameterNames.clear();
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral("SELECT idparameter, parametername FROM parameter")))
        return;
    while (query.next())
        m_parameterNames.insert(query.value(0).toInt(), query.value(1).toString());
}

void Vantor::checkVersion()
{
    QString stored = commons()->getSetting(QStringLiteral("VantorVersion")).toString();
    QString running = commons()->getSoftwareVersion();
    // Every 'v' is removed, so "v1.2" and "1.2" count as the same version.
    stored.remove(QLatin1Char('v'));
    running.remove(QLatin1Char('v'));
    if (stored != running)
        commons()->setSetting(QStringLiteral("VantorVersion"), running);
}

void Vantor::hideSplash()
{
    QTimer::singleShot(1000, this, [] {});
}

// ---------------------------------------------------------------------------
// Log export

bool Vantor::writeLogFile(const QString& path, const QString& header, const QStringList& lines)
{
    // Written beside the target and renamed once complete: a full disk leaves no half a log behind.
    QSaveFile file(path);
    // QSaveFile writes beside the target; without commit() its destructor discards the temporary
    // file.
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Text);
    if (written) {
        QTextStream out(&file);
        out.setCodec("UTF-8");
        out << header;
        for (const QString& line : lines)
            out << line << '\n';
        out.flush();
        // The stream's status is checked because write errors do not surface on their own;
        // commit() renames only after that.
        written = out.status() == QTextStream::Ok && file.commit();
    }
    if (!written) {
        qWarning().noquote() << "ERROR: log export to " + path + " failed: " + file.errorString();
        toast(QStringLiteral("Failed to export Module logs to ") + path);
        return false;
    }
    toast(QStringLiteral("Exported Module Log to ") + path);
    return true;
}

namespace {
const QString generalTitles = QStringLiteral("               time type leg module          level   code description");

// The fields every exported line shows of one stored event.
struct ExportedEvent {
    explicit ExportedEvent(const QSqlRecord& record)
        : eventId(record.value(QStringLiteral("eventid")).toInt())
        , timestamp(record.value(QStringLiteral("timestamp")).toLongLong())
        , level(commons()->getEventLevelString(eventId))
        , code(QStringLiteral("%1").arg(eventId & 0x0FFF, 3, 16, QLatin1Char('0')).toUpper())
        , text(commons()
                   ->getLogEntry(LogEvent::LogEvents(eventId), quint16(record.value(QStringLiteral("argument")).toUInt()))
                   .value(QStringLiteral("text"))
                   .toString())
        , record(record)
    {
    }

    // time, type, leg, module, level, code, text
    QString generalLine(const QString& leg) const
    {
        return QStringList{QDateTime::fromSecsSinceEpoch(timestamp).toString(QStringLiteral("dd.MM.yyyy-hh.mm.ss")),
                           commons()->deviceTypeToShortString(
                               Commons::DeviceType(record.value(QStringLiteral("devtypenumber")).toUInt())),
                           leg, record.value(QStringLiteral("pcbserial")).toString(), level, code, text}
            .join(QLatin1Char('\t'));
    }

    // runtime, level, code, text: the standalone accelerator counts milliseconds of running time
    QString runtimeLine() const
    {
        // The stamp is divided by 1000 before formatting and right-justified to 14 columns.
        return QStringList{Commons::formatDuration(quint64(timestamp) / 1000).rightJustified(14), level,
                           QLatin1Char(' ') + code, text}
            .join(QLatin1Char('\t'));
    }

    // Declared in this order, which is the order of initialisation: eventId comes first because
    // level, code and text are built from it.
    const int eventId;
    const qint64 timestamp;
    const QString level;
    const QString code;
    const QString text;
    const QSqlRecord record;
};

QString exportHeader(const QString& moduleSerial, const QString& pcbSerial, const QString& stamp, const QString& titles)
{
    return QStringLiteral("Module Serial Number:\t") + moduleSerial + QStringLiteral("\nPCB Serial Number:\t\t")
        + pcbSerial + QStringLiteral("\nExport Date-Time:\t\t") + stamp + QStringLiteral("\n\n") + titles
        + QLatin1Char('\n');
}
} // namespace

void Vantor::exportModuleLog(AbstractDevice* device, QUrl exportFolder)
{
    if (!device)
        return;
    const bool standalone = device->deviceType() == Commons::DEVTYPE_AC_STANDALONE;
    const QString pcb = device->pcbSerialNumber();
    QSqlQuery query(QSqlDatabase::database());
    // The standalone accelerator reads the raw log table; other modules read the report view,
    // which carries the device type and leg columns generalLine uses.
    query.prepare(standalone ? QStringLiteral("SELECT * FROM logentry WHERE pcbserial = ? ORDER BY timestamp DESC")
                             : QStringLiteral("SELECT * FROM view_report_logentries WHERE pcbserial = ? "
                                              "ORDER BY timestamp DESC"));
    query.addBindValue(pcb);
    // A failed query yields no rows, and a file with only the header is written.
    query.exec();

    QStringList lines;
    QString moduleSerial;
    while (query.next()) {
        const ExportedEvent event(query.record());
        // Taken from the newest row that gives non-null text.
        if (moduleSerial.isNull())
            moduleSerial = event.record.value(QStringLiteral("moduleserial")).toString();
        lines.append(standalone ? event.runtimeLine()
                                : event.generalLine(event.record.value(QStringLiteral("canleg")).toString()));
    }
    const QString stamp = exportTimestamp();
    const QString titles = standalone ? QStringLiteral("runtime\t        level    code   description") : generalTitles;
    // The PCB serial goes through fileNamePart, since it becomes part of the file name.
    writeLogFile(exportFolder.toLocalFile() + QDir::separator() + QStringLiteral("ModuleLog_") + fileNamePart(pcb)
                     + QLatin1Char('_') + stamp + QStringLiteral(".txt"),
                 exportHeader(moduleSerial, pcb, stamp, titles), lines);
}

void Vantor::exportSystemLog(QUrl exportFolder)
{
    // The placeholder system has id -1, which exports only the header unless rows carry that id.
    const int id = m_system.value(QStringLiteral("idsystem")).toVariant().toInt();
    const QString name = m_system.value(QStringLiteral("name")).toString();
    qInfo().noquote() << "here we go to export logs of system" + QString::number(id) + ": " + name + " to "
            + exportFolder.toString();
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("SELECT * FROM view_report_logentries WHERE idsystem = ? ORDER BY timestamp DESC"));
    query.addBindValue(id);
    query.exec();

    QStringList lines;
    QString moduleSerial;
    QString pcbSerial;
    while (query.next()) {
        const ExportedEvent event(query.record());
        if (moduleSerial.isNull()) {
            moduleSerial = event.record.value(QStringLiteral("moduleserial")).toString();
            pcbSerial = event.record.value(QStringLiteral("pcbserial")).toString();
        }
        // Here the leg is shown by name; the module export prints the raw canleg value.
        lines.append(event.generalLine(commons()->getLegName(event.record.value(QStringLiteral("canleg")).toInt())));
    }
    const QString stamp = exportTimestamp();
    // The system name is made safe for a file name the same way as the PCB serial.
    writeLogFile(exportFolder.toLocalFile() + QDir::separator() + QStringLiteral("SystemLog_") + fileNamePart(name)
                     + QLatin1Char('_') + stamp + QStringLiteral(".txt"),
                 exportHeader(moduleSerial, pcbSerial, stamp, generalTitles), lines);
}
