// Bytes from a bridge, delivered in chunks of the sizes the input chooses.
#include "tunnelcodec.h"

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

    TunnelCodec codec;
    size_t pos = 0;
    while (pos < size) {
        // The first byte of each round sets the chunk length (1..32).
        const size_t chunk = qMin<size_t>(size - pos - 1, size_t(data[pos] % 32) + 1);
        const QByteArray bytes(reinterpret_cast<const char*>(data + pos + 1), int(chunk));
        for (const kaco::Message& message : codec.parse(bytes)) {
            if (message.len > 8)
                __builtin_trap();
            // What comes out must go back in unchanged.
            TunnelCodec check;
            const auto again = check.parse(TunnelCodec::encode(message));
            if (again.size() != 1 || again[0].cob_id != message.cob_id || again[0].len != message.len)
                __builtin_trap();
        }
        if (codec.bufferedBytes() > TunnelCodec::receiveBufferLimit)
            __builtin_trap();
        pos += chunk + 1;
    }
    return 0;
}
