#pragma once

#include <atomic>

#include <QMap>
#include <QObject>
#include <QStringList>

class CommInterface;
class QThread;

// Owns the transports, runs them on "interfaceThread", merges their instances into
// one list of interface names and opens one interface at a time. Lives on
// "CommThread"; knows nothing of CANopen.
class Communication : public QObject
{
    Q_OBJECT

public:
    explicit Communication(QObject* parent = nullptr);
    ~Communication() override;

    // Names the thread, runs init() when it starts and moves this object there.
    void setThread(QThread* thread, const QString& name);
    // Safe from any thread: the screens ask it while this object's thread may be
    // waiting on theirs.
    bool isScanning() const { return m_scanning.load(); }

    // Which SerialBus plugins are listed ("interfaces/canPlugins"), and the
    // network bridges offered beside Bluetooth ("interfaces/networkBridges").
    static QStringList canPlugins();
    static QStringList networkBridges();

    Q_INVOKABLE void connectInterface(QString name);
    Q_INVOKABLE void disconnectInterface();
    Q_INVOKABLE void refreshInterfaces();

signals:
    void interfaceLost();
    void interfaceConnectedChanged(CommInterface* iface, bool connected);
    // The interface asked for could not be opened: it is not listed, or its
    // transport could not open it (at once or in the background).
    void interfaceConnectFailed(QString name);
    void interfacesChanged(QStringList interfaces);
    void scanningChanged();
    void btDiscoveryError();

public slots:
    void init();
    void gotInterfaces(CommInterface* iface, QString interfaceName);
    void interfaceDidConnect(CommInterface* iface);
    void interfaceDidDisconnect(CommInterface* iface);
    void interfaceDidFailToConnect(CommInterface* iface);
    void checkScanning();

protected:
    // The transports, in the order they are asked; init() moves them to
    // "interfaceThread".
    virtual QList<CommInterface*> createTransports();

private:
    bool askIsScanning(CommInterface* iface) const;

    QThread* m_interfaceThread = nullptr;
    QList<CommInterface*> m_interfaces;
    CommInterface* m_activeInterface = nullptr;
    QMap<CommInterface*, QString> m_connecting; // the name each transport was last asked to open
    QMap<QString, CommInterface*> m_availableInterfaces;
    std::atomic<bool> m_scanning{false};
    bool m_disconnectRequested = false;
};
