/*
 * Keeps one TLS socket to the mediator server, turns command calls into request documents and
 * turns incoming bytes into answers. The connection path runs from start to connectSocket, then a
 * host look-up whose result stores m_address and calls connectSocket again, then the encrypted
 * handshake, whose encrypted signal marks the client connected. A supervision tick compares the
 * time since the last activity with the silence limit; past it, the client drops the socket,
 * forgets the address and starts over with a fresh look-up. Requests and answer matching go
 * through m_exchange, answers are queued in m_inbox and handled in arrival order, and losing the
 * connection also ends the login state.
 */
#include "mediatorclient.h"

#include "commons.h"
#include "databaseinstance.h"
#include "mediatortrust.h"
#include "secrets.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QSslSocket>
#include <QTimer>
#include <QtDebug>

MediatorClient::MediatorClient(QObject* parent)
    : QObject(parent), m_socket(new QSslSocket(this)), m_network(new QNetworkAccessManager(this)),
      m_supervision(new QTimer(this))
{
    // Saved before any CA is added, so each attempt starts again from the socket's default
    // configuration plus a fresh CA list instead of adding to the last attempt's list.
    m_baseTlsConfiguration = m_socket->sslConfiguration();
    m_supervision->setInterval(defaultSupervisionIntervalMs);

    connect(m_socket, &QSslSocket::readyRead, this, &MediatorClient::receiveData);
    connect(m_socket, &QSslSocket::stateChanged, this, &MediatorClient::socketStateChanged);
    connect(m_socket, &QSslSocket::errorOccurred, this, &MediatorClient::socketError);
    // The finished TLS handshake, not the TCP connect, is what ready turns into the connected
    // state.
    connect(m_socket, &QSslSocket::encrypted, this, &MediatorClient::ready);
    connect(m_socket, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
            &MediatorClient::OnSslHandshakeFailure);
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    connect(m_network, &QNetworkAccessManager::networkAccessibleChanged, this, &MediatorClient::networkAccessChanged);
    QT_WARNING_POP
    connect(m_supervision, &QTimer::timeout, this, &MediatorClient::checkTimeOut);
}

MediatorClient::~MediatorClient()
{
    // A look-up still running would otherwise deliver its result to a destroyed object; m_lookupId
    // is -1 while none runs.
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
}

void MediatorClient::setSupervision(int intervalMs, int silenceLimitMs)
{
    m_supervision->setInterval(intervalMs);
    // Read by checkTimeOut on each tick; a running QTimer restarts with the new interval.
    m_silenceLimitMs = silenceLimitMs;
}

QList<QSslCertificate> MediatorClient::trustedCertificates() const
{
    return MediatorTrust::caCertificates();
}

quint16 MediatorClient::port() const
{
    bool ok = false;
    const uint port = Commons::instance()->getSetting(QStringLiteral("MediatorPort")).toUInt(&ok);
    // An unset, non-numeric, zero or over-65535 setting falls back to defaultPort; for example
    // "70000" parses but fails the range check and yields 22221.
    return ok && port > 0 && port <= 0xFFFF ? quint16(port) : defaultPort;
}

void MediatorClient::touchActivity()
{
    // The silence clock: checkTimeOut measures from this wall-clock value, so start, every read
    // and every new TCP connection reset it.
    m_activityMs = QDateTime::currentMSecsSinceEpoch();
}

// ---------------------------------------------------------------------------
// Connection

void MediatorClient::start()
{
    // Touching first gives a fresh start the full silence limit before a tick can count it as
    // silent.
    touchActivity();
    m_supervision->start();
    connectSocket();
}

void MediatorClient::connectSocket()
{
    // The host name is read on every call, because it serves both the look-up and the name the
    // server certificate is checked against.
    const QString host = Commons::instance()->getSetting(QStringLiteral("MediatorAddress")).toString();
    // Without a resolved address this call only starts a look-up; the socket is opened later from
    // hostLookupFinished.
    if (m_address.isNull()) {
        if (m_lookupId >= 0)
            return; // the answer of the running look-up connects
        qInfo() << " looking up mediator address";
        m_lookupId = QHostInfo::lookupHost(host, this, &MediatorClient::hostLookupFinished);
        return;
    }
    if (m_isConnected)
        return;
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        return; // an attempt is under way; the supervision ends it if it hangs

    // Rebuilt from the saved base on each attempt, so the bundled CA and MediatorCaFile are read
    // again every time.
    QSslConfiguration configuration = m_baseTlsConfiguration;
    configuration.addCaCertificates(MediatorTrust::caCertificates());
    m_socket->setSslConfiguration(configuration);
    const quint16 serverPort = port();
    // The address is resolved already; the certificate must carry the name.
    m_socket->connectToHostEncrypted(m_address.toString(), serverPort, host, QIODevice::ReadWrite,
                                     QAbstractSocket::AnyIPProtocol);
    qInfo() << "MediatorClient: Connect to host  " << m_address << " on port: " << serverPort
            << " Socket State: " << m_socket->state();
}

void MediatorClient::disconnectSocket()
{
    qInfo() << "MediatorClient: disconnecting";
    // The flags are cleared at once rather than after the socket finishes closing, so isConnected
    // and the login state drop immediately.
    m_socket->disconnectFromHost();
    setConnected(false);
}

void MediatorClient::hostLookupFinished(const QHostInfo& info)
{
    // Cleared first, so that after a failed look-up the next connectSocket call starts a new one.
    m_lookupId = -1;
    if (m_isConnected)
        return;
    const QList<QHostAddress> addresses = info.addresses();
    // Only the first address is used; an empty result leaves m_address null and no connection is
    // tried.
    const QHostAddress address = addresses.isEmpty() ? QHostAddress() : addresses.first();
    if (address.isNull()) {
        qWarning() << " could not lookup Mediator address...";
        return;
    }
    qInfo().noquote() << "got mediator IP for hostname: " + address.toString() + ": " + info.hostName();
    m_address = address;
    connectSocket();
}

void MediatorClient::socketStateChanged(QAbstractSocket::SocketState state)
{
    qInfo() << " Client socket new state: " << state;
    // Remembered for ready, which declares the connection up only if this is ConnectedState.
    m_lastState = state;
    // A drop to unconnected clears both the connected and the login state; reaching ConnectedState
    // counts as activity, so the silence before this attempt does not count against the handshake.
    if (state == QAbstractSocket::UnconnectedState)
        setConnected(false);
    else if (state == QAbstractSocket::ConnectedState)
        touchActivity();
}

void MediatorClient::ready()
{
    // setConnected ignores a repeated value, so newConnectionState fires once per change.
    setConnected(m_lastState == QAbstractSocket::ConnectedState);
    qInfo() << "Connected";
}

void MediatorClient::socketError(QAbstractSocket::SocketError error)
{
    // Errors are only logged; the connection state follows socketStateChanged.
    qWarning() << " socket errored: " << error;
}

void MediatorClient::OnSslHandshakeFailure(const QList<QSslError>& errors)
{
    // With the setting off the errors are only logged and the handshake fails; with it on,
    // ignoreSslErrors lets this handshake go on despite them.
    if (MediatorTrust::ignoreTlsErrors()) {
        qWarning() << "WARNING: MediatorIgnoreTlsErrors is set, accepting a mediator server that failed "
                      "certificate verification; passwords sent to it are not protected";
        m_socket->ignoreSslErrors();
    }
    for (const QSslError& error : errors)
        qWarning().noquote() << "SSL Error: " + error.errorString();
}

void MediatorClient::networkAccessChanged(QNetworkAccessManager::NetworkAccessibility accessible)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (accessible == QNetworkAccessManager::Accessible) {
        connectSocket();
        return;
    }
    QT_WARNING_POP
    setConnected(false);
    m_address.clear();
}

void MediatorClient::setConnected(bool connected)
{
    // Acts on changes only; a drop also ends any login, because a login does not outlive its
    // connection.
    if (connected == m_isConnected)
        return;
    m_isConnected = connected;
    emit newConnectionState(connected);
    if (!connected && m_isLoggedIn)
        setLoggedIn(false);
}

void MediatorClient::setLoggedIn(bool loggedIn)
{
    if (loggedIn == m_isLoggedIn)
        return;
    m_isLoggedIn = loggedIn;
    // Ending a login forgets the user name used in later request labels.
    if (!loggedIn)
        m_currentUser.clear();
    emit loggedInChanged(loggedIn);
}

void MediatorClient::checkTimeOut()
{
    // Wall-clock milliseconds since the last activity. With the defaults, after data at 0 s the
    // ticks at 10 s and 20 s pass, and one at 30 s exceeds 24000 and reconnects.
    const qint64 silentMs = QDateTime::currentMSecsSinceEpoch() - m_activityMs;
    qInfo() << " checking mediator time out: " << silentMs / 1000;
    if (silentMs > m_silenceLimitMs) {
        disconnectSocket();
        // A silent peer may never finish the closing handshake, and a hung
        // attempt would block the next one.
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        // Forgetting the address forces a new name look-up, so connectSocket below only starts
        // that look-up and a server that moved is found.
        m_address.clear();
        connectSocket();
    }
    // A tick that has just dropped the connection emits no poll, since disconnectSocket cleared
    // m_isConnected.
    if (m_isConnected)
        emit pollConnection();
}

// ---------------------------------------------------------------------------
// Requests

QString MediatorClient::send(MediatorCommon::MediatorCommands command, const QJsonObject& fields,
                             const QString& label)
{
    // m_exchange builds the message and its uid; commandFinished reports that uid when the
    // matching answer arrives.
    const MediatorExchange::Request request = m_exchange.makeRequest(command, fields, label);
    qDebug().noquote() << "Client is sending data to server: " + QString::number(request.message.size()) + " bytes";
    m_socket->write(request.message);
    return request.uid;
}

QString MediatorClient::requestLogin(const QString& username, const QString& password)
{
    // Set before any answer; it is cleared only when a logged-in state ends through
    // setLoggedIn(false).
    m_currentUser = username;
    return send(MediatorCommon::COMMAND_LOGIN, {{"user", username}, {"password", password}},
                QStringLiteral("COMMAND_LOGIN: ") + username);
}

QString MediatorClient::requestCreateUser(const QJsonObject& userdata)
{
    return send(MediatorCommon::COMMAND_CREATE_USER, {{"data", userdata}},
                QStringLiteral("COMMAND_CREATE_USER: ") + userdata.value(QStringLiteral("username")).toString());
}

QString MediatorClient::requestDeleteUser(int userId)
{
    return send(MediatorCommon::COMMAND_DELETE_USER, {{"iduser", userId}},
                QStringLiteral("COMMAND_DELETE_USER: ") + QString::number(userId) + QStringLiteral(" of: ")
                    + m_currentUser);
}

QString MediatorClient::requestLogout()
{
    // The label is built before the login ends, because setLoggedIn(false) clears m_currentUser.
    const QString uid =
        send(MediatorCommon::COMMAND_LOGOUT, {}, QStringLiteral("COMMAND_LOGOUT: ") + m_currentUser);
    if (m_isLoggedIn)
        setLoggedIn(false);
    return uid;
}

QString MediatorClient::requestLatestFirmware(int userId)
{
    // Sends the ping command with the user id; handleAnswer logs its answer and reports it like
    // any other.
    return send(MediatorCommon::COMMAND_SERVER_PING, {{"userId", userId}}, QStringLiteral("COMMAND_SERVER_PING"));
}

QString MediatorClient::requestRegisterUser(const QJsonObject& userdata)
{
    return send(MediatorCommon::COMMAND_REGISTER_USER, {{"data", userdata}},
                QStringLiteral("COMMAND_REGISTER_USER: ") + userdata.value(QStringLiteral("username")).toString());
}

QString MediatorClient::requestChangePassword(int userId, const QJsonObject& data)
{
    return send(MediatorCommon::COMMAND_CHANGE_PASSWORD, {{"iduser", userId}, {"data", data}},
                QStringLiteral("COMMAND_CHANGE_PASSWORD: ") + QString::number(userId));
}

QString MediatorClient::requestDefineSystem(int userId, const QJsonObject& content)
{
    return send(MediatorCommon::COMMAND_DEFINE_SYSTEM, {{"userId", userId}, {"content", content}},
                QStringLiteral("COMMAND_DEFINE_SYSTEM: ") + content.value(QStringLiteral("SystemName")).toString()
                    + QStringLiteral(" for user ") + QString::number(userId));
}

QString MediatorClient::requestUpdatePcbDefinition(int userId, const QJsonObject& content)
{
    return send(MediatorCommon::COMMAND_DEFINE_MODULE, {{"userId", userId}, {"content", content}},
                QStringLiteral("COMMAND_CREATE_MODULE: PCB ") + content.value(QStringLiteral("PcbSerial")).toString()
                    + QStringLiteral(" for user ") + QString::number(userId));
}

QString MediatorClient::requestSyncAllDown(int userId, qulonglong lastSyncTime)
{
    // Only the low 32 bits are sent: 0x100000005 becomes 5, while any time below 2^32 passes
    // unchanged.
    const qint64 since = qint64(lastSyncTime & 0xFFFFFFFFULL);
    return send(MediatorCommon::COMMAND_SYNC_ALL_DOWN, {{"lastSyncTime", since}, {"userId", userId}},
                QStringLiteral("COMMAND_SYNC_ALL: user ") + QString::number(userId) + QStringLiteral(" since ")
                    + QString::number(since));
}

namespace {

// Tables ({tablename, rows}) cut into parts whose rows take at most `budget`
// bytes as JSON, in their order; a row larger than the budget goes alone.
QList<QJsonArray> inParts(const QJsonArray& tables, int budget)
{
    // Starting with one empty part means an empty table list still yields one part, so the sync up
    // always sends at least one request.
    QList<QJsonArray> parts{QJsonArray()};
    qint64 used = 0;
    for (const QJsonValue& t : tables) {
        const QJsonObject table = t.toObject();
        const QJsonValue name = table.value(QStringLiteral("tablename"));
        QJsonArray rows;
        const auto flush = [&] {
            if (!rows.isEmpty())
                parts.last().append(QJsonObject{{QStringLiteral("tablename"), name}, {QStringLiteral("rows"), rows}});
            rows = QJsonArray();
        };
        for (const QJsonValue& row : table.value(QStringLiteral("rows")).toArray()) {
            // Each row costs its compact JSON length plus one byte for a separating comma; table
            // names and wrappers are not counted.
            const qint64 size = QJsonDocument(row.toObject()).toJson(QJsonDocument::Compact).size() + 1;
            // A new part starts only if the current one already holds rows, so an oversized row
            // goes alone instead of leaving an empty part. With a budget of 10, rows of 4, 4 and 5
            // bytes give parts [4, 4] and [5].
            if (used > 0 && used + size > budget) {
                // The rows gathered so far close the current part under this table's name; the
                // rest of the table continues in the next part, so one table can span parts.
                flush();
                parts.append(QJsonArray());
                used = 0;
            }
            rows.append(row);
            used += size;
        }
        // A table without rows adds nothing, and used carries over, so the next table keeps
        // filling the same part.
        flush();
    }
    return parts;
}

} // namespace

QStringList MediatorClient::requestSyncAllUp(int iduser, qulonglong lastSyncTime)
{
    QJsonArray tables;
    // The three collectSyncUp calls append to one array in the order 0, 1, 2; without a database
    // the array stays empty and one request with an empty part is still sent.
    if (m_database) {
        m_database->collectSyncUp(0, tables, qint64(lastSyncTime), iduser);
        m_database->collectSyncUp(1, tables, qint64(lastSyncTime), iduser);
        m_database->collectSyncUp(2, tables, qint64(lastSyncTime), iduser);
    } else {
        qWarning() << "WARNING: no database to collect the rows of a sync up from";
    }
    // One sync time, taken after collecting, is shared by every part of this sync up.
    const qint64 syncTime = QDateTime::currentSecsSinceEpoch();
    const QList<QJsonArray> parts = inParts(tables, m_syncUpPartBytes);
    QStringList uids;
    for (int i = 0; i < parts.size(); ++i)
        uids << send(MediatorCommon::COMMAND_SYNC_ALL_UP, {{"SyncAll", parts.at(i)}, {"SyncTime", syncTime}},
                     QStringLiteral("COMMAND_SYNC_ALL_UP: user %1, part %2 of %3, %4 tables since %5")
                         .arg(iduser)
                         .arg(i + 1)
                         .arg(parts.size())
                         .arg(parts.at(i).size())
                         .arg(lastSyncTime));
    return uids;
}

// ---------------------------------------------------------------------------
// Answers

void MediatorClient::receiveData()
{
    touchActivity();
    // The documents yielded by this read are queued behind any not yet handled.
    m_inbox += m_exchange.receive(m_socket->readAll());
    dispatchInbox();
}

void MediatorClient::processRequest(const QJsonDocument& doc)
{
    // Documents handed in directly share the queue with socket reads, so they keep their order
    // with them.
    m_inbox.append(doc.object());
    dispatchInbox();
}

void MediatorClient::dispatchInbox()
{
    // A nested call, made while an answer is being handled, returns at once; the outer loop drains
    // what it queued.
    if (m_dispatching)
        return;
    m_dispatching = true;
    while (!m_inbox.isEmpty()) {
        // A document for which takeAnswer yields no answer is dropped without being reported.
        const QJsonObject document = m_inbox.takeFirst();
        if (const std::optional<MediatorAnswer> answer = m_exchange.takeAnswer(document))
            handleAnswer(*answer);
    }
    m_dispatching = false;
}

void MediatorClient::handleAnswer(const MediatorAnswer& answer)
{
    switch (answer.commandCode) {
    case MediatorCommon::COMMAND_SERVER_PING:
        qInfo() << "got server pong: " << Secrets::redacted(answer.content);
        break;
    case MediatorCommon::COMMAND_SYNC_ALL_DOWN:
        // The rows are in the database before anyone hears of the answer.
        if (answer.answerCode != MediatorCommon::MEDIATOR_SUCCESS)
            break;
        if (m_database)
            m_database->applySyncAll(answer.content.value(QStringLiteral("SyncAll")).toArray());
        else
            qWarning() << "WARNING: no database to apply the rows of a sync down to";
        break;
    case MediatorCommon::COMMAND_LOGIN: {
        // Any non-success answer to a login counts as logged out; loggedInChanged fires only when
        // the state differs.
        const bool success = answer.answerCode == MediatorCommon::MEDIATOR_SUCCESS;
        if (success != m_isLoggedIn)
            setLoggedIn(success);
        break;
    }
    default:
        break;
    }
    // Every handled answer is reported, failed ones included, after the state changes made above.
    emit commandFinished(answer.uid, MediatorCommon::MediatorCommandState(answer.answerCode), answer.answerString,
                         answer.content);
}
