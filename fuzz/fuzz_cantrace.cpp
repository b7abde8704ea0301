// A trace file as the replay reads it: whatever parses must write back to a
// line that parses to the same frame, and through a message where it fits one.
#include "cantrace.h"
#include "fuzz_quiet.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (silence_diagnostics(), true);
    Q_UNUSED(quiet)

    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CanTraceReader reader(buffer);
    CanTraceFrame frame;
    while (reader.next(frame) == CanTraceReader::Frame) {
        if (frame.length > 8 || frame.interface.isEmpty())
            __builtin_trap();
        CanTraceFrame again;
        QString error;
        if (!CanTrace::parse(CanTrace::line(frame).chopped(1), again, error) || !(again == frame))
            __builtin_trap();
        // A frame that fits a message comes back from it unchanged.
        kaco::Message message;
        if (frame.toMessage(message) && !(CanTraceFrame::fromMessage(message, frame.micros, frame.interface) == frame))
            __builtin_trap();
    }
    return 0;
}
