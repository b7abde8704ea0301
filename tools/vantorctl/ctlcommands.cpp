/*
 * Carries out the vantorctl commands: run picks the one named by the command word, and each
 * reports through CtlOutput and returns an exit code. Commands that touch the bus create a
 * BusConnection kept in m_bus, so the link stays open until this object is destroyed. read, write
 * and dict first reach the node, take the entry type from --type or from the node's dictionary,
 * and then use SdoTransfer, which applies the --attempts count to every transfer. monitor and
 * replay open the link as listeners without the master and handle raw QCanBusFrames and the trace
 * file. StopOnSignal lets a waiting loop end cleanly on SIGINT or SIGTERM.
 */
#include "ctlcommands.h"

#include "busconnection.h"
#include "canbustrace.h"
#include "framedecoder.h"
#include "nodedictionary.h"
#include "peakcaninterface.h"
#include "sdotransfer.h"
#include "servicecommands.h"
#include "valuetext.h"

#include "core/device.h"
#include "core/nmt.h"
#include "core/sdo_error.h"

#include <QCanBus>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QJsonObject>

#include <csignal>
#include <exception>

namespace {

// Ends a waiting event loop on SIGINT or SIGTERM, so that a command running
// until interrupted still finishes its files and closes the link in order.
class StopOnSignal
{
public:
    // The flag is cleared, so a signal caught by an earlier instance does not end this loop; the
    // previous handlers are kept for the destructor to restore.
    explicit StopOnSignal(QEventLoop& loop)
    {
        s_requested = 0;
        m_int = std::signal(SIGINT, &StopOnSignal::handle);
        m_term = std::signal(SIGTERM, &StopOnSignal::handle);
        // The handler may only set a flag; the loop looks at it.
        QObject::connect(&m_poll, &QTimer::timeout, &loop, [&loop] {
            if (s_requested)
                loop.quit();
        });
        // With a 50 ms poll, a signal ends a running loop within about that time; code that is not
        // inside the loop asks requested() instead.
        m_poll.start(50);
    }
    ~StopOnSignal()
    {
        std::signal(SIGINT, m_int);
        std::signal(SIGTERM, m_term);
    }
    bool requested() const { return s_requested != 0; }

private:
    static void handle(int) { s_requested = 1; }

    // volatile std::sig_atomic_t is the kind of object a signal handler may write.
    static inline volatile std::sig_atomic_t s_requested = 0;
    QTimer m_poll;
    void (*m_int)(int);
    void (*m_term)(int);
};

QString address(quint16 index, quint8 sub)
{
    // For example address(0x1018, 1) gives "0x1018/1": the index as four hex digits, the subindex
    // in decimal.
    return QStringLiteral("0x%1/%2").arg(index, 4, 16, QLatin1Char('0')).arg(sub);
}

// A frame the CANopen view has no words for (an extended identifier): its
// identifier, kind and bytes.
FrameDecoder::Decoded undecoded(const QCanBusFrame& f)
{
    FrameDecoder::Decoded d;
    const bool remote = f.frameType() == QCanBusFrame::RemoteRequestFrame;
    // Eight hex digits for a 29-bit identifier, three for an 11-bit one.
    const QString id = QStringLiteral("0x%1").arg(f.frameId(), f.hasExtendedFrameFormat() ? 8 : 3, 16, QLatin1Char('0'));
    d.record.insert("cobId", id);
    d.record.insert("kind", "frame");
    d.record.insert("extended", f.hasExtendedFrameFormat());
    if (remote) {
        d.record.insert("remote", true);
        d.record.insert("length", f.payload().size());
        d.text = QStringLiteral("%1 frame remote, length %2").arg(id).arg(f.payload().size());
    } else {
        d.record.insert("data", QString::fromLatin1(f.payload().toHex(' ')));
        d.text = QStringLiteral("%1 frame [%2]").arg(id, QString::fromLatin1(f.payload().toHex(' ')));
    }
    return d;
}

} // namespace

CtlCommands::CtlCommands(const CtlArguments& args, const CtlOutput& out) : m_args(args), m_out(out) {}

CtlCommands::~CtlCommands() = default;

int CtlCommands::run()
{
    const QString& c = m_args.command;
    // An unknown --type fails before any command runs, list and eds included.
    if (!m_args.type.isEmpty() && ValueText::typeNamed(m_args.type) == kaco::Type::invalid)
        return m_out.fail(ExitUsage, QStringLiteral("unknown type \"%1\" for --type").arg(m_args.type));
    if (c == QLatin1String("list"))
        return list();
    if (c == QLatin1String("eds"))
        return eds();
    if (c == QLatin1String("read"))
        return read();
    if (c == QLatin1String("write"))
        return write();
    if (c == QLatin1String("nmt"))
        return nmt();
    if (c == QLatin1String("dict"))
        return dict();
    if (c == QLatin1String("monitor"))
        return monitor();
    if (c == QLatin1String("replay"))
        return replay();
    // Command words not handled above may belong to ServiceCommands.
    if (ServiceCommands::handles(c))
        return ServiceCommands(m_args, m_out).run();
    return m_out.fail(ExitUsage, QStringLiteral("unknown command \"%1\" (see vantorctl --help)").arg(c));
}

bool CtlCommands::operandCount(int count, const QString& synopsis, QString& error) const
{
    if (m_args.operands.size() == count)
        return true;
    error = QStringLiteral("usage: vantorctl %1").arg(synopsis);
    return false;
}

int CtlCommands::list()
{
    // Only plugins that Qt reports as present are asked; each interface name reported is printed
    // together with its plugin.
    const QStringList plugins = QCanBus::instance()->plugins();
    for (const char* plugin : {"peakcan", "socketcan", "virtualcan"}) {
        if (!plugins.contains(QLatin1String(plugin)))
            continue;
        PeakCanInterface iface(QString::fromLatin1(plugin));
        QObject::connect(&iface, &CommInterface::availableInterface, [&](CommInterface*, const QString& name) {
            m_out.result({{"interface", name}, {"plugin", QString::fromLatin1(plugin)}}, name);
        });
        iface.updateAvailableInstances();
    }
    return ExitOk;
}

int CtlCommands::eds()
{
    QString error;
    if (!operandCount(1, QStringLiteral("eds FILE"), error))
        return m_out.fail(ExitUsage, error);
    QFile file(m_args.operands.at(0));
    if (!file.open(QIODevice::ReadOnly))
        return m_out.fail(ExitFailed, QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
    const std::vector<kaco::EdsEntry> entries = NodeDictionary::sortedEntries(file.readAll());
    // A file that yields no entries fails as well.
    if (entries.empty())
        return m_out.fail(ExitFailed, QStringLiteral("%1 describes no dictionary entries").arg(file.fileName()));
    for (const kaco::EdsEntry& e : entries) {
        const QString name = QString::fromStdString(e.name);
        m_out.result({{"index", e.index}, {"subindex", e.subindex}, {"name", name},
                      {"type", ValueText::typeName(e.type)}, {"access", ValueText::accessName(e.access_type)}},
                     QStringLiteral("%1  %2  %3  %4").arg(address(e.index, e.subindex), -9)
                         .arg(ValueText::typeName(e.type), -7).arg(ValueText::accessName(e.access_type), -5).arg(name));
    }
    return ExitOk;
}

int CtlCommands::openNode(const QString& nodeText, quint8& node)
{
    QString error;
    quint64 n = 0;
    // 0 passes the number check but is not a node id, and then error is still empty, so the
    // message is chosen here.
    if (!CtlArguments::number(nodeText, 127, QStringLiteral("NODE"), n, error) || n == 0)
        return m_out.fail(ExitUsage, error.isEmpty() ? QStringLiteral("NODE must be from 1 to 127, not 0") : error);
    node = quint8(n);
    // The BusConnection creates its own master; a later command on this object would replace the
    // earlier connection.
    m_bus = std::make_unique<BusConnection>();
    if (!m_bus->open(m_args.iface, m_args.busServer, m_args.timeoutMs, error))
        return m_out.fail(ExitFailed, error);
    return ExitOk;
}

int CtlCommands::reachNode(const QString& nodeText, kaco::Device*& device)
{
    quint8 node = 0;
    // Any non-zero code is a failure that has already been reported.
    if (int code = openNode(nodeText, node))
        return code;
    device = m_bus->reachNode(node, m_args.timeoutMs);
    if (!device)
        return m_out.fail(ExitFailed, QStringLiteral("unknown node %1: no heartbeat within %2 ms and no answer to a read of its device type on %3")
                                          .arg(node).arg(m_args.timeoutMs).arg(m_args.iface));
    return ExitOk;
}

SdoTransfer CtlCommands::sdo(kaco::Device& device) const
{
    return SdoTransfer(m_bus->master().core, device.get_node_id(), m_args.attempts);
}

int CtlCommands::entryType(kaco::Device& device, quint16 index, quint8 sub, kaco::Type& type)
{
    // A forced type skips loading the dictionary altogether.
    if (!m_args.type.isEmpty()) {
        type = ValueText::typeNamed(m_args.type);
        return ExitOk;
    }
    QString path, error;
    // The node's dictionary is loaded through SDO before the entry's type can be looked up.
    if (!NodeDictionary::load(device, sdo(device), path, error))
        return m_out.fail(ExitFailed, error + QStringLiteral("; give --type"));
    if (!device.has_entry(index, sub))
        return m_out.fail(ExitFailed, QStringLiteral("node %1: %2 is not in its dictionary %3; give --type")
                                          .arg(device.get_node_id()).arg(address(index, sub), NodeDictionary::nameOf(path)));
    type = device.get_entry_type(index, sub);
    return ExitOk;
}

namespace {

// INDEX and SUB operands; false with error naming the bad one.
bool entryAddress(const QStringList& operands, quint16& index, quint8& sub, QString& error)
{
    // Operand 0 is NODE, so INDEX and SUB are operands 1 and 2; callers check the operand count
    // first.
    quint64 i = 0, s = 0;
    if (!CtlArguments::number(operands.at(1), 0xFFFF, QStringLiteral("INDEX"), i, error)
        || !CtlArguments::number(operands.at(2), 0xFF, QStringLiteral("SUB"), s, error))
        return false;
    index = quint16(i);
    sub = quint8(s);
    return true;
}

} // namespace

int CtlCommands::read()
{
    QString error;
    quint16 index = 0;
    quint8 sub = 0;
    // The count is checked first, so entryAddress only runs when operands 1 and 2 exist.
    if (!operandCount(3, QStringLiteral("read NODE INDEX SUB"), error) || !entryAddress(m_args.operands, index, sub, error))
        return m_out.fail(ExitUsage, error);
    kaco::Device* device = nullptr;
    if (int code = reachNode(m_args.operands.at(0), device))
        return code;
    kaco::Type type = kaco::Type::invalid;
    if (int code = entryType(*device, index, sub, type))
        return code;
    const SdoTransfer transfer = sdo(*device);
    try {
        kaco::Value value = transfer.upload(index, sub, type);
        // With --repeat each upload really goes over the bus; only the last value is printed, and
        // the first failure ends the repeats.
        for (int i = 1; i < m_args.repeat; ++i)
            value = transfer.upload(index, sub, type);
        const QString text = ValueText::format(value);
        m_out.result({{"node", device->get_node_id()}, {"index", index}, {"subindex", sub},
                      {"type", ValueText::typeName(type)}, {"value", text}},
                     text);
        return ExitOk;
    } catch (const std::exception& e) {
        return m_out.fail(ExitFailed, QStringLiteral("node %1: reading %2 failed: %3")
                                          .arg(device->get_node_id()).arg(address(index, sub), transfer.causeOf(e)));
    }
}

int CtlCommands::write()
{
    QString error;
    quint16 index = 0;
    quint8 sub = 0;
    if (!operandCount(4, QStringLiteral("write NODE INDEX SUB VALUE"), error)
        || !entryAddress(m_args.operands, index, sub, error))
        return m_out.fail(ExitUsage, error);
    // A value that cannot be any number is bad usage before the bus is opened.
    kaco::Value value;
    if (!m_args.type.isEmpty() && !ValueText::parse(m_args.operands.at(3), ValueText::typeNamed(m_args.type), value, error))
        return m_out.fail(ExitUsage, error);
    kaco::Device* device = nullptr;
    if (int code = reachNode(m_args.operands.at(0), device))
        return code;
    kaco::Type type = kaco::Type::invalid;
    if (int code = entryType(*device, index, sub, type))
        return code;
    // Without --type the value is parsed only here, once the dictionary has given the type.
    if (!ValueText::parse(m_args.operands.at(3), type, value, error))
        return m_out.fail(ExitUsage, error);
    const SdoTransfer transfer = sdo(*device);
    try {
        transfer.download(index, sub, value);
        m_out.result({{"node", device->get_node_id()}, {"index", index}, {"subindex", sub},
                      {"type", ValueText::typeName(type)}, {"written", ValueText::format(value)}},
                     QStringLiteral("ok"));
        return ExitOk;
    } catch (const std::exception& e) {
        return m_out.fail(ExitFailed, QStringLiteral("node %1: writing %2 failed: %3")
                                          .arg(device->get_node_id()).arg(address(index, sub), transfer.causeOf(e)));
    }
}

int CtlCommands::nmt()
{
    QString error;
    if (!operandCount(2, QStringLiteral("nmt start|stop|preop|reset|resetcomm NODE"), error))
        return m_out.fail(ExitUsage, error);
    using Command = kaco::NMT::Command;
    struct Nmt {
        Command command;
        quint8 state; // in the heartbeat that confirms it
    };
    // The heartbeat state each command leads to: 0x05 operational, 0x04 stopped, 0x7F
    // pre-operational, and 0x00 (boot-up) for both resets.
    static const QMap<QString, Nmt> commands{{"start", {Command::start_node, 0x05}},
                                             {"stop", {Command::stop_node, 0x04}},
                                             {"preop", {Command::enter_preoperational, 0x7F}},
                                             {"reset", {Command::reset_node, 0x00}},
                                             {"resetcomm", {Command::reset_communication, 0x00}}};
    const QString word = m_args.operands.at(0);
    if (!commands.contains(word))
        return m_out.fail(ExitUsage, QStringLiteral("unknown NMT command \"%1\" (start, stop, preop, reset, resetcomm)").arg(word));
    // A stopped node is silent to SDO, so the node is not looked up first.
    quint8 node = 0;
    if (int code = openNode(m_args.operands.at(1), node))
        return code;
    const Nmt nmt = commands.value(word);
    // commandNode is told which state to wait for, so success means the node got there, not only
    // that the command was sent.
    if (!m_bus->commandNode(node, quint8(nmt.command), nmt.state, m_args.timeoutMs))
        return m_out.fail(ExitFailed, QStringLiteral("node %1 did not confirm \"%2\": no heartbeat with state 0x%3 within %4 ms")
                                          .arg(node).arg(word).arg(nmt.state, 2, 16, QLatin1Char('0')).arg(m_args.timeoutMs));
    m_out.result({{"node", node}, {"nmt", word}}, QStringLiteral("ok"));
    return ExitOk;
}

int CtlCommands::dict()
{
    QString error;
    if (!operandCount(1, QStringLiteral("dict NODE"), error))
        return m_out.fail(ExitUsage, error);
    kaco::Device* device = nullptr;
    if (int code = reachNode(m_args.operands.at(0), device))
        return code;
    const SdoTransfer transfer = sdo(*device);
    QString path;
    if (!NodeDictionary::load(*device, transfer, path, error))
        return m_out.fail(ExitFailed, error);
    const QString dictionary = NodeDictionary::nameOf(path);
    QFile file(path);
    // The result of open is not checked.
    file.open(QIODevice::ReadOnly); // load() has just read it
    const int node = device->get_node_id();

    struct Row {
        kaco::EdsEntry entry;
        QString value;
        QString error;
        QString code;
        bool unanswered = false;
    };
    std::vector<Row> rows;
    // Rows follow the sorted dictionary; write-only entries are kept so the listing still shows
    // them.
    for (const kaco::EdsEntry& e : NodeDictionary::sortedEntries(file.readAll()))
        rows.push_back(Row{e, {}, {}, {}, false});

    // Entries left unanswered get a second round after the others, when a
    // disturbance of the bus may have passed. A node that has gone silent
    // would cost every remaining entry its full rounds of attempts: after a
    // few unanswered entries in a row (nine unanswered attempts at least,
    // which a merely lossy bus does not produce) the rest is reported as not read.
    const int silentLimit = qMax(3, (9 + m_args.attempts - 1) / m_args.attempts);
    int unansweredInRow = 0;
    QString silentSince;
    const auto readRow = [&](Row& row) {
        const QString at = address(row.entry.index, row.entry.subindex);
        // After the limit no transfer is tried; the row records where the silence began.
        if (unansweredInRow >= silentLimit) {
            row.error = QStringLiteral("not read: node %1 stopped answering at %2").arg(node).arg(silentSince);
            return;
        }
        try {
            row.value = ValueText::format(transfer.upload(row.entry.index, row.entry.subindex, row.entry.type));
            row.error.clear();
            row.code.clear();
            row.unanswered = false;
            unansweredInRow = 0;
        } catch (const std::exception& ex) {
            row.error = transfer.causeOf(ex);
            row.code = SdoTransfer::codeOf(ex);
            // Only a timeout counts as unanswered; an abort is still an answer and resets the
            // count of unanswered entries in a row.
            row.unanswered = SdoTransfer::isTimeout(ex);
            if (!row.unanswered)
                unansweredInRow = 0;
            else if (unansweredInRow++ == 0)
                silentSince = at;
        }
    };
    const auto readable = [](const Row& row) { return row.entry.access_type != kaco::AccessType::write_only; };
    for (Row& row : rows)
        if (readable(row))
            readRow(row);
    // The second round retries only timed-out rows, stops once the limit is reached, and a retry
    // that succeeds clears the row's error.
    for (Row& row : rows)
        if (row.unanswered && unansweredInRow < silentLimit)
            readRow(row);

    // requested counts readable entries; failures counts those with an error, the skipped ones
    // included.
    int requested = 0, failures = 0;
    for (const Row& row : rows) {
        const kaco::EdsEntry& e = row.entry;
        QJsonObject record{{"index", e.index}, {"subindex", e.subindex}, {"name", QString::fromStdString(e.name)},
                           {"type", ValueText::typeName(e.type)}};
        QString value = QStringLiteral("(write-only)");
        if (readable(row)) {
            ++requested;
            if (row.error.isEmpty()) {
                value = row.value;
                record.insert("value", value);
            } else {
                ++failures;
                value = QStringLiteral("(%1)").arg(row.error);
                record.insert("error", row.error);
                if (!row.code.isEmpty())
                    record.insert("code", row.code);
            }
        }
        m_out.result(record, QStringLiteral("%1  %2  %3 = %4").arg(address(e.index, e.subindex), -9)
                                 .arg(ValueText::typeName(e.type), -7).arg(QString::fromStdString(e.name), value));
    }
    if (failures == 0) {
        m_out.note(QStringLiteral("node %1: all %2 entries of %3 read").arg(node).arg(requested).arg(dictionary));
        return ExitOk;
    }
    return m_out.fail(ExitFailed, QStringLiteral("node %1: %2 of %3 entries failed (dictionary %4)%5")
                                      .arg(node).arg(failures).arg(requested).arg(dictionary)
                                      .arg(unansweredInRow >= silentLimit
                                               ? QStringLiteral("; the node stopped answering at %1").arg(silentSince)
                                               : QString()));
}

int CtlCommands::monitor()
{
    if (!m_args.operands.isEmpty())
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl monitor [--duration MS] [--log FILE] [--quiet]"));
    // Unbuffered: every frame is in the file at once, whatever ends the monitor.
    QFile log(m_args.logFile);
    // Without --log the file is never opened, so every isOpen check below is false.
    if (!m_args.logFile.isEmpty() && !log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return m_out.fail(ExitFailed, QStringLiteral("cannot write the trace %1: %2").arg(m_args.logFile, log.errorString()));
    m_bus = std::make_unique<BusConnection>();
    QString error;
    // false opens the link as a listener: the master neither sees the frames nor sends any.
    if (!m_bus->open(m_args.iface, m_args.busServer, m_args.timeoutMs, error, false))
        return m_out.fail(ExitFailed, error);
    const QByteArray interface = CanTrace::interfaceName(m_args.iface);
    QEventLoop loop;
    QString writeError;
    qint64 untraced = 0;
    // The frames as the adapter gives them: the trace keeps 29-bit identifiers
    // and remote frames as they were on the bus.
    QObject::connect(m_bus->transport(), &PeakCanInterface::receivedFrame, &loop, [&](const QCanBusFrame& f) {
        CanTraceFrame traced;
        // A frame the trace format cannot hold is counted, not written; a failed write stops the
        // monitor and is reported after the loop.
        if (log.isOpen() && !CanTrace::fromCanBusFrame(f, CanTrace::now(), interface, traced)) {
            ++untraced;
        } else if (log.isOpen() && log.write(CanTrace::line(traced)) < 0) {
            writeError = log.errorString();
            loop.quit();
        }
        if (!m_args.quiet) {
            // CANopen speaks in 11-bit identifiers only.
            const FrameDecoder::Decoded d = f.frameType() == QCanBusFrame::ErrorFrame
                                                    || (PeakCanInterface::fitsMessage(f) && !f.hasExtendedFrameFormat())
                                                ? FrameDecoder::decode(PeakCanInterface::messageFromFrame(f))
                                                : undecoded(f);
            m_out.result(d.record, d.text);
        }
    });
    // With a duration of 0 there is no timer, and only a signal ends the loop.
    if (m_args.durationMs > 0)
        QTimer::singleShot(m_args.durationMs, &loop, &QEventLoop::quit);
    StopOnSignal stop(loop);
    m_out.note(m_args.logFile.isEmpty() ? QStringLiteral("monitor: listening on %1").arg(m_args.iface)
                                        : QStringLiteral("monitor: listening on %1, trace in %2").arg(m_args.iface, m_args.logFile));
    loop.exec();
    if (!writeError.isEmpty())
        return m_out.fail(ExitFailed, QStringLiteral("cannot write the trace %1: %2").arg(m_args.logFile, writeError));
    if (untraced > 0)
        m_out.note(QStringLiteral("monitor: %1 error or CAN FD frames are not in the trace").arg(untraced));
    return ExitOk;
}

int CtlCommands::replay()
{
    QString error;
    if (!operandCount(1, QStringLiteral("replay FILE [--fast]"), error))
        return m_out.fail(ExitUsage, error);
    const QString path = m_args.operands.at(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return m_out.fail(ExitFailed, QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // The whole trace is checked before the first frame leaves: a trace that
    // breaks off halfway must not leave the bus in half a procedure.
    CanTraceFrame frame;
    qint64 frames = 0;
    {
        CanTraceReader check(file);
        CanTraceReader::Result r;
        // The frames counted in this pass are the total that sent is compared against.
        while ((r = check.next(frame)) == CanTraceReader::Frame)
            ++frames;
        if (r == CanTraceReader::Error)
            return m_out.fail(ExitFailed, QStringLiteral("%1 %2; nothing sent").arg(path, check.error()));
    }
    if (frames == 0)
        return m_out.fail(ExitFailed, QStringLiteral("%1 holds no frames").arg(path));
    m_bus = std::make_unique<BusConnection>();
    if (!m_bus->open(m_args.iface, m_args.busServer, m_args.timeoutMs, error, false))
        return m_out.fail(ExitFailed, error);

    // The file is read again from the start for sending.
    file.seek(0);
    CanTraceReader reader(file);
    QElapsedTimer clock;
    qint64 first = -1;
    qint64 sent = 0;
    QEventLoop loop;
    StopOnSignal stop(loop);
    while (!stop.requested() && reader.next(frame) == CanTraceReader::Frame) {
        if (first < 0) {
            first = frame.micros;
            clock.start();
        }
        // The recorded pauses; a time stamp that goes back is sent at once.
        const qint64 dueMs = (frame.micros - first) / 1000;
        if (!m_args.fast && dueMs > clock.elapsed()) {
            // The wait is capped at a day, so it fits the int timer; the loop ends on the timer or
            // on a signal.
            QTimer::singleShot(int(qMin<qint64>(dueMs - clock.elapsed(), 24 * 3600 * 1000)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
            if (stop.requested())
                break;
        }
        // As recorded: 29-bit identifiers as extended frames, remote frames with
        // their length.
        const QCanBusFrame out = CanTrace::toCanBusFrame(frame);
        // The frame is sent on the transport's own thread; the lambda takes its own copy.
        QMetaObject::invokeMethod(m_bus->transport(), [this, out] { m_bus->transport()->sendFrame(out); }, Qt::QueuedConnection);
        ++sent;
    }
    // Every queued frame has reached the adapter once this returns; the
    // adapter's own buffers get a moment before the link closes.
    QMetaObject::invokeMethod(m_bus->transport(), [] {}, Qt::BlockingQueuedConnection);
    // The link stays open for 200 ms more before returning.
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    m_out.result({{"file", path}, {"frames", sent}, {"of", frames}}, QStringLiteral("%1 of %2 frames sent").arg(sent).arg(frames));
    // Fewer frames than counted are sent only when a signal stopped the replay.
    return sent == frames ? ExitOk : m_out.fail(ExitFailed, QStringLiteral("replay interrupted"));
}
