/*
 * Owns the store, the service built on it, and one session per connection number; each request is
 * answered through its connection's session, and open replaces any earlier store.
 */
#include "mediatorworker.h"

#include "mediatorstore.h"

MediatorWorker::MediatorWorker() = default;

MediatorWorker::~MediatorWorker() = default;

bool MediatorWorker::open(const QString& path)
{
    close();
    auto store = std::make_unique<MediatorStore>();
    if (!store->open(path))
        return false;
    m_store = std::move(store);
    m_service = std::make_unique<MediatorService>(*m_store);
    return true;
}

void MediatorWorker::close()
{
    m_sessions.clear();
    // The service holds a reference to the store, so it is reset before the store.
    m_service.reset();
    m_store.reset();
}

void MediatorWorker::handle(quint64 connection, const QJsonObject& request)
{
    if (!m_service) {
        emit answered(connection, MediatorService::refusal(request, QStringLiteral("The server has no store")));
        return;
    }
    // operator[] creates a logged-out session on a connection's first request; it lasts until
    // forget or close.
    MediatorService::Session& session = m_sessions[connection];
    emit answered(connection, m_service->answer(request, session));
}

void MediatorWorker::forget(quint64 connection)
{
    m_sessions.remove(connection);
}
