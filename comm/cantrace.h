#pragma once

#include "message.h"

#include <QByteArray>
#include <QString>

#include <array>

class QIODevice;

// One frame of a CAN trace in the plain-text log format that the common CAN
// tools read and write, one frame a line:
//
//     (1436509052.249713) can0 123#11223344AABB
//     (1436509052.250001) can0 701#R
//     (1436509052.250102) can0 1ABCDE01#00
//
// time stamp in seconds and microseconds, interface, identifier (three hex
// digits, or eight for an extended identifier), '#', then the data bytes in
// hex, or 'R' with an optional length for a remote frame. A line may end in a
// field of flags ("... 605#4000100000000000 R", the direction some writers
// add); it is read and dropped, and lines are written without it.
struct CanTraceFrame {
    qint64 micros = 0; // time stamp
    QByteArray interface;
    quint32 id = 0;
    bool extended = false;
    bool remote = false;
    quint8 length = 0;
    std::array<quint8, 8> data{};

    static CanTraceFrame fromMessage(const kaco::Message& message, qint64 micros, const QByteArray& interface);
    // False for what a message cannot carry: an extended identifier of more
    // than 16 bits or one that would fit 11 (a message is extended exactly
    // above 0x7FF).
    bool toMessage(kaco::Message& message) const;
    bool operator==(const CanTraceFrame& other) const;
};

namespace CanTrace {

// The line of a frame, with its line end.
QByteArray line(const CanTraceFrame& frame);
// Parses one line (without its line end); false with error saying what is wrong.
bool parse(const QByteArray& line, CanTraceFrame& frame, QString& error);
// An interface name as a trace can carry it: no blanks, not empty.
QByteArray interfaceName(const QString& name);
// Microseconds since the epoch, the time base of trace lines.
qint64 now();

} // namespace CanTrace

// Reads a trace line by line without ever holding more than one line of
// bounded length: a hostile file (one endless line, binary junk) ends in an
// error naming the line, not in a read of the whole file. Blank lines are
// skipped.
class CanTraceReader
{
public:
    static constexpr int maxLineLength = 200;

    explicit CanTraceReader(QIODevice& device) : m_device(device) {}

    enum Result { Frame, End, Error };
    Result next(CanTraceFrame& frame);
    // "line N: <what is wrong>" after Error.
    QString error() const { return m_error; }
    qint64 lineNumber() const { return m_line; }

private:
    QIODevice& m_device;
    qint64 m_line = 0;
    QString m_error;
};
