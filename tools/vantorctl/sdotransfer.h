#pragma once

#include "core/value.h"

#include <QString>

#include <exception>

namespace kaco {
class Core;
}

// Single SDO transfers of vantorctl, each tried up to a number of times.
// Only failures on this side of the bus are tried again (a time-out, an
// answer that did not fit the exchange): a lost frame is the commonest fault
// on a real bus. An abort from the node is its answer and ends the transfer
// with the node's own code; kaco::Device's retries would report it as a
// time-out instead.
class SdoTransfer
{
public:
    SdoTransfer(kaco::Core& core, quint8 node, int attempts);

    kaco::Value upload(quint16 index, quint8 sub, kaco::Type type) const;
    void download(quint16 index, quint8 sub, const kaco::Value& value) const;

    // What went wrong, for the user: "abort 0x06020000: Object does not exist
    // ...", or for a node that never answered "no answer in 3 attempts (...)".
    QString causeOf(const std::exception& e) const;
    // The SDO abort code of the failure as "0x........", or empty.
    static QString codeOf(const std::exception& e);
    // Whether the node did not answer at all (as opposed to aborting).
    static bool isTimeout(const std::exception& e);

private:
    template <typename Transfer>
    auto attempt(Transfer transfer) const -> decltype(transfer());

    kaco::Core& m_core;
    const quint8 m_node;
    const int m_attempts;
};
