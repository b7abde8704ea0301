// Tunnel parser throughput against the bare CRC over the same bytes.
#include "benchutil.h"
#include "commons.h"
#include "tunnelcodec.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QString()); // parse errors would be logged; there are none here

    // About 1 MB of frames as a bridge sends them: data lengths 0 to 8.
    QByteArray stream;
    for (int i = 0; stream.size() < (1 << 20); ++i) {
        kaco::Message m;
        m.cob_id = quint16(0x580 + (i % 127));
        m.len = quint8(i % 9);
        for (int b = 0; b < m.len; ++b)
            m.data[size_t(b)] = quint8(i + b);
        stream += TunnelCodec::encode(m);
    }
    constexpr int notification = 20; // bytes per Low Energy notification

    size_t frames = 0;
    const double parse = bench::medianSeconds(9, [&] {
        TunnelCodec codec;
        for (int pos = 0; pos < stream.size(); pos += notification)
            frames += size_t(codec.parse(stream.mid(pos, notification)).size());
    });
    quint32 sink = 0;
    const double crc = bench::medianSeconds(9, [&] { sink += Commons::crc16(stream); });

    const double megabytes = stream.size() / 1e6;
    bench::report("tunnel parser throughput, 20-byte chunks (median)", megabytes / parse, "MB/s");
    bench::report("CRC-16 alone over the same bytes (median)", megabytes / crc, "MB/s");
    bench::report("parser time / CRC time", parse / crc, "x");
    return frames == 0 || sink == 0;
}
