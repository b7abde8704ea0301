// Our CANopen stack against the simulator running as a program of its own,
// over the virtual CAN bus on a port of this test's own: discovery, reads and
// writes through a CPU's gateway, and a block download into a bootloader.
#include "commons.h"
#include "freeport.h"
#include "master/master.h"
#include "peakcaninterface.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {

// vantor-sim with a scenario, hosting its own virtual bus (or joining the one
// on the given port).
struct Simulator {
    explicit Simulator(const QString& scenario, quint16 busPort = 0) : port(busPort ? busPort : freePort())
    {
        process.setProgram(VANTOR_SIM);
        process.setArguments({"--scenario", scenario, "--port", QString::number(port), "--quiet"});
        process.start();
        process.waitForStarted(5000);
        ready = QTest::qWaitFor([this] {
            output += process.readAllStandardOutput();
            return output.contains("vantor-sim: ready\n") || process.state() == QProcess::NotRunning;
        }, 10000) && process.state() == QProcess::Running;
    }
    ~Simulator()
    {
        process.write("quit\n");
        if (!process.waitForFinished(3000))
            process.kill();
    }
    QString control(const QString& line)
    {
        process.write((line + "\n").toUtf8());
        QByteArray answer;
        [[maybe_unused]] const bool complete = QTest::qWaitFor([&] {
            answer += process.readAllStandardOutput();
            return answer.endsWith('\n');
        }, 3000);
        return QString::fromUtf8(answer).trimmed();
    }
    QProcess process;
    quint16 port;
    QByteArray output;
    bool ready = false;
};

// The program's road: transport on its own thread, master on another.
struct Stack {
    explicit Stack(quint16 port)
    {
        kaco::register_message_type();
        qRegisterMetaType<kaco::Device*>("kaco::Device*");
        transport = new PeakCanInterface("virtualcan", QStringLiteral("tcp://127.0.0.1:%1/").arg(port));
        transport->moveToThread(&interfaceThread);
        master.moveToThread(&masterThread);
        interfaceThread.start();
        masterThread.start();
        QObject::connect(transport, &CommInterface::receivedMessage, &master, &kaco::Master::receivedMessage,
                         Qt::QueuedConnection);
        QObject::connect(&master.core, &kaco::Core::sendMessage, transport, &CommInterface::sendMessage,
                         Qt::QueuedConnection);
        QMetaObject::invokeMethod(transport, [this] {
            transport->updateAvailableInstances();
            connected = transport->connectDevice("virtualcan:can0");
        }, Qt::BlockingQueuedConnection);
    }
    ~Stack()
    {
        QMetaObject::invokeMethod(transport, [this] { transport->disconnectDevice(); delete transport; },
                                  Qt::BlockingQueuedConnection);
        interfaceThread.quit();
        interfaceThread.wait();
        masterThread.quit();
        masterThread.wait();
    }
    kaco::Device* device(uint8_t node)
    {
        for (size_t i = 0; i < master.num_devices(); ++i)
            if (master.get_device(i).get_node_id() == node)
                return &master.get_device(i);
        return nullptr;
    }
    QThread interfaceThread;
    QThread masterThread;
    PeakCanInterface* transport = nullptr;
    kaco::Master master;
    bool connected = false;
};

} // namespace

class TestVehicleProcess : public QObject
{
    Q_OBJECT

private slots:
    // The program came first and its Qt plugin hosts the bus: the simulator
    // started later joins it, and the program finds the module. First of the
    // tests: Qt's bus server is one per process and stays on the thread that
    // opened the first virtual-bus device.
    void joinsTheBusOfAProgramThatCameFirst()
    {
        const quint16 port = freePort();
        Stack stack(port);
        QVERIFY(stack.connected);
        Simulator sim("standalone", port);
        QVERIFY2(sim.ready, sim.output.constData());
        QVERIFY2(!sim.output.contains("hosted here"), sim.output.constData());
        QTRY_VERIFY_WITH_TIMEOUT(stack.device(5), 10000);
        QCOMPARE(uint32_t(stack.device(5)->get_entry_via_sdo(0x1000, 0, kaco::Type::uint32)),
                 uint32_t(Commons::DEVTYPE_AC_STANDALONE));
    }

    // Started by a program on a pipe, the simulator ends when that program's
    // end of the pipe closes, as it does when the program dies: a simulator
    // left behind would hold the bus port and nobody could stop it.
    void endsWhenItsControlPipeCloses()
    {
        Simulator sim("standalone");
        QVERIFY2(sim.ready, sim.output.constData());
        sim.process.closeWriteChannel();
        QVERIFY(sim.process.waitForFinished(10000));
        QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.process.exitCode(), 0);
        QVERIFY(sim.process.readAllStandardOutput().contains("control input closed"));
    }

    // Control lines from a file (or a terminal) are read to their end and the
    // simulator goes on, still answering on its control socket.
    void goesOnAfterTheEndOfAFile()
    {
        QTemporaryDir dir;
        QFile lines(dir.filePath("lines"));
        QVERIFY(lines.open(QIODevice::WriteOnly));
        lines.write("list\n");
        lines.close();
        const QString socketName = QStringLiteral("vantor-sim-test-%1").arg(QCoreApplication::applicationPid());
        QProcess process;
        process.setStandardInputFile(lines.fileName());
        process.start(VANTOR_SIM, {"--scenario", "standalone", "--port", QString::number(freePort()), "--quiet",
                                   "--control", socketName});
        QByteArray output;
        QVERIFY(QTest::qWaitFor([&] {
            output += process.readAllStandardOutput();
            return output.contains("ok ") || process.state() == QProcess::NotRunning;
        }, 10000));
        QVERIFY2(output.contains("vantor-sim: ready\n"), output.constData());
        QLocalSocket control;
        control.connectToServer(socketName);
        QVERIFY(control.waitForConnected(5000));
        const auto ask = [&control](const QByteArray& line) {
            control.write(line + '\n');
            QByteArray answer;
            QTest::qWaitFor([&] {
                answer += control.readAll();
                return answer.endsWith('\n') || control.state() != QLocalSocket::ConnectedState;
            }, 3000);
            return answer;
        };
        // The module answers once it has booted.
        QByteArray answer;
        QVERIFY2(QTest::qWaitFor([&] { return (answer = ask("get 5 1000sub0")).startsWith("ok "); }, 5000),
                 answer.constData());
        QCOMPARE(process.state(), QProcess::Running);
        control.write("quit\n");
        QVERIFY(control.waitForBytesWritten(3000));
        QVERIFY(process.waitForFinished(5000));
        output += process.readAllStandardOutput();
        QVERIFY(!output.contains("control input closed"));
    }

    void discoveryAndGateway()
    {
        Simulator sim("system");
        QVERIFY2(sim.ready, sim.output.constData());
        QVERIFY2(sim.output.contains("(hosted here)"), sim.output.constData());
        Stack stack(sim.port);
        QVERIFY(stack.connected);
        // Both CPUs are found by their heartbeats; the leg modules stay hidden.
        QTRY_VERIFY_WITH_TIMEOUT(stack.device(1) && stack.device(2), 10000);
        stack.master.discover_nodes();
        QTest::qWait(600);
        QVERIFY(!stack.device(0x21));

        kaco::Device& cpu = *stack.device(1);
        QCOMPARE(uint32_t(cpu.get_entry_via_sdo(0x1000, 0, kaco::Type::uint32)), uint32_t(Commons::DEVTYPE_CPU));
        QCOMPARE(uint32_t(cpu.get_entry_via_sdo(0x2013, 2, kaco::Type::uint32)), 0xEE300000u);
        QTRY_COMPARE_WITH_TIMEOUT(uint32_t(cpu.get_entry_via_sdo(0x3200, 0, kaco::Type::uint32)), 0x84u, 5000);

        const auto gateway = [&](uint32_t address, uint16_t request, uint32_t value) {
            cpu.set_entry_via_sdo(0x3002, 1, kaco::Value(address));
            if (request & 8)
                cpu.set_entry_via_sdo(0x3002, 2, kaco::Value(value));
            cpu.set_entry_via_sdo(0x3002, 3, kaco::Value(request));
            uint16_t status = 0;
            for (int i = 0; i < 40 && !(status & 0x8000); ++i) {
                QThread::msleep(5);
                status = uint16_t(cpu.get_entry_via_sdo(0x3002, 3, kaco::Type::uint16));
            }
            return status;
        };
        QCOMPARE(gateway(0x21200700, 4, 0), uint16_t(0x8004));
        QCOMPARE(uint32_t(cpu.get_entry_via_sdo(0x3002, 2, kaco::Type::uint32)), 0x24090904u);
        QCOMPARE(gateway(0x21300704, 2 | 8, 450), uint16_t(0x800A)); // lock angle of the micro wheel
        QCOMPARE(gateway(0x21300704, 2, 0), uint16_t(0x8002));
        QCOMPARE(uint32_t(cpu.get_entry_via_sdo(0x3002, 2, kaco::Type::uint32)), 450u);
        QCOMPARE(gateway(0x21500000, 4, 0), uint16_t(0xC004)); // no such object on the module
    }

    void blockDownloadIntoABootloader()
    {
        Simulator sim("bootloader");
        QVERIFY2(sim.ready, sim.output.constData());
        Stack stack(sim.port);
        QVERIFY(stack.connected);
        QTRY_VERIFY_WITH_TIMEOUT(stack.device(5), 10000);
        kaco::Device& node = *stack.device(5);
        QCOMPARE(uint32_t(node.get_entry_via_sdo(0x1000, 0, kaco::Type::uint32)), uint32_t(Commons::DEVTYPE_BOOTLOADER));

        QSignalSpy emergencies(&stack.master.core, &kaco::Core::emergencyReceived);
        node.set_entry_via_sdo(0x1F51, 1, kaco::Value(uint8_t(3)));
        const auto erased = [&] {
            for (const QList<QVariant>& args : qAsConst(emergencies)) {
                const auto m = args.at(0).value<kaco::Message>();
                if (m.cob_id == 0x85 && m.data[0] == 0x00 && m.data[1] == 0xFF && m.data[2] == 0x01 && m.data[3] == 0x1F)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(erased(), 5000);

        // A 3000-byte image of firmware 0x24100202: several blocks of 127 segments.
        QByteArray image(2998, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i * 7);
        image[0] = char(0x02);
        image[1] = char(0x02);
        image[2] = char(0x10);
        image[3] = char(0x24);
        const quint16 crc = Commons::crc16(image);
        image.append(char(crc & 0xFF)).append(char(crc >> 8));
        QSignalSpy progress(&stack.master.core.sdo, &kaco::SDO::downloadProgress);
        node.download_via_sdo(0x1F50, 1, uint32_t(image.size()),
                              std::vector<uint8_t>(image.begin(), image.end()), true);
        QVERIFY(progress.count() >= 3); // one per block
        QCOMPARE(uint32_t(node.get_entry_via_sdo(0x1F56, 1, kaco::Type::uint32)), 0x24100202u);

        stack.master.core.nmt.send_nmt_message(5, kaco::NMT::Command::reset_node);
        QTRY_COMPARE_WITH_TIMEOUT(sim.control("get 5 1000sub0"), QStringLiteral("ok 00020430"), 5000);
        QCOMPARE(uint32_t(node.get_entry_via_sdo(0x100A, 0, kaco::Type::uint32)), 0x24100202u);
    }
};

QTEST_GUILESS_MAIN(TestVehicleProcess)
#include "tst_vehiclesim_process.moc"
