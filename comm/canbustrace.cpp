/*
 * Converts between Qt SerialBus frames and trace frames in both directions. A bus frame is checked
 * against what the fixed eight-byte record can hold before any field is copied.
 */
#include "canbustrace.h"

namespace CanTrace {

bool fromCanBusFrame(const QCanBusFrame& canFrame, qint64 micros, const QByteArray& interface, CanTraceFrame& frame)
{
    const QByteArray payload = canFrame.payload();
    const bool remote = canFrame.frameType() == QCanBusFrame::RemoteRequestFrame;
    // Anything but a data or remote frame is refused, as are FD frames, payloads over eight bytes
    // and identifiers past their format's range (29 bits extended, 11 bits standard), so a written
    // trace line always parses back.
    if ((!remote && canFrame.frameType() != QCanBusFrame::DataFrame) || canFrame.hasFlexibleDataRateFormat()
        || payload.size() > 8 || canFrame.frameId() > (canFrame.hasExtendedFrameFormat() ? 0x1FFFFFFFu : 0x7FFu))
        return false;
    // Reset first, so a remote frame's data bytes stay zero.
    frame = CanTraceFrame();
    frame.micros = micros;
    frame.interface = interface;
    frame.id = canFrame.frameId();
    frame.extended = canFrame.hasExtendedFrameFormat();
    frame.remote = remote;
    frame.length = quint8(payload.size());
    if (!remote)
        std::copy(payload.cbegin(), payload.cend(), frame.data.begin());
    return true;
}

QCanBusFrame toCanBusFrame(const CanTraceFrame& frame)
{
    // The clamp keeps a stored length above 8 from reading past the data array.
    const int length = qMin<int>(frame.length, 8);
    // The payload of a remote frame only gives its length.
    QCanBusFrame canFrame(frame.id, frame.remote ? QByteArray(length, '\0')
                                                 : QByteArray(reinterpret_cast<const char*>(frame.data.data()), length));
    canFrame.setExtendedFrameFormat(frame.extended);
    if (frame.remote)
        canFrame.setFrameType(QCanBusFrame::RemoteRequestFrame);
    return canFrame;
}

} // namespace CanTrace
