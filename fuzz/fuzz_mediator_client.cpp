// The client's receive path: bytes from the server, in chunks, through the
// exchange that frames, decodes and matches them to pending requests. The
// UIDs "0" to "3" in a document stand for the UIDs of four pending requests,
// so that matched answers are reached too.
#include "mediatorexchange.h"

#include <QJsonArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    Q_UNUSED(quiet)

    MediatorExchange exchange;
    QStringList uids;
    for (int i = 0; i < 4; ++i)
        uids << exchange.makeRequest(MediatorCommon::COMMAND_SERVER_PING, {}, QStringLiteral("fuzz")).uid;

    size_t pos = 0;
    while (pos < size) {
        const size_t chunk = qMin<size_t>(size - pos - 1, size_t(data[pos]) * 4 + 1);
        const QByteArray bytes(reinterpret_cast<const char*>(data + pos + 1), int(chunk));
        for (QJsonObject document : exchange.receive(bytes)) {
            bool isIndex = false;
            const int index = document.value(QStringLiteral("UID")).toString().toInt(&isIndex);
            if (isIndex && index >= 0 && index < uids.size())
                document.insert(QStringLiteral("UID"), uids.at(index));
            if (const std::optional<MediatorAnswer> answer = exchange.takeAnswer(document)) {
                if (exchange.isPending(answer->uid))
                    __builtin_trap(); // an answered request must leave the table
                (void)answer->content.value(QStringLiteral("SyncAll")).toArray().size();
            }
        }
        if (exchange.bufferedBytes() > MediatorFraming::maxMessageSize)
            __builtin_trap();
        pos += chunk + 1;
    }
    return 0;
}
