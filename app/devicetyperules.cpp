/*
 * Converts the screens' numeric device types to 32-bit codes and answers by name through
 * DeviceTypes. Only isBattery compares a code directly.
 */
#include "devicetyperules.h"

#include "devicetypes.h"

namespace {

// The screens hold device types as numbers; the codes use all 32 bits.
uint code(double deviceType)
{
    // Going through qint64 keeps codes above INT_MAX intact. A negative number wraps, so -1
    // becomes 0xFFFFFFFF.
    return uint(quint32(qint64(deviceType)));
}

} // namespace

QString DeviceTypeRules::standIn(double deviceType) const
{
    switch (DeviceTypes::standIn(code(deviceType))) {
    case DeviceTypes::StandIn::minimal: return QStringLiteral("minimal");
    case DeviceTypes::StandIn::unknown: return QStringLiteral("unknown");
    // This falls through to the return after the switch, which also catches any value the switch
    // does not name.
    case DeviceTypes::StandIn::loading: break;
    }
    return QStringLiteral("loading");
}

QString DeviceTypeRules::iconName(double deviceType) const
{
    return DeviceTypes::iconName(code(deviceType));
}

bool DeviceTypeRules::isBootloader(double deviceType) const
{
    return DeviceTypes::isBootloader(code(deviceType));
}

int DeviceTypeRules::moduleType(double deviceType) const
{
    return DeviceTypes::moduleType(code(deviceType));
}

bool DeviceTypeRules::isBattery(double deviceType) const
{
    return code(deviceType) == Commons::DEVTYPE_BATTERY;
}
