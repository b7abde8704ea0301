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

// The function lists a module of this type belongs to, in list order.
QList<Commons::SystemFunctions> functionsFor(uint type);

} // namespace DeviceTypes
