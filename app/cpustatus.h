#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

// How a CPU's status entries read (singleton "CpuStatus" of Vantor.Controllers):
// the stage status of a firmware that reports it, the system status and the
// CPU's version. Values come as the pages hold them, plain numbers.
class CpuStatus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Firmware with an interface version above 8.0 reports its stages.
    Q_INVOKABLE bool hasStageStatus(double interfaceVersion) const;
    // {rows: [{name, steer, gas, brake}], battery, carInterface}, the codes 0 off,
    // 1 OK, 2 warning, 3 fault. `stageRows` are the entries of the external, HMI,
    // CPU, link and actuator stages in that order, `supplyStage` the one with the
    // battery and car interface. Older firmware: no rows, battery and car interface -1.
    Q_INVOKABLE QVariantMap stages(double interfaceVersion, const QVariantList& stageRows, double supplyStage) const;
    // The system status from its entry: the upper four bits of the byte.
    Q_INVOKABLE int systemStatus(double statusEntry) const;
    // "3.18": the upper and lower 16 bits of the revision number.
    Q_INVOKABLE QString versionText(double revision) const;
};
