#include "servicecommands.h"

#include "abstractdevice.h"
#include "busconnection.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "devicetypes.h"

#include <QCoreApplication>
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
    m_bus.reset();
}

bool ServiceCommands::handles(const QString& command)
{
    return command == QLatin1String("scan") || command == QLatin1String("errors");
}

int ServiceCommands::run()
{
    if (m_args.command == QLatin1String("scan"))
        return scan();
    return errors();
}

int ServiceCommands::open()
{
    m_wrapper = std::make_unique<CanOpenWrapper>();
    m_wrapper->init();
    m_bus = std::make_unique<BusConnection>(m_wrapper->master());
    QString error;
    if (!m_bus->open(m_args.iface, m_args.busServer, m_args.timeoutMs, error))
        return m_out.fail(ExitFailed, error);
    return ExitOk;
}

AbstractDevice* ServiceCommands::readyDevice(quint8 node)
{
    const QDeadlineTimer deadline(m_args.timeoutMs);
    waitUntil(deadline, [&] { return m_wrapper->device(node) && m_wrapper->device(node)->isReady(); });
    AbstractDevice* dev = m_wrapper->device(node);
    return dev && dev->isReady() ? dev : nullptr;
}

int ServiceCommands::scan()
{
    if (!m_args.operands.isEmpty())
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl scan"));
    if (int code = open())
        return code;
    // Nodes announce themselves by heartbeat within the timeout; each is then
    // enumerated by its handler.
    QDeadlineTimer deadline(m_args.timeoutMs);
    waitUntil(deadline, [] { return false; });
    deadline = QDeadlineTimer(m_args.timeoutMs * 4);
    const auto allReady = [&] {
        const QList<AbstractDevice*> devices = m_wrapper->devices();
        return std::all_of(devices.cbegin(), devices.cend(), [](AbstractDevice* d) { return d->isReady(); });
    };
    waitUntil(deadline, allReady);
    const QList<AbstractDevice*> devices = m_wrapper->devices();
    if (devices.isEmpty())
        return m_out.fail(ExitFailed, QStringLiteral("no node answered on %1 within %2 ms").arg(m_args.iface).arg(m_args.timeoutMs));
    for (AbstractDevice* d : devices) {
        const uint type = uint(d->deviceType());
        const QString typeText = Commons::instance()->deviceTypeToString(type);
        m_out.result({{"node", d->nodeID()}, {"deviceType", QStringLiteral("0x%1").arg(type, 8, 16, QLatin1Char('0'))},
                      {"typeName", typeText}, {"firmware", d->fwVersionText()},
                      {"moduleSerial", d->moduleSerialNumber()}, {"pcbSerial", d->pcbSerialNumber()},
                      {"ready", d->isReady()}},
                     QStringLiteral("node %1  %2  %3  firmware %4  module %5  pcb %6%7")
                         .arg(d->nodeID(), 3).arg(DeviceTypes::hex(type), typeText, d->fwVersionText(),
                              d->moduleSerialNumber(), d->pcbSerialNumber(),
                              d->isReady() ? QString() : QStringLiteral("  (not enumerated in time)")));
    }
    return allReady() ? ExitOk : m_out.fail(ExitFailed, QStringLiteral("not every node finished its enumeration in time"));
}

int ServiceCommands::errors()
{
    if (m_args.operands.size() != 1)
        return m_out.fail(ExitUsage, QStringLiteral("usage: vantorctl errors NODE [--clear]"));
    quint64 node = 0;
    QString error;
    if (!CtlArguments::number(m_args.operands.at(0), 127, QStringLiteral("NODE"), node, error) || node == 0)
        return m_out.fail(ExitUsage, error.isEmpty() ? QStringLiteral("NODE must be from 1 to 127, not 0") : error);
    if (int code = open())
        return code;
    if (!readyDevice(quint8(node)))
        return m_out.fail(ExitFailed, QStringLiteral("unknown node %1: not found and enumerated within %2 ms on %3")
                                          .arg(node).arg(m_args.timeoutMs).arg(m_args.iface));
    // The handler emits the fields once read (after clearing, when asked to).
    QStringList fields;
    bool read = false;
    QObject::connect(m_wrapper.get(), &CanOpenWrapper::errorFieldsChanged, m_wrapper.get(),
                     [&](quint8 from, const QStringList& f) {
                         if (from == node) {
                             fields = f;
                             read = true;
                         }
                     });
    if (m_args.clear)
        m_wrapper->clearErrorFields(quint8(node));
    else
        m_wrapper->readErrorFields(quint8(node));
    if (!waitUntil(QDeadlineTimer(m_args.timeoutMs), [&] { return read; }))
        return m_out.fail(ExitFailed, QStringLiteral("node %1: the error fields (0x1003) were not read within %2 ms")
                                          .arg(node).arg(m_args.timeoutMs));
    QJsonArray list;
    QStringList lines;
    for (const QString& f : qAsConst(fields)) {
        const quint32 code = quint32(f.toLongLong());
        const QString hex = QStringLiteral("0x%1").arg(code, 8, 16, QLatin1Char('0'));
        list.append(hex);
        lines << hex;
    }
    m_out.result({{"node", int(node)}, {"errorFields", list}, {"cleared", m_args.clear}},
                 lines.isEmpty() ? QStringLiteral("no errors") : lines.join(QLatin1Char('\n')));
    return ExitOk;
}
