#pragma once

// Small fixtures shared by the stack's tests: a core wired to a simulated node,
// frame formatting, and capture of log lines and standard output.

#include "core/core.h"
#include "sim_link.h"
#include "sim_node.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <iostream>
#include <mutex>
#include <sstream>

namespace kacotest {

// "> 605: 2F 00 20 01 11 00 00 00" for a frame to the node, "<" for one from it.
inline QString frame_text(const kaco::Message& m, char direction)
{
    QString text = QStringLiteral("%1 %2:").arg(direction).arg(m.cob_id, 3, 16, QLatin1Char('0')).toUpper();
    if (m.rtr)
        text += QStringLiteral(" RTR");
    for (unsigned i = 0; i < m.len && i < 8; ++i)
        text += QStringLiteral(" %1").arg(m.data[i], 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

inline kaco::Message frame(uint16_t cob_id, std::initializer_list<uint8_t> bytes, bool rtr = false)
{
    kaco::Message m;
    m.cob_id = cob_id;
    m.rtr = rtr;
    m.len = static_cast<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), m.data.begin());
    return m;
}

// A core and one simulated node joined by a link; records every frame the
// link delivers, in order.
class NodeBus {
public:
    NodeBus(kaco::Core& core, uint8_t node_id, uint32_t device_type = 0) : node(node_id, device_type)
    {
        using simnode::SimLink;
        // Recorders first: a frame is listed before the answers it causes.
        QObject::connect(&link, &SimLink::to_node, &link, [this](const kaco::Message& m) { record(m, '>'); },
                         Qt::DirectConnection);
        QObject::connect(&link, &SimLink::to_master, &link, [this](const kaco::Message& m) { record(m, '<'); },
                         Qt::DirectConnection);
        QObject::connect(&core, &kaco::Core::sendMessage, &link, &SimLink::from_master, Qt::DirectConnection);
        QObject::connect(&link, &SimLink::to_node, &node, &simnode::SimNode::receive, Qt::DirectConnection);
        QObject::connect(&node, &simnode::SimNode::transmit, &link, &SimLink::from_node, Qt::DirectConnection);
        QObject::connect(&link, &SimLink::to_master, &core, &kaco::Core::received_message, Qt::DirectConnection);
    }

    QStringList frames() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.clear();
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& f : frames())
            n += f.startsWith(prefix) ? 1 : 0;
        return n;
    }

    simnode::SimNode node;
    simnode::SimLink link;

private:
    void record(const kaco::Message& m, char direction)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames << frame_text(m, direction);
    }
    mutable std::mutex m_mutex;
    QStringList m_frames;
};

// Collects the log lines of the whole process while it lives.
class LogCapture {
public:
    LogCapture()
    {
        instance() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        instance() = nullptr;
    }
    QStringList lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    bool contains(const QString& text) const
    {
        for (const QString& line : lines())
            if (line.contains(text))
                return true;
        return false;
    }

private:
    static LogCapture*& instance()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (LogCapture* capture = instance()) {
            std::lock_guard<std::mutex> lock(capture->m_mutex);
            capture->m_lines << text;
        }
    }
    mutable std::mutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// Redirects std::cout (or another stream) while it lives; for output written by
// the test's own thread.
class StreamCapture {
public:
    explicit StreamCapture(std::ostream& stream = std::cout) : m_stream(stream), m_previous(stream.rdbuf(m_buffer.rdbuf())) {}
    ~StreamCapture() { m_stream.rdbuf(m_previous); }
    std::string text() const { return m_buffer.str(); }

private:
    std::ostream& m_stream;
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

} // namespace kacotest
