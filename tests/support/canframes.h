#pragma once

// CAN frames for tests, built from an identifier and payload bytes.

#include "message.h"

#include <QByteArray>

enum class FrameKind { plain, delayable, remote };

inline kaco::Message canFrame(quint16 cobId, const QByteArray& data, FrameKind kind = FrameKind::plain)
{
    kaco::Message m;
    m.cob_id = cobId;
    m.len = quint8(qMin(data.size(), 8));
    for (int i = 0; i < m.len; ++i)
        m.data[size_t(i)] = quint8(data.at(i));
    m.delayable = kind == FrameKind::delayable;
    m.rtr = kind == FrameKind::remote;
    return m;
}
