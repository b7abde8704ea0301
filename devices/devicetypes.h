#pragma once

#include "commons.h"

#include <QList>
#include <QString>

// Classification of device-type codes as the device layer routes and
// dictionaries need it.
namespace DeviceTypes {

// The enum's name ("DEVTYPE_CPU"), or the code in hexadecimal for codes without one.
QString name(uint type);
QString hex(uint type);

bool isHmi(uint type);
bool isCustomModule(uint type);
// A module whose identity the program reads and lists: see Commons::isKnownDeviceType.
bool isKnownModule(uint type);
bool isBootloader(uint type);

// What the screens show for a module no page has a tile of its kind for.
enum class StandIn {
    loading, // its kind is still being read, or a known kind whose tile follows
    minimal, // a board without a device type
    unknown, // a kind this program does not know
};
StandIn standIn(uint type);
// The kind of module a type of the product family is (bits 23..16), else MODULE_UNSET.
Commons::ModuleTypes moduleType(uint type);
// The name of the icon (the icon font's) of a module of this type.
QString iconName(uint type);

// The function lists a module of this type belongs to, in list order.
QList<Commons::SystemFunctions> functionsFor(uint type);

} // namespace DeviceTypes
