#pragma once

#include "mediatorcommon.h"
#include "mediatorframing.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVector>

#include <optional>

// One answer of the server, matched to the request it answers.
struct MediatorAnswer {
    QString uid;
    QString label;         // the request's label, for the log
    qint64 roundTripMs = 0;
    int commandCode = 0;
    int answerCode = MediatorCommon::MEDIATOR_PENDING;
    QString answerString;
    QJsonObject content;
};

// The client's side of the message exchange, free of any socket: builds
// request messages with fresh UIDs, keeps the table of requests awaiting an
// answer, and turns received bytes into answers matched to those requests.
// Everything the server sends passes through here first.
class MediatorExchange
{
public:
    struct Request {
        QString uid;
        QByteArray message; // framed, ready to write
    };

    // A request document of the command with its fields, entered into the
    // pending table under a fresh UID with the time now and the label.
    Request makeRequest(MediatorCommon::MediatorCommands command, const QJsonObject& fields, const QString& label);

    // Received bytes in, complete documents out (in order). A message that is
    // no binary JSON object comes out as an empty object and is logged.
    QVector<QJsonObject> receive(const QByteArray& bytes);

    // The answer to a pending request, which leaves the table; nothing (and
    // the log line "Got an answer with wrong UID.") for any other document.
    // An answer is taken only as the request it answers: its command code is
    // the request's, and a document that names another command is logged and
    // ignored (the request still waits for its answer).
    std::optional<MediatorAnswer> takeAnswer(const QJsonObject& document);

    int pendingCount() const { return m_pending.size(); }
    bool isPending(const QString& uid) const { return m_pending.contains(uid); }
    int bufferedBytes() const { return m_framing.bufferedBytes(); }

private:
    struct Pending {
        qint64 sentMs = 0;
        QString label;
        int command = 0;
    };
    QMap<QString, Pending> m_pending;
    MediatorFraming m_framing;
};
