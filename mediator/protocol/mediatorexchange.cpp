/*
 * Builds request messages, splits received bytes into documents, and matches answer documents to
 * the requests awaiting them. makeRequest stamps a fresh UID and the command into the document,
 * frames it, and records send time, label and command in m_pending. receive feeds bytes through
 * m_framing and decodes each complete message. takeAnswer looks the UID up in m_pending and, when
 * the command code agrees, removes the entry and fills a MediatorAnswer.
 */
#include "mediatorexchange.h"

#include "mediatordocument.h"

#include <QDateTime>
#include <QJsonValue>
#include <QUuid>
#include <QtDebug>

namespace {
const QString separatorLine = QStringLiteral(
    " =========================================================================================");
}

MediatorExchange::Request MediatorExchange::makeRequest(MediatorCommon::MediatorCommands command,
                                                        const QJsonObject& fields, const QString& label)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Request request;
    request.uid = QUuid::createUuid().toString();
    QJsonObject document = fields;
    // Inserted after copying the fields, so a "UID" or "command" key in fields is overwritten by
    // the request's own values.
    document.insert(QStringLiteral("UID"), request.uid);
    document.insert(QStringLiteral("command"), int(command));
    request.message = MediatorFraming::encode(document);
    m_pending.insert(request.uid, Pending{now, label, int(command)});
    return request;
}

QVector<QJsonObject> MediatorExchange::receive(const QByteArray& bytes)
{
    QVector<QJsonObject> documents;
    const QVector<QByteArray> messages = m_framing.feed(bytes);
    for (const QByteArray& message : messages) {
        qDebug().noquote() << "Client is receiving data from server: " + QString::number(message.size()) + " bytes";
        bool valid = false;
        // An invalid message is still appended, as an empty object, so the output keeps one entry
        // per received message in order.
        documents.append(MediatorDocument::decode(message, &valid));
        if (!valid)
            qWarning().noquote() << "WARNING: mediator message of " + QString::number(message.size())
                                        + " bytes is no valid document";
    }
    return documents;
}

std::optional<MediatorAnswer> MediatorExchange::takeAnswer(const QJsonObject& document)
{
    const QString uid = document.value(QStringLiteral("UID")).toString();
    const auto entry = m_pending.find(uid);
    if (entry == m_pending.end()) {
        qWarning() << "Got an answer with wrong UID.";
        return std::nullopt;
    }
    // A missing "CommandCode" reads as 0.
    const int named = document.value(QStringLiteral("CommandCode")).toInt();
    if (named != entry->command) {
        qWarning().noquote() << "WARNING: an answer to " + entry->label + " names command " + QString::number(named)
                                    + ", ignored";
        return std::nullopt;
    }
    MediatorAnswer answer;
    answer.uid = uid;
    answer.label = entry->label;
    answer.commandCode = entry->command;
    // For example, sent at 1000 ms and answered at 1250 ms gives 250.
    answer.roundTripMs = QDateTime::currentMSecsSinceEpoch() - entry->sentMs;
    // Every field needed from the entry is copied before this, because the iterator is invalid
    // after erase.
    m_pending.erase(entry);

    answer.answerCode = document.value(QStringLiteral("AnswerCode")).toInt();
    answer.answerString = document.value(QStringLiteral("AnswerString")).toString();
    answer.content = document.value(QStringLiteral("Content")).toObject();

    qInfo().noquote() << separatorLine;
    qInfo().noquote() << " ==> Command " + answer.label + " took " + QString::number(answer.roundTripMs) + " ms.";
    qInfo().noquote() << " ==> Result:  " + MediatorCommon::commandStateToString(answer.answerCode);
    qInfo().noquote() << separatorLine;
    return answer;
}
