/*
 * Models one module's supply and start-up around a node that is rebuilt on every start. powerOn
 * opens a boot window timed by the single-shot m_bootTimer. When the window ends, finishBoot asks
 * the factory for an application or a bootloader node. powerOff adds up the runtime and drops the
 * node. Bus frames come in through deliver, which during the boot window only watches for the
 * bootloader-entry frame and otherwise hands them to the node; the node's transmit signal goes
 * back out through transmitted. m_state is kept by the module, so it persists while nodes come and
 * go.
 */
#include "module.h"

#include <QDebug>

namespace vehiclesim {

namespace {
bool isBackdoor(const kaco::Message& f)
{
    // Only the first five data bytes are compared, so a longer frame with the same prefix also
    // counts.
    return f.cob_id == 0x67E && f.len >= 5 && f.data[0] == 0x2F && f.data[1] == 0x51 && f.data[2] == 0x1F
           && f.data[3] == 0x01 && f.data[4] == 0xC5;
}
} // namespace

Module::Module(const ModuleSpec& spec, NodeFactory factory, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_bootTimer(this)
{
    // Only the constructor seeds these from the spec; later starts keep whatever the nodes have
    // since written into m_state.
    m_state.spec = spec;
    m_state.firmwareVersion = spec.firmwareVersion;
    m_state.applicationValid = spec.applicationValid;
    m_state.errorFields = spec.errorFields;
    m_state.accessLevel = spec.accessLevel;
    // Single-shot, so finishBoot runs once for each powerOn.
    m_bootTimer.setSingleShot(true);
    connect(&m_bootTimer, &QTimer::timeout, this, &Module::finishBoot);
}

Module::~Module()
{
    m_node.reset();
}

QString Module::modeText() const
{
    switch (m_mode) {
    case Mode::off:
        return QStringLiteral("off");
    case Mode::booting:
        return QStringLiteral("booting");
    case Mode::application:
        return QStringLiteral("application");
    case Mode::bootloader:
        return QStringLiteral("bootloader");
    }
    // Reached only for a value outside the enum, which gives an empty text.
    return QString();
}

void Module::setSegment(BusSegment* segment)
{
    // Reassigning the same segment does nothing, which avoids attaching twice.
    if (m_segment == segment)
        return;
    if (m_segment)
        m_segment->detach(this);
    m_segment = segment;
    if (m_segment)
        m_segment->attach(this);
}

void Module::powerOn()
{
    // Calls while booting or running are ignored and do not restart the boot window; restart goes
    // through off first.
    if (m_mode != Mode::off)
        return;
    m_mode = Mode::booting;
    // Cleared on each power-up so that a frame seen in an earlier boot window does not decide this
    // one.
    m_backdoor = false;
    m_bootTimer.start(bootWindowMs);
    emit modeChanged(this);
}

void Module::finishBoot()
{
    // Example: a valid application with startInBootloader set enters the bootloader on the first
    // start, and the application on the next start if no backdoor frame arrives.
    const bool bootloader = m_backdoor || !m_state.applicationValid || (m_firstBoot && m_state.spec.startInBootloader);
    m_firstBoot = false;
    QString error;
    m_node = m_factory(*this, bootloader, error);
    if (!m_node) {
        qWarning().noquote() << QStringLiteral("ERROR: [%1] cannot start: %2").arg(nodeId()).arg(error);
        // A failed build goes back to off rather than staying in booting, so powerOn can be tried
        // again.
        m_mode = Mode::off;
        emit modeChanged(this);
        return;
    }
    // The connection belongs to this node and goes away when m_node is reset.
    connect(m_node.get(), &simnode::SimNode::transmit, this, &Module::transmitted);
    m_mode = bootloader ? Mode::bootloader : Mode::application;
    ++m_state.starts;
    // Runtime counts from the node start, so the boot window is not included.
    m_runtime.start();
    m_node->power_on();
    emit modeChanged(this);
}

void Module::powerOff()
{
    if (m_mode == Mode::off)
        return;
    m_bootTimer.stop();
    // Switching off during the boot window adds nothing because no node exists yet. Whole seconds
    // only: 2500 ms adds 2.
    if (m_node && m_runtime.isValid())
        m_state.runtimeSeconds += uint32_t(m_runtime.elapsed() / 1000);
    m_node.reset();
    m_mode = Mode::off;
    emit modeChanged(this);
}

void Module::restart()
{
    // The restart passes through a fresh boot window, so the bootloader can be entered again.
    powerOff();
    powerOn();
}

void Module::deliver(const kaco::Message& incoming)
{
    // A silent module neither receives nor, through transmitted, sends.
    if (m_silent || m_mode == Mode::off)
        return;
    // No node exists yet, so during the window frames are only inspected.
    if (m_mode == Mode::booting) {
        if (isBackdoor(incoming))
            m_backdoor = true;
        return;
    }
    // An NMT command 0x81 addressed to all nodes (0) or to this node id.
    if (incoming.cob_id == 0 && incoming.len >= 2 && incoming.data[0] == 0x81
        && (incoming.data[1] == 0 || incoming.data[1] == nodeId())) {
        restart(); // reset application: through the bootloader again
        return;
    }
    kaco::Message frame = incoming;
    // A node-guarding request may arrive as an empty data frame where the adapter
    // does not send remote frames.
    if (frame.cob_id == 0x700 + nodeId() && frame.len == 0)
        frame.rtr = true;
    // m_node is set here, because a running mode is entered only after the factory has returned a
    // node.
    m_node->receive(frame);
}

void Module::transmitted(const kaco::Message& frame)
{
    if (!m_silent && m_segment)
        m_segment->send(frame, this);
}

} // namespace vehiclesim
