/*
 * Decides the least role that may write a module entry. Only two object indexes are guarded.
 * requiredRole maps the device type, index and subindex to a role, and refusal compares the user's
 * role with it to return a translated reason, or an empty string when the write is allowed.
 */
#include "writerules.h"

#include "commons.h"

#include <QCoreApplication>

namespace {

constexpr quint16 systemFunctionsObject = 0x3030;
constexpr quint16 deviceTypeObject = 0x2003;

bool isCpu(uint deviceType)
{
    // 0x30MMVVFF: MM is the module type.
    return (deviceType & 0xFF000000u) == 0x30000000u
           && ((deviceType >> 16) & 0xFFu) == ((uint(Commons::DEVTYPE_CPU) >> 16) & 0xFFu);
}

} // namespace

namespace WriteRules {

bool guards(quint16 index)
{
    return index == systemFunctionsObject || index == deviceTypeObject;
}

int requiredRole(uint deviceType, quint16 index, quint8 subIndex)
{
    // Subindex 0 of the system functions stays open, and so does the whole object on a module that
    // is not a CPU.
    if (index == systemFunctionsObject && subIndex >= 1 && subIndex <= 7 && isCpu(deviceType))
        return Commons::ROLE_EXPERT;
    if (index == deviceTypeObject && subIndex == 0)
        return Commons::ROLE_TECHNICIAN;
    return Commons::ROLE_LOGGED_OUT;
}

QString refusal(int role, uint deviceType, quint16 index, quint8 subIndex)
{
    const int required = requiredRole(deviceType, index, subIndex);
    // Roles compare as ordered numbers, so any higher role passes too.
    if (role >= required)
        return QString();
    if (required == Commons::ROLE_EXPERT)
        return QCoreApplication::translate("WriteRules", "only an expert may change the system functions");
    return QCoreApplication::translate("WriteRules", "only a technician or an expert may set the device type");
}

} // namespace WriteRules
