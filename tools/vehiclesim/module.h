#pragma once

#include "bussegment.h"
#include "modulestate.h"

#include "sim_node.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace vehiclesim {

// One physical module: switched on and off with its supply, running either its
// application or its bootloader (a node of its own for each), keeping what
// survives a restart in its ModuleState.
//
// Power-up passes through the bootloader: a backdoor frame (0x67E: program
// control 0x1F51 sub 1 = 0xC5) seen in that moment, or an application that is
// missing, keeps the module in its bootloader. An NMT reset restarts the module
// the same way.
class Module : public QObject, public BusEndpoint
{
    Q_OBJECT

public:
    enum class Mode { off, booting, application, bootloader };
    // Builds and sets up the node for the application or the bootloader.
    using NodeFactory = std::function<std::unique_ptr<simnode::SimNode>(Module& module, bool bootloader,
                                                                        QString& error)>;

    Module(const ModuleSpec& spec, NodeFactory factory, QObject* parent = nullptr);
    ~Module() override;

    static constexpr int bootWindowMs = 300;

    uint8_t nodeId() const { return m_state.spec.nodeId; }
    ModuleState& state() { return m_state; }
    const ModuleState& state() const { return m_state; }
    Mode mode() const { return m_mode; }
    QString modeText() const;
    simnode::SimNode* node() const { return m_node.get(); }

    void setSegment(BusSegment* segment);
    BusSegment* segment() const { return m_segment; }

    void powerOn();
    void powerOff();
    void restart();
    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }

    void deliver(const kaco::Message& frame) override;

signals:
    void modeChanged(vehiclesim::Module* module);

private:
    void finishBoot();
    void transmitted(const kaco::Message& frame);

    ModuleState m_state;
    NodeFactory m_factory;
    std::unique_ptr<simnode::SimNode> m_node;
    BusSegment* m_segment = nullptr;
    Mode m_mode = Mode::off;
    bool m_silent = false;
    bool m_backdoor = false;
    bool m_firstBoot = true;
    QTimer m_bootTimer;
    QElapsedTimer m_runtime;
};

} // namespace vehiclesim
