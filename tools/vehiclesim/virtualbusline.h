#pragma once

#include "message.h"

#include <QByteArray>
#include <QCanBusFrame>

namespace vehiclesim {

// The line protocol of Qt's virtual CAN bus. A client announces the channels
// it listens on ("connect:can0", several separated by commas) and sends frames
// as "<channel>:<identifier>#<flags>#<payload>"; the server hands them to the
// other clients of that channel as "<identifier>#<flags>#<payload>". The
// identifier is decimal, the payload hexadecimal, the flags letters: R remote
// request, X extended identifier, F flexible data rate, B bit-rate switch,
// E error state indicator. Every line ends with a newline.
struct VirtualBusLine
{
    enum class Kind { invalid, connect, frame };

    Kind kind = Kind::invalid;
    QByteArray channels; // of a connect line, comma-separated
    QByteArray channel;  // of a frame line
    QByteArray frame;    // a frame line without its channel, as it is relayed

    // One line as a client sends it, without its newline.
    static VirtualBusLine parse(const QByteArray& line);

    // The frame as a kaco::Message; false when it does not fit one (an
    // identifier above 16 bits, a short extended identifier, flexible data
    // rate, more than eight bytes) or is malformed.
    static bool toMessage(const QByteArray& frame, kaco::Message& message);
    // The frame as it is, for frames no message holds; false when malformed.
    static bool toCanBusFrame(const QByteArray& frame, QCanBusFrame& canFrame);
    // The line the server sends for a message, newline included.
    static QByteArray fromMessage(const kaco::Message& message);
};

} // namespace vehiclesim
