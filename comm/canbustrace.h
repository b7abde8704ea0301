#pragma once

#include "cantrace.h"

#include <QCanBusFrame>

// Trace lines for the frames of a Qt SerialBus device, and back: the
// identifier's format, the remote flag and a remote frame's length are kept.
namespace CanTrace {

// False for what a trace line does not hold: error frames, CAN FD frames and
// payloads of more than eight bytes.
bool fromCanBusFrame(const QCanBusFrame& canFrame, qint64 micros, const QByteArray& interface, CanTraceFrame& frame);
QCanBusFrame toCanBusFrame(const CanTraceFrame& frame);

} // namespace CanTrace
