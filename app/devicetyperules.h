#pragma once

#include <QObject>
#include <QString>

// The device-type rules the screens need, by name (singleton "DeviceTypeRules" of
// Vantor.Controllers), so no page compares type codes of its own.
class DeviceTypeRules : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // "loading", "minimal" (a board without a device type) or "unknown" (a foreign kind).
    Q_INVOKABLE QString standIn(double deviceType) const;
    Q_INVOKABLE QString iconName(double deviceType) const;
    Q_INVOKABLE bool isBootloader(double deviceType) const;
    Q_INVOKABLE bool isBattery(double deviceType) const;
    // The kind of module (ModuleTypes.MODULE_CPU, ...) of a type of the product family, else MODULE_UNSET.
    Q_INVOKABLE int moduleType(double deviceType) const;
};
