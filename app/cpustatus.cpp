/*
 * Reads a CPU's status numbers as the pages hold them, doubles carrying raw bits. All functions
 * share bits() to turn a double into a 32-bit word. Stage entries hold two-bit codes at bits 6, 4
 * and 2; the revision holds a major and a minor number in 16 bits each.
 */
#include "cpustatus.h"

#include <iterator>

namespace {

// In the split versionText uses, this is 8.0. The check is strict, so exactly 8.0 does not report
// stages.
constexpr quint32 firstInterfaceWithStages = 0x00080000;
const char* const stageNames[] = {"EXT", "HMI", "CPU", "LNK", "ACT"};

quint32 bits(double value)
{
    // Truncates toward zero into 64 bits, then keeps the low 32 bits.
    return quint32(qint64(value));
}

// A two-bit code at the given bit of a stage byte.
int code(quint32 value, int bit)
{
    // For 0x90, bit 6 gives 2 and bit 4 gives 1.
    return int((value >> bit) & 3);
}

} // namespace

bool CpuStatus::hasStageStatus(double interfaceVersion) const
{
    return bits(interfaceVersion) > firstInterfaceWithStages;
}

QVariantMap CpuStatus::stages(double interfaceVersion, const QVariantList& stageRows, double supplyStage) const
{
    if (!hasStageStatus(interfaceVersion))
        return {{QStringLiteral("rows"), QVariantList()}, {QStringLiteral("battery"), -1},
                {QStringLiteral("carInterface"), -1}};
    QVariantList rows;
    for (int i = 0; i < int(std::size(stageNames)); ++i) {
        // Stages missing from `stageRows` read as 0, so all their codes are off.
        const quint32 v = i < stageRows.size() ? bits(stageRows.at(i).toDouble()) : 0;
        rows.append(QVariantMap{{QStringLiteral("name"), QString::fromLatin1(stageNames[i])},
                                {QStringLiteral("steer"), code(v, 6)},
                                {QStringLiteral("gas"), code(v, 4)},
                                {QStringLiteral("brake"), code(v, 2)}});
    }
    const quint32 supply = bits(supplyStage);
    return {{QStringLiteral("rows"), rows}, {QStringLiteral("battery"), code(supply, 6)},
            {QStringLiteral("carInterface"), code(supply, 4)}};
}

int CpuStatus::systemStatus(double statusEntry) const
{
    // For 0xA3, the result is 10.
    return int((bits(statusEntry) >> 4) & 0x0F);
}

QString CpuStatus::versionText(double revision) const
{
    const quint32 v = bits(revision);
    // For 0x00030012, the result is "3.18".
    return QStringLiteral("%1.%2").arg(v >> 16).arg(v & 0xFFFF);
}
