#pragma once

#include "message.h"

#include <QObject>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

namespace simnode {

// The wire between the master side and the nodes in tests: forwards frames both
// ways, optionally late or not at all. Without latency a frame is delivered at
// once in the sender's thread; with latency it is delivered, in order, from the
// link's own thread.
class SimLink : public QObject {
    Q_OBJECT
public:
    enum class Direction { to_node, to_master };
    using DropFilter = std::function<bool(const kaco::Message& frame, Direction direction)>;

    explicit SimLink(QObject* parent = nullptr);
    ~SimLink() override;

    void set_latency(Direction direction, std::chrono::milliseconds latency);
    // Frames for which the filter returns true are lost. Called in the sender's thread.
    void set_drop_filter(DropFilter filter);

public slots:
    void from_master(const kaco::Message& frame);
    void from_node(const kaco::Message& frame);

signals:
    void to_node(const kaco::Message& frame);
    void to_master(const kaco::Message& frame);

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        Direction direction;
        kaco::Message frame;
    };

    void forward(const kaco::Message& frame, Direction direction);
    void deliver(const kaco::Message& frame, Direction direction);
    void deliver_due();

    std::mutex m_mutex;
    std::chrono::milliseconds m_latency[2]{};
    DropFilter m_drop;
    std::deque<Pending> m_pending[2];
    QThread m_thread;
    QObject* m_worker = nullptr; // lives in m_thread
    QTimer* m_timer = nullptr;
};

} // namespace simnode
