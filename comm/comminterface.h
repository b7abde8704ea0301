#pragma once

#include "message.h"

#include <QObject>
#include <QString>

class QThread;

// A link to the CAN bus: turns the frames of an adapter or bridge into
// kaco::Message records and back. Lives on "interfaceThread"; the owner reaches
// connectDevice, disconnectDevice and updateAvailableInstances by name.
class CommInterface : public QObject
{
    Q_OBJECT

public:
    explicit CommInterface(QObject* parent = nullptr);

signals:
    // One connectable instance was found; the name is what connectDevice accepts.
    void availableInterface(CommInterface* iface, QString name);
    void connectionStatus(bool connected);
    void receivedMessage(kaco::Message message);
    void interfaceConnected(CommInterface* iface);
    void interfaceDisconnected(CommInterface* iface);
    // An attempt begun by connectDevice ended without a link: the device did not
    // open in the background, or not within the transport's time limit. (A
    // failure found at once is connectDevice's false.)
    void connectFailed(CommInterface* iface);
    void scanningChanged();

public slots:
    // Moves the object to the thread and runs init() when the thread starts.
    virtual void setThread(QThread* thread);
    virtual bool isScanning() = 0;
    virtual void sendMessage(kaco::Message message) = 0;
    virtual void updateAvailableInstances() = 0;
    virtual bool connectDevice(QString devName) = 0;
    virtual void init() = 0;
    virtual void disconnectDevice() = 0;

protected:
    QThread* m_thread = nullptr;
};
