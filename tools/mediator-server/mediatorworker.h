#pragma once

#include "mediatorservice.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <memory>

class MediatorStore;

// The server's work on requests: the store, its own database connection, and
// what each command does. Lives on a thread of its own so that bcrypt rounds
// and database statements never hold up the thread that serves the
// connections. Requests are taken one at a time in the order they came, so
// each connection's answers keep the order of its requests.
class MediatorWorker : public QObject
{
    Q_OBJECT

public:
    MediatorWorker();
    ~MediatorWorker() override;

    // Both run on the worker's thread.
    bool open(const QString& path);
    void close();

public slots:
    // Answers one request of a connection (answered is emitted).
    void handle(quint64 connection, const QJsonObject& request);
    // The connection is gone: its login ends.
    void forget(quint64 connection);

signals:
    void answered(quint64 connection, const QJsonObject& answer);

private:
    std::unique_ptr<MediatorStore> m_store;
    std::unique_ptr<MediatorService> m_service;
    QHash<quint64, MediatorService::Session> m_sessions;
};
