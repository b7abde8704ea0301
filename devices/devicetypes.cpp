/*
 * Classifies numeric device-type codes against the Commons::DeviceType enum and keeps no state of
 * its own. name falls back to hex for codes the enum does not list. moduleType reads the kind from
 * bits 23..16 of codes that share DEVTYPE_NOT_SET's top byte, and iconName builds on it. isHmi,
 * standIn and functionsFor decide by exact codes or that top byte.
 */
#include "devicetypes.h"

#include <QMetaEnum>

#include <iterator>

namespace DeviceTypes {

QString name(uint type)
{
    // valueToKey gives null for a code that is no enumerator, so such a code comes back in
    // hexadecimal.
    const char* key = QMetaEnum::fromType<Commons::DeviceType>().valueToKey(int(type));
    return key ? QString::fromLatin1(key) : hex(type);
}

QString hex(uint type)
{
    // Lower case with no padding: 255 gives "0xff".
    return QStringLiteral("0x") + QString::number(type, 16);
}

bool isHmi(uint type)
{
    switch (type) {
    case Commons::DEVTYPE_HMI_MICROWHEEL:
    case Commons::DEVTYPE_HMI_MICROWHEEL_FF:
    case Commons::DEVTYPE_HMI_TILTER:
    case Commons::DEVTYPE_HMI_SLIDER:
    case Commons::DEVTYPE_HMI_2WJS:
    case Commons::DEVTYPE_HMI_2WJGB:
    case Commons::DEVTYPE_HMI_4WJ:
    case Commons::DEVTYPE_HMI_4WJ_FFP:
    case Commons::DEVTYPE_HMI_4WJ_FF:
    case Commons::DEVTYPE_HMI_BRAKE_LEVER:
        return true;
    default:
        return false;
    }
}

bool isCustomModule(uint type)
{
    // True when the top byte is 0x30 and bit 7 is set: 0x30010080 counts as custom, 0x30010000
    // does not.
    return (type & 0xFF000080u) == 0x30000080u;
}

bool isKnownModule(uint type)
{
    return Commons::isKnownDeviceType(type);
}

bool isBootloader(uint type)
{
    return type == Commons::DEVTYPE_BOOTLOADER || type == Commons::DEVTYPE_BOOTLOADER_HX3
           || type == Commons::DEVTYPE_BOOTLOADER_HX3_CPU;
}

StandIn standIn(uint type)
{
    if (type == Commons::DEVTYPE_NOT_SET)
        return StandIn::minimal;
    // A code with DEVTYPE_NOT_SET's top byte counts as loading even when no enumerator has it, and
    // so do the undefined, bootloader and legacy AC codes; any other code is unknown.
    const bool known = type == Commons::DEVTYPE_UNDEFINED || (type >> 24) == (Commons::DEVTYPE_NOT_SET >> 24)
                       || isBootloader(type) || type == Commons::DEVTYPE_AC_LEGACY;
    return known ? StandIn::loading : StandIn::unknown;
}

Commons::ModuleTypes moduleType(uint type)
{
    if ((type >> 24) != (Commons::DEVTYPE_NOT_SET >> 24))
        return Commons::MODULE_UNSET;
    // A family code with 0x03 in bits 23..16 gives module type 3.
    return Commons::ModuleTypes((type >> 16) & 0xFF);
}

QString iconName(uint type)
{
    if (isBootloader(type))
        return QStringLiteral("memory");
    // By the module type: CPU, HMI, motor control, accelerator, car interface, -, -, battery.
    static const char* const icons[] = {"helpCircle", "chip", "steering", "engine", "speedometer",
                                        "car", "helpCircle", "helpCircle", "battery"};
    const uint kind = uint(moduleType(type));
    // Module type 3 picks "engine"; a kind of 9 or more lies past the table and falls back to
    // "helpCircle".
    return QString::fromLatin1(kind < std::size(icons) ? icons[kind] : "helpCircle");
}

QList<Commons::SystemFunctions> functionsFor(uint type)
{
    QList<Commons::SystemFunctions> functions;
    // Types not listed get an empty list; the 4WJ types belong to steering first, then gas/brake.
    switch (type) {
    case Commons::DEVTYPE_HMI_MICROWHEEL:
    case Commons::DEVTYPE_HMI_MICROWHEEL_FF:
    case Commons::DEVTYPE_HMI_2WJS:
        functions << Commons::FUNCTION_HMI_STEERING;
        break;
    case Commons::DEVTYPE_HMI_4WJ:
    case Commons::DEVTYPE_HMI_4WJ_FFP:
    case Commons::DEVTYPE_HMI_4WJ_FF:
        functions << Commons::FUNCTION_HMI_STEERING << Commons::FUNCTION_HMI_GASBRAKE;
        break;
    case Commons::DEVTYPE_HMI_TILTER:
    case Commons::DEVTYPE_HMI_SLIDER:
    case Commons::DEVTYPE_HMI_2WJGB:
        functions << Commons::FUNCTION_HMI_GASBRAKE;
        break;
    case Commons::DEVTYPE_HMI_BRAKE_LEVER: functions << Commons::FUNCTION_HMI_INSTRUCTOR; break;
    case Commons::DEVTYPE_MC_SAM: functions << Commons::FUNCTION_ACT_STEERING; break;
    case Commons::DEVTYPE_MC_BAM: functions << Commons::FUNCTION_ACT_BRAKE; break;
    case Commons::DEVTYPE_CPU: functions << Commons::FUNCTION_CPU; break;
    case Commons::DEVTYPE_BOOTLOADER_HX3_CPU: functions << Commons::FUNCTION_CPU_DIAGNOSTIC; break;
    case Commons::DEVTYPE_BATTERY: functions << Commons::FUNCTION_BAT; break;
    case Commons::DEVTYPE_AC_HELMIX: functions << Commons::FUNCTION_ACT_ACCELERATION; break;
    case Commons::DEVTYPE_CARINTERFACE: functions << Commons::FUNCTION_CARINTERFACE; break;
    case Commons::DEVTYPE_NOT_SET: functions << Commons::FUNCTION_NONE; break;
    case Commons::DEVTYPE_AC_STANDALONE: functions << Commons::FUNCTION_STANDALONE; break;
    default: break;
    }
    return functions;
}

} // namespace DeviceTypes
