// vantorctl against the simulator, unpaced and paced like a 1 Mbit/s bus:
// expedited reads repeated in one process (the process start measured alone
// and taken off) against a plain python-can master on the same simulator
// (python_sdo_reads.py, the baseline) and against the two frames' bus time,
// and the flashing of a 256 KiB image through a bootloader. A client with no
// stack at all (one blocking socket, the request line written, the answer line
// read) shows the most any master can reach on the same simulator.
#include "benchutil.h"
#include "commons.h"
#include "freeport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

namespace {

struct Simulator {
    Simulator(const QString& scenario, bool paced) : port(freePort())
    {
        QStringList args{"--scenario", scenario, "--port", QString::number(port), "--quiet"};
        if (paced)
            args << "--pace";
        process.start(VANTOR_SIM, args);
        QByteArray output;
        while (!output.contains("vantor-sim: ready\n") && process.waitForReadyRead(10000))
            output += process.readAllStandardOutput();
    }
    ~Simulator()
    {
        process.write("quit\n");
        if (!process.waitForFinished(3000))
            process.kill();
    }
    QProcess process;
    quint16 port;
};

// Seconds one vantorctl run takes, or -1 when it fails.
double run(const QStringList& args, quint16 port)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(VANTORCTL, args + QStringList{"--bus-server", QStringLiteral("tcp://127.0.0.1:%1").arg(port)});
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        std::fprintf(stderr, "vantorctl %s failed: %s\n", qPrintable(args.join(' ')), p.readAllStandardError().constData());
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

QString image(const QString& folder)
{
    QByteArray bytes(256 * 1024 - 2, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 13);
    const char version[] = {0x02, 0x02, 0x10, 0x24}; // 0x24100202, little-endian
    bytes.replace(0, 4, version, 4);
    const quint16 crc = Commons::crc16(bytes);
    bytes.append(char(crc & 0xFF)).append(char(crc >> 8));
    const QString path = QDir(folder).filePath("image.bin");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Reads per second of the python-can baseline, or -1 when it cannot run.
double pythonReads(quint16 port, int count)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {PYTHON_SDO_READS, QString::number(port), "5", QString::number(count)});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::fprintf(stderr, "python baseline failed (python3-can installed?): %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return p.readAllStandardOutput().trimmed().toDouble();
}

// Reads per second of a client without any stack: the simulator's own ceiling
// for one request and answer after the other, or -1 when it cannot connect.
double rawSocketReads(quint16 port, int count)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const std::string hello = "connect:can0\n";
    ::write(fd, hello.data(), hello.size());
    QThread::msleep(50); // the server has taken the connect line
    const std::string request = "can0:1541##4000100000000000\n"; // 0x605: upload 0x1000/0
    std::string buffer;
    char chunk[4096];
    // One answer line from 0x585 (other traffic, such as heartbeats, is skipped).
    const auto readAnswer = [&]() {
        while (true) {
            const size_t end = buffer.find('\n');
            if (end != std::string::npos) {
                const bool answer = buffer.compare(0, 5, "1413#") == 0;
                buffer.erase(0, end + 1);
                if (answer)
                    return true;
                continue;
            }
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got <= 0)
                return false;
            buffer.append(chunk, size_t(got));
        }
    };
    double rate = -1;
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    for (; done < count; ++done) {
        if (::write(fd, request.data(), request.size()) != ssize_t(request.size()) || !readAnswer())
            break;
    }
    if (done == count)
        rate = count / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(fd);
    return rate;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int repeats = 10000;
    constexpr int rounds = 5;
    constexpr int flashRounds = 3;
    QTemporaryDir folder;
    const QString file = image(folder.path());

    double perRead[2] = {0, 0}, flash[2] = {0, 0};
    for (const bool paced : {false, true}) {
        const char* bus = paced ? "paced 1 Mbit/s" : "unpaced";
        {
            Simulator sim("standalone", paced);
            const QStringList read{"read", "5", "0x1000", "0"};
            const double once = bench::medianSeconds(rounds, [&] { run(read, sim.port); });
            const double many = bench::medianSeconds(rounds, [&] {
                run(read + QStringList{"--repeat", QString::number(repeats)}, sim.port);
            });
            perRead[paced] = (many - once) / (repeats - 1) * 1e6;
            std::vector<double> python;
            for (int i = 0; i < rounds; ++i)
                python.push_back(pythonReads(sim.port, repeats));
            const double pythonRate = bench::median(python);
            std::vector<double> raw;
            for (int i = 0; i < rounds; ++i)
                raw.push_back(rawSocketReads(sim.port, repeats));
            const double rawRate = bench::median(raw);
            bench::report(qPrintable(QStringLiteral("vantorctl read, one process (%1) [ms]").arg(bus)), once * 1e3, "ms");
            bench::report(qPrintable(QStringLiteral("read --repeat 10000 (%1) [ms]").arg(bus)), many * 1e3, "ms");
            bench::report(qPrintable(QStringLiteral("  per expedited read (%1)").arg(bus)), perRead[paced], "us");
            bench::report(qPrintable(QStringLiteral("  reads/s (%1)").arg(bus)), 1e6 / perRead[paced], "/s");
            bench::report(qPrintable(QStringLiteral("  python-can master, reads/s (%1, baseline)").arg(bus)), pythonRate, "/s");
            bench::report(qPrintable(QStringLiteral("  client without a stack, reads/s (%1, ceiling)").arg(bus)), rawRate, "/s");
            std::printf("%-55s %14.2f\n", qPrintable(QStringLiteral("  vantorctl / python-can (%1)").arg(bus)),
                        1e6 / perRead[paced] / pythonRate);
            std::printf("%-55s %14.2f\n", qPrintable(QStringLiteral("  python-can / ceiling (%1)").arg(bus)),
                        pythonRate / rawRate);
            std::printf("%-55s %14.2f\n", qPrintable(QStringLiteral("  vantorctl / ceiling (%1)").arg(bus)),
                        1e6 / perRead[paced] / rawRate);
            if (paced) // 0x605 and 0x585 of eight bytes each, stuff bits included: 122 + 122 bit times
                std::printf("%-55s %14.2f\n", "  per read / its two frames' bus time (244 us)", perRead[paced] / 244.0);
        }
        std::vector<double> seconds;
        for (int i = 0; i < flashRounds; ++i) {
            Simulator sim("bootloader", paced);
            seconds.push_back(run({"flash", "5", file, "--timeout", "30000"}, sim.port));
        }
        flash[paced] = bench::median(seconds);
        bench::report(qPrintable(QStringLiteral("flash 256 KiB, block transfer (%1) [s]").arg(bus)), flash[paced], "s");
    }
    bench::report("read: paced / unpaced", perRead[1] / perRead[0], "x");
    bench::report("flash: paced / unpaced", flash[1] / flash[0], "x");
    return 0;
}
