#pragma once

#include "sim_node.h"

#include <QByteArray>
#include <QString>

namespace vehiclesim {

// Fills a simulated node's dictionary from the same electronic data sheets the
// program loads: the stack's reader gives the entries (index, sub-index, type,
// access), the "DefaultValue" keys their initial values ("$NODEID+0x180" style
// allowed). Strings and octet strings take writes of any length.
class EdsLoader
{
public:
    // Returns the number of entries added; 0 with error set when the file is
    // missing or describes nothing.
    static int populate(simnode::SimNode& node, const QString& path, QString& error);
    static int populate(simnode::SimNode& node, const QByteArray& text);

    // Parses a default value as data sheets write it; false for unusable text.
    static bool parseNumber(const QString& text, uint8_t nodeId, qint64& value);
};

} // namespace vehiclesim
