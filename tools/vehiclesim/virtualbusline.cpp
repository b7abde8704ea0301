/*
 * Converts lines of the virtual CAN bus protocol to and from frames. parse sorts a client's line
 * into a connect line or a frame line, keeping the frame part as it is relayed. toMessage and
 * toCanBusFrame turn that frame part into a kaco::Message or a QCanBusFrame, and fromMessage
 * writes a message back as a line. All of them first check the frame part with wellFormed.
 */
#include "virtualbusline.h"

#include <QByteArrayList>

namespace vehiclesim {

namespace {

bool isHex(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    // An empty payload passes, so zero-length frames are accepted; an odd number of digits is not.
    return bytes.size() % 2 == 0;
}

// "<identifier>#<flags>#<payload>" with a decimal identifier and hex payload.
bool wellFormed(const QByteArray& frame)
{
    const QByteArrayList parts = frame.split('#');
    // The flags field may be empty and its letters are not checked here.
    if (parts.size() != 3 || parts[0].isEmpty())
        return false;
    bool ok = false;
    // Fails on an identifier such as "0x10" or one too big for a uint.
    parts[0].toUInt(&ok, 10);
    return ok && isHex(parts[2]);
}

} // namespace

VirtualBusLine VirtualBusLine::parse(const QByteArray& text)
{
    VirtualBusLine line;
    const QByteArray trimmed = text.trimmed();
    static const QByteArray connectWord("connect:");
    if (trimmed.startsWith(connectWord)) {
        line.kind = Kind::connect;
        // The channel list is taken as it stands and may be empty.
        line.channels = trimmed.mid(connectWord.size());
        return line;
    }
    const int colon = trimmed.indexOf(':');
    // A line with no colon or an empty channel name stays invalid.
    if (colon <= 0 || !wellFormed(trimmed.mid(colon + 1)))
        return line;
    line.kind = Kind::frame;
    line.channel = trimmed.left(colon);
    line.frame = trimmed.mid(colon + 1);
    return line;
}

bool VirtualBusLine::toMessage(const QByteArray& frame, kaco::Message& message)
{
    if (!wellFormed(frame))
        return false;
    const QByteArrayList parts = frame.split('#');
    const uint id = parts[0].toUInt(nullptr, 10);
    const QByteArray& flags = parts[1];
    const QByteArray payload = QByteArray::fromHex(parts[2]);
    // An identifier above 0x7FF counts as extended even without X.
    const bool extended = flags.contains('X') || id > 0x7FF;
    // kaco::Message tells the formats apart by the identifier alone.
    if (id > 0xFFFF || (extended != (id > 0x7FF)) || flags.contains('F') || payload.size() > 8)
        return false;
    message = kaco::Message{};
    // Example: "2048##" passes as extended, while "100#X#" fails above because its short
    // identifier is marked extended.
    message.cob_id = uint16_t(id);
    message.rtr = flags.contains('R');
    message.len = uint8_t(payload.size());
    for (int i = 0; i < payload.size(); ++i)
        message.data[size_t(i)] = uint8_t(payload.at(i));
    return true;
}

bool VirtualBusLine::toCanBusFrame(const QByteArray& frame, QCanBusFrame& canFrame)
{
    if (!wellFormed(frame))
        return false;
    const QByteArrayList parts = frame.split('#');
    bool ok = false;
    const uint id = parts[0].toUInt(&ok, 10);
    const QByteArray& flags = parts[1];
    // Up to 29 bits are allowed, but an identifier above 0x7FF needs X; a short one with X is
    // kept.
    if (!ok || id > 0x1FFFFFFF || (id > 0x7FF && !flags.contains('X')))
        return false;
    // The payload length is not limited here.
    canFrame = QCanBusFrame(id, QByteArray::fromHex(parts[2]));
    canFrame.setExtendedFrameFormat(flags.contains('X'));
    if (flags.contains('R'))
        canFrame.setFrameType(QCanBusFrame::RemoteRequestFrame);
    canFrame.setFlexibleDataRateFormat(flags.contains('F'));
    canFrame.setBitrateSwitch(flags.contains('B'));
    canFrame.setErrorStateIndicator(flags.contains('E'));
    return true;
}

QByteArray VirtualBusLine::fromMessage(const kaco::Message& message)
{
    QByteArray line = QByteArray::number(message.cob_id);
    line += '#';
    if (message.rtr)
        line += 'R';
    // X follows the same rule as in toMessage, so a line written here reads back to the same
    // message.
    if (message.cob_id > 0x7FF)
        line += 'X';
    line += '#';
    // At most eight data bytes are written, whatever len says.
    const int length = qMin<int>(message.len, 8);
    line += QByteArray::fromRawData(reinterpret_cast<const char*>(message.data.data()), length).toHex();
    line += '\n';
    return line;
}

} // namespace vehiclesim
