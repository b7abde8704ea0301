/*
 * Answers device-type questions for the screens, which pass type codes as doubles. Each call turns
 * the number into a 32-bit code before asking the device type functions.
 */
#include "moduletypes.h"

#include "devicetypes.h"

namespace {

// The screens hold device types as numbers; the codes use all 32 bits.
uint code(double deviceType)
{
    // Going through a signed 64-bit value keeps codes above 2^31 intact: 4294967295.0 becomes
    // 0xFFFFFFFF.
    return uint(quint32(qint64(deviceType)));
}

} // namespace

QString ModuleTypes::standIn(double deviceType) const
{
    switch (DeviceTypes::standIn(code(deviceType))) {
    case DeviceTypes::StandIn::minimal: return QStringLiteral("minimal");
    case DeviceTypes::StandIn::unknown: return QStringLiteral("unknown");
    // The loading case falls through to the return of "loading" below.
    case DeviceTypes::StandIn::loading: break;
    }
    return QStringLiteral("loading");
}

QString ModuleTypes::iconName(double deviceType) const
{
    return DeviceTypes::iconName(code(deviceType));
}

bool ModuleTypes::isBootloader(double deviceType) const
{
    return DeviceTypes::isBootloader(code(deviceType));
}

bool ModuleTypes::isBattery(double deviceType) const
{
    return code(deviceType) == Commons::DEVTYPE_BATTERY;
}
