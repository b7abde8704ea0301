/*
 * Runs the bus service commands (scan, errors, log, sdlog, flash) through CanOpenWrapper and
 * reports through CtlOutput. Each command checks its operands first. open() then builds the
 * wrapper and bus connection and counts SDO answers per node, and enumeratedNode() also waits for
 * one node's handler to finish enumerating. A command then starts its job on the wrapper, connects
 * lambdas that set local flags and counters to the wrapper's signals, and spins the event loop in
 * waitWhileMoving(). Any progress resets the --timeout clock there. Output goes through
 * m_out.result, and m_out.fail returns the exit code of a failure.
 */
#include "servicecommands.h"

#include "abstractdevice.h"
#include "busconnection.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "devicetypes.h"
#include "logentry.h"
#include "logevent.h"

#include "core/core.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QUrl>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace {

// Runs the event loop until done() or the deadline.
template <typename Done>
bool waitUntil(const QDeadlineTimer& deadline, Done done)
{
    // Each pass handles up to 20 ms of events and then sleeps 5 ms, so a done() that turns true is
    // noticed within about 25 ms. A done() that never holds, as scan and sdlog pass, simply runs
    // the loop for the whole deadline.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

} // namespace

ServiceCommands::ServiceCommands(const CtlArguments& args, const CtlOutput& out) : m_args(args), m_out(out) {}

ServiceCommands::~ServiceCommands()
{
    // The manager stops its master before the link goes, as in the program.
    m_wrapper.reset();
    // The bus connection is released only after the wrapper is gone, the order the comment above
    // requires.
    m_bus.reset();
}

bool ServiceCommands::handles(const QString& command)
{
    // These must be the same five names run() dispatches on.
    return command == QLatin1String("scan") || command == QLatin1String("errors") || command == QLatin1String("log")
           || command == QLatin1String("sdlog") || command == QLatin1String("flash");
}

int ServiceCommands::run()
{
    const QString& c = m_args.command;
    if (c == QLatin1String("scan"))
        return scan();
    if (c == QLatin1String("log"))
        return log();
    if (c == QLatin1String("sdlog"))
        return sdlog();
    if (c == QLatin1String("flash"))
        return flash();
    // Any other command falls through to errors(), which relies on handles() having accepted only
    // these five names.
    return errors();
}

int ServiceCommands::open()
{
    m_wrapper = std::make_unique<CanOpenWrapper>();
    m_wrapper->init();
    m_bus = std::make_unique<BusConnection>(m_wrapper->master());
    // Every SDO answer shows that a node is at work, however slowly.
    QObject::connect(&m_wrapper->master()->core.sdo, &kaco::SDO::messageReceived, m_wrapper.get(), [this](quint8 id) {
        // Masking to 7 bits keeps the index inside the 128 entries of m_answers. The queued
        // connection means the counters only change while the event loop runs, that is, inside
        // waitUntil or waitWhileMoving.
        ++m_answers[id & 0x7F];
        ++m_anyAnswer;
    }, Qt::QueuedConnection);
    QString error;
    // A failed open leaves the wrapper in place; the destructor tears it down.
    if (!m_bus->open(m_args.iface, m_args.busServer, m_args.timeoutMs, error))
        return m_out.fail(ExitFailed, error);
    return ExitOk;
}

AbstractDevice* ServiceCommands::readyDevice(quint8 node)
{
    // The node shows itself by heartbeat within --timeout; its enumeration
    // then lasts while the node keeps answering (on a lossy bus each read may
    // take several attempts), up to enumerationCeiling.
    waitUntil(QDeadlineTimer(m_args.timeoutMs), [&] { return m_wrapper->device(node) != nullptr; });
    if (m_wrapper->device(node))
        waitWhileMoving([&] { return m_wrapper->device(node)->isReady(); }, m_answers[node], enumerationCeilingMs());
    AbstractDevice* dev = m_wrapper->device(node);
    // Null covers two cases: no heartbeat at all, and enumeration not finished. enumeratedNode
    // tells them apart by asking device(node) again.
    return dev && dev->isReady() ? dev : nullptr;
}

int ServiceCommands::enumerationCeilingMs() const
{
    // Example: --timeout 5000 allows 50000 ms. A --timeout of 600000 or more is capped at 3600000,
    // one hour.
    return qMin(m_args.timeoutMs * 10, 3600000);
}

int ServiceCommands::scan()
{
    if (!m_args.operands.isEmpty())
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl scan"));
    if (int code = open())
        return code;
    // Nodes announce themselves by heartbeat within the timeout; each is then
    // enumerated by its handler.
    waitUntil(QDeadlineTimer(m_args.timeoutMs), [] { return false; });
    // Modules behind a CPU's gateway are described by the CPU's module
    // information; the program enumerates them only when a service needs it.
    const auto allReady = [&] {
        const QList<AbstractDevice*> devices = m_wrapper->devices();
        return std::all_of(devices.cbegin(), devices.cend(),
                           [](AbstractDevice* d) { return d->isReady() || d->isBehindGateway(); });
    };
    // m_anyAnswer is used instead of a single node's counter, so an answer from any node keeps the
    // whole bus enumeration waiting.
    waitWhileMoving(allReady, m_anyAnswer, enumerationCeilingMs());
    const QList<AbstractDevice*> devices = m_wrapper->devices();
    if (devices.isEmpty())
        return m_out.fail(ExitFailed, QStringLiteral("no node answered on %1 within %2 ms").arg(m_args.iface).arg(m_args.timeoutMs));
    // Every node is listed even when some did not finish; the exit code below reports that case.
    for (AbstractDevice* d : devices) {
        const uint type = uint(d->deviceType());
        const QString typeText = Commons::instance()->deviceTypeToString(type);
        m_out.result({{"node", d->nodeID()}, {"deviceType", QStringLiteral("0x%1").arg(type, 8, 16, QLatin1Char('0'))},
                      {"typeName", typeText}, {"firmware", d->fwVersionText()},
                      {"moduleSerial", d->moduleSerialNumber()}, {"pcbSerial", d->pcbSerialNumber()},
                      {"ready", d->isReady()}, {"behindGateway", d->isBehindGateway()}},
                     QStringLiteral("node %1  %2  %3  firmware %4  module %5  pcb %6%7")
                         .arg(d->nodeID(), 3).arg(DeviceTypes::hex(type), typeText, d->fwVersionText(),
                              d->moduleSerialNumber(), d->pcbSerialNumber(),
                              d->isBehindGateway() ? QStringLiteral("  (behind gateway)")
                              : d->isReady()       ? QString()
                                                   : QStringLiteral("  (not enumerated in time)")));
    }
    return allReady() ? ExitOk : m_out.fail(ExitFailed, QStringLiteral("not every node finished its enumeration in time"));
}

int ServiceCommands::enumeratedNode(quint8& node)
{
    quint64 n = 0;
    QString error;
    // number() caps the value at 127 and sets error on bad text. 0 passes it with no error, hence
    // the separate message for 0.
    if (!CtlArguments::number(m_args.operands.at(0), 127, QStringLiteral("NODE"), n, error) || n == 0)
        return m_out.fail(ExitUsage, error.isEmpty() ? QStringLiteral("NODE must be from 1 to 127, not 0") : error);
    node = quint8(n);
    if (int code = open())
        return code;
    if (!readyDevice(node))
        return m_out.fail(ExitFailed, m_wrapper->device(node)
            ? QStringLiteral("node %1 did not finish its enumeration (device type, identity): "
                             "no answer for %2 ms or still busy after %3 ms").arg(n).arg(m_args.timeoutMs).arg(enumerationCeilingMs())
            : QStringLiteral("unknown node %1: no heartbeat within %2 ms on %3").arg(n).arg(m_args.timeoutMs).arg(m_args.iface));
    return ExitOk;
}

template <typename Done>
bool ServiceCommands::waitWhileMoving(Done done, const int& moves, int ceilingMs)
{
    int seen = moves;
    QDeadlineTimer deadline(m_args.timeoutMs);
    // The default ceilingMs of 0 means no ceiling, and only --timeout of inactivity ends the wait.
    // Example: with --timeout 2000 and moves changing every 1500 ms, only done() or the ceiling
    // stops it.
    const QDeadlineTimer ceiling = ceilingMs > 0 ? QDeadlineTimer(ceilingMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    while (!done()) {
        // moves is read through the reference on every pass, so changes made by the queued lambdas
        // during processEvents are seen here.
        if (moves != seen) {
            seen = moves;
            deadline = QDeadlineTimer(m_args.timeoutMs);
        }
        if (deadline.hasExpired() || ceiling.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

int ServiceCommands::errors()
{
    if (m_args.operands.size() != 1)
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl errors NODE [--clear]"));
    quint8 node = 0;
    if (int code = enumeratedNode(node))
        return code;
    // The handler emits the fields once read (after clearing, when asked to).
    QStringList fields;
    bool read = false;
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::errorFieldsChanged, m_wrapper.get(),
                     [&](quint8 from, const QStringList& f) {
                         // The signal carries every node's fields; only those of the node asked
                         // for end the wait.
                         if (from == node) {
                             fields = f;
                             read = true;
                         }
                     });
    // With --clear the handler clears the fields first and then emits what it reads.
    if (m_args.clear)
        m_wrapper->clearErrorFields(quint8(node));
    else
        m_wrapper->readErrorFields(quint8(node));
    if (!waitWhileMoving([&] { return read; }, m_answers[node], enumerationCeilingMs()))
        return m_out.fail(ExitFailed, QStringLiteral("node %1: the error fields (0x1003) were not read (no answer for %2 ms)")
                                          .arg(node).arg(m_args.timeoutMs));
    QJsonArray list;
    QStringList lines;
    for (const QString& f : qAsConst(fields)) {
        // Each field arrives as decimal text, is cut to 32 bits and printed as eight hex digits.
        // Example: "4096" gives 0x00001000. Text that is not a number gives 0x00000000.
        const quint32 code = quint32(f.toLongLong());
        const QString hex = QStringLiteral("0x%1").arg(code, 8, 16, QLatin1Char('0'));
        list.append(hex);
        lines << hex;
    }
    // The JSON array is always present, even when empty; the text form shows "no errors" instead.
    m_out.result({{"node", int(node)}, {"errorFields", list}, {"cleared", m_args.clear}},
                 lines.isEmpty() ? QStringLiteral("no errors") : lines.join(QLatin1Char('\n')));
    return ExitOk;
}

void ServiceCommands::printEntries(const QList<LogEntry*>& entries, bool runningTime)
{
    Commons* commons = Commons::instance();
    for (const LogEntry* e : entries) {
        // The user-facing text is the "text" entry of the map that Commons builds for the event
        // and its argument.
        const QString text = commons->getLogEntry(LogEvent::LogEvents(e->eventID()), e->argument())
                                 .value(QStringLiteral("text")).toString();
        // The standalone module counts milliseconds of running time; the CPUs keep dates.
        const QString time = runningTime ? Commons::formatDuration(e->time() / 1000)
                                         : QDateTime::fromSecsSinceEpoch(qint64(e->time()), Qt::UTC).toString(Qt::ISODate);
        m_out.result({{"time", time}, {"rawTime", QString::number(e->time())}, {"eventID", e->eventID()},
                      {"argument", e->argument()}, {"text", text}, {"leg", e->leg()},
                      {"moduleSerial", e->moduleserial()}, {"pcbSerial", e->pcbserial()}},
                     QStringLiteral("%1  %2").arg(time, -20).arg(text));
    }
}

int ServiceCommands::log()
{
    if (m_args.operands.size() != 1)
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl log NODE"));
    quint8 node = 0;
    if (int code = enumeratedNode(node))
        return code;
    // Only the standalone module keeps an event memory that this upload reads; any other type is
    // pointed to sdlog.
    if (m_wrapper->device(node)->deviceType() != Commons::DEVTYPE_AC_STANDALONE)
        return m_out.fail(ExitFailed, QStringLiteral("node %1 is a %2, not a standalone module with its own event memory (see sdlog)")
                                          .arg(node).arg(Commons::instance()->deviceTypeToString(uint(m_wrapper->device(node)->deviceType()))));
    QList<LogEntry*> entries;
    bool done = false;
    int moves = 0;
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::newEventLogs, m_wrapper.get(), [&](const QList<LogEntry*>& list) {
        entries = list;
        done = true;
    });
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::eventLogUploadProgress, m_wrapper.get(), [&] { ++moves; });
    bool failed = false;
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::eventLogUploadFailed, m_wrapper.get(), [&] { failed = true; });
    m_wrapper->uploadLogAC(qint8(node));
    // No ceiling is given, so the upload may run as long as progress signals keep arriving within
    // --timeout.
    if (!waitWhileMoving([&] { return done || failed; }, moves))
        return m_out.fail(ExitFailed, QStringLiteral("node %1: the event memory upload stalled for %2 ms").arg(node).arg(m_args.timeoutMs));
    // A failure also ends the wait above, so it is checked only after the wait has returned true.
    if (failed)
        return m_out.fail(ExitFailed, QStringLiteral("node %1: the event memory did not answer a read; no entries are shown").arg(node));
    printEntries(entries, true);
    // The entries are deleted here once they are printed.
    qDeleteAll(entries);
    return ExitOk;
}

int ServiceCommands::sdlog()
{
    if (!m_args.operands.isEmpty())
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl sdlog"));
    if (int code = open())
        return code;
    // The CPUs announce themselves and are enumerated first, as for scan.
    waitUntil(QDeadlineTimer(m_args.timeoutMs), [] { return false; });
    waitWhileMoving([&] {
        const QList<AbstractDevice*> cpus = m_wrapper->systemCPUs();
        return std::all_of(cpus.cbegin(), cpus.cend(), [](AbstractDevice* d) { return d->isReady(); });
    }, m_anyAnswer, enumerationCeilingMs());
    const QList<AbstractDevice*> cpus = m_wrapper->systemCPUs();
    if (cpus.isEmpty())
        return m_out.fail(ExitFailed, QStringLiteral("no CPU found on %1 within %2 ms").arg(m_args.iface).arg(m_args.timeoutMs));
    QList<LogEntry*> entries;
    bool done = false;
    int moves = 0;
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::newEventLogs, m_wrapper.get(),
                     [&](const QList<LogEntry*>& list) { entries += list; });
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::eventLogUploadProgress, m_wrapper.get(),
                     [&](const QString&, double progress) {
                         ++moves;
                         // Done is worked out from progress alone: the wait ends once a progress
                         // report reaches 1.0.
                         done = progress >= 1.0;
                     });
    QStringList failed;
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::eventLogUploadFailed, m_wrapper.get(),
                     [&](const QString& serial) { failed << serial; });
    m_wrapper->uploadLogSD();
    // Every way out of this path deletes the collected entries.
    if (!waitWhileMoving([&] { return done; }, moves)) {
        qDeleteAll(entries);
        return m_out.fail(ExitFailed, QStringLiteral("the SD-card log upload stalled for %1 ms").arg(m_args.timeoutMs));
    }
    if (!failed.isEmpty()) {
        qDeleteAll(entries);
        // One failed CPU discards the entries of all of them.
        return m_out.fail(ExitFailed, QStringLiteral("the SD-card log of CPU %1 could not be read completely; no entries are shown")
                                          .arg(failed.join(QStringLiteral(", "))));
    }
    printEntries(entries, false);
    qDeleteAll(entries);
    return ExitOk;
}

bool ServiceCommands::answers(quint8 node)
{
    try {
        // A single raw stack upload with no retries. Any std::exception counts as no answer.
        m_wrapper->master()->core.sdo.upload(node, 0x1000, 0);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int ServiceCommands::flash()
{
    if (m_args.operands.size() != 2)
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl flash NODE FILE [--segmented]"));
    const QFileInfo file(m_args.operands.at(1));
    // The file is checked before the bus is opened, so an unreadable path fails without waiting
    // for the node.
    if (!file.isFile() || !file.isReadable())
        return m_out.fail(ExitFailed, QStringLiteral("cannot read %1: no readable file").arg(file.filePath()));
    quint8 node = 0;
    if (int code = enumeratedNode(node))
        return code;
    // The handler reads the transfer mode from the settings; the user's own
    // choice is put back afterwards.
    Commons* commons = Commons::instance();
    const QString slowKey = QStringLiteral("interfaces/slowFlashing");
    const QVariant previous = commons->getSetting(slowKey);
    // The setting must be written before upgradeFirmware, because the handler reads the transfer
    // mode from it.
    commons->setSetting(slowKey, m_args.segmented);
    bool done = false, success = false;
    int moves = 0;
    // Starting at -1 still shares the tens digit 0 with 0..9 percent in C++ division, so the first
    // note comes at 10%. Example: p 0.05 gives 5 and no note; p 0.12 gives 12, 12/10 is 1 against
    // 0, and "flash: 12%" is shown.
    int shown = -1;
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::firmwareUpdateDone, m_wrapper.get(), [&](quint8 from, bool ok) {
        if (from == node) {
            done = true;
            success = ok;
        }
    });
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::newDownloadProgress, m_wrapper.get(), [&](quint8, double p) {
        ++moves;
        const int percent = int(p * 100);
        if (percent / 10 != shown / 10)
            m_out.note(QStringLiteral("flash: %1%").arg(percent));
        shown = percent;
    });
    // The bootloader's erase reports come as emergencies: they count as progress.
    QObject::connect(&m_wrapper->master()->core, &kaco::Core::emergencyReceived, m_wrapper.get(),
                     [&](const kaco::Message& m) { moves += m.get_node_id() == node; });
    m_wrapper->upgradeFirmware(node, QUrl::fromLocalFile(file.absoluteFilePath()));
    const bool finished = waitWhileMoving([&] { return done; }, moves);
    // Without an earlier value the setting is written as false, not removed.
    if (previous.isValid())
        commons->setSetting(slowKey, previous);
    else
        commons->setSetting(slowKey, false);
    if (!finished)
        return m_out.fail(ExitFailed, QStringLiteral("node %1: the flashing stalled for %2 ms").arg(node).arg(m_args.timeoutMs));
    // A failed flash is split by whether the node still answers. qMax shows 0 when no progress
    // came at all.
    if (!success && !answers(node))
        return m_out.fail(ExitFailed, QStringLiteral("node %1 stopped answering during the flashing of %2 (last progress %3%)")
                                          .arg(node).arg(file.fileName()).arg(qMax(shown, 0)));
    if (!success)
        return m_out.fail(ExitFailed, QStringLiteral("node %1: the bootloader did not accept %2 (flash error, or no application afterwards)")
                                          .arg(node).arg(file.fileName()));
    if (shown < 100) // block transfers report their last block as taken by the final answer
        m_out.note(QStringLiteral("flash: 100%"));
    m_out.result({{"node", node}, {"file", file.absoluteFilePath()}, {"flashed", true}}, QStringLiteral("ok"));
    return ExitOk;
}
