// Bytes from a mediator peer, in chunks, decoded as the client decodes them.
#include "fuzz_quiet.h"
#include "mediatordocument.h"
#include "mediatorframing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Silences diagnostics once per process, on the first input, through a static set by a comma
    // expression.
    static const bool quiet = (silence_diagnostics(), true);
    Q_UNUSED(quiet)

    MediatorFraming framing;
    size_t pos = 0;
    while (pos < size) {
        // The byte at pos sets the chunk length to four times its value plus one, capped at the
        // bytes left: 2 gives 9 bytes, and a last lone byte gives an empty chunk.
        const size_t chunk = qMin<size_t>(size - pos - 1, size_t(data[pos]) * 4 + 1);
        const QByteArray bytes(reinterpret_cast<const char*>(data + pos + 1), int(chunk));
        for (const QByteArray& message : framing.feed(bytes)) {
            bool valid = false;
            (void)MediatorDocument::decode(message, &valid).value(QStringLiteral("UID")).toString();
        }
        // Whatever the input, the framing must never hold more than one message's maximum size.
        if (framing.bufferedBytes() > MediatorFraming::maxMessageSize)
            __builtin_trap();
        pos += chunk + 1;
    }
    return 0;
}
