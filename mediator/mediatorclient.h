#pragma once

#include "mediatorcommon.h"
#include "mediatorexchange.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>
#include <QVector>

class DatabaseInstance;
class QSslSocket;
class QTimer;

// The one TLS connection to the mediator server. Sends commands as request
// documents, matches the answers to them and reports each as commandFinished;
// supervises the connection (silence limit, new look-up, periodic poll).
//
// Settings: "MediatorAddress" (host name, also the name the server's
// certificate must carry), "MediatorPort" (default 22221), and those of
// MediatorTrust for the certificates.
class MediatorClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY newConnectionState)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY loggedInChanged)

public:
    static constexpr quint16 defaultPort = 22221;
    static constexpr int defaultSupervisionIntervalMs = 10000;
    static constexpr int defaultSilenceLimitMs = 24000;

    explicit MediatorClient(QObject* parent = nullptr);
    ~MediatorClient() override;

    bool isConnected() const { return m_isConnected; }
    bool isLoggedIn() const { return m_isLoggedIn; }
    void setDatabase(DatabaseInstance* database) { m_database = database; }

    // The supervision ticks every intervalMs and drops a connection that has
    // been silent for more than silenceLimitMs. Shortened in tests.
    void setSupervision(int intervalMs, int silenceLimitMs);

    int pendingRequestCount() const { return m_exchange.pendingCount(); }
    QList<QSslCertificate> trustedCertificates() const;

public slots:
    void start();
    void connectSocket();
    void disconnectSocket();

    QString requestLogin(const QString& username, const QString& password);
    QString requestCreateUser(const QJsonObject& userdata);
    QString requestDeleteUser(int userId);
    QString requestLogout();
    QString requestLatestFirmware(int userId);
    QString requestRegisterUser(const QJsonObject& userdata);
    QString requestChangePassword(int userId, const QJsonObject& data);
    QString requestDefineSystem(int userId, const QJsonObject& content);
    QString requestUpdatePcbDefinition(int userId, const QJsonObject& content);
    QString requestSyncAllDown(int userId, qulonglong lastSyncTime);
    // The rows changed since the time given, in as many requests as it takes
    // to keep each one's rows within the part size (the server takes no
    // message beyond 16 MiB): their ids in order, at least one.
    QStringList requestSyncAllUp(int iduser, qulonglong lastSyncTime);
    void setSyncUpPartBytes(int bytes) { m_syncUpPartBytes = bytes; }

    void processRequest(const QJsonDocument& doc);

    void socketStateChanged(QAbstractSocket::SocketState state);
    void socketError(QAbstractSocket::SocketError error);
    void checkTimeOut();
    void receiveData();
    void networkAccessChanged(QNetworkAccessManager::NetworkAccessibility accessible);
    void hostLookupFinished(const QHostInfo& info);
    void ready();
    void OnSslHandshakeFailure(const QList<QSslError>& errors);

signals:
    void commandFinished(QString uid, MediatorCommon::MediatorCommandState resultCode, QString resultString,
                         QJsonObject resultObject);
    void loggedInChanged(bool loggedIn);
    void gotUserInfo(QJsonObject info);
    void newConnectionState(bool connected);
    void pollConnection();

private:
    QString send(MediatorCommon::MediatorCommands command, const QJsonObject& fields, const QString& label);
    void dispatchInbox();
    void handleAnswer(const MediatorAnswer& answer);
    void setConnected(bool connected);
    void setLoggedIn(bool loggedIn);
    void touchActivity();
    quint16 port() const;

    QSslSocket* m_socket = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QTimer* m_supervision = nullptr;
    QSslConfiguration m_baseTlsConfiguration;
    QHostAddress m_address;
    int m_lookupId = -1;
    MediatorExchange m_exchange;
    // Documents received but not yet handled. Handling an answer can run the
    // event loop (applying a sync down does), so a nested read only queues
    // here and the answers are still handled in the order they arrived.
    QVector<QJsonObject> m_inbox;
    bool m_dispatching = false;
    QString m_currentUser;
    bool m_isLoggedIn = false;
    bool m_isConnected = false;
    QAbstractSocket::SocketState m_lastState = QAbstractSocket::UnconnectedState;
    qint64 m_activityMs = 0;
    int m_silenceLimitMs = defaultSilenceLimitMs;
    DatabaseInstance* m_database = nullptr;
    int m_syncUpPartBytes = 4 * 1024 * 1024;
};
