#pragma once

// The modules found on a bus, and recording them as a system in the local
// database as defining a system from the bus does: one module category per
// device type, and module, PCB and their links with the serial numbers and legs
// read.

#include "abstractdevice.h"
#include "canopenwrapper.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

// Every ready module on the bus and the modules attached to it.
inline QList<AbstractDevice*> readyBusDevices(CanOpenWrapper* network)
{
    QList<AbstractDevice*> devices;
    for (AbstractDevice* device : network->devices()) {
        if (device->isReady())
            devices << device << device->attachedDevices();
    }
    return devices;
}

inline bool recordSystemFromBus(int idsystem, const QString& name, int iduser, const QList<AbstractDevice*>& devices)
{
    QSqlQuery sql;
    const auto run = [&sql](const QString& statement) {
        if (sql.exec(statement))
            return true;
        qWarning().noquote() << statement << sql.lastError().text();
        return false;
    };
    if (!run(QStringLiteral("INSERT INTO system VALUES (%1, '%2', 1, 1, 0, 0)").arg(idsystem).arg(name))
        || !run(QStringLiteral("INSERT INTO systemuser VALUES (%1, 0, %1, %2, 1, 1)").arg(idsystem).arg(iduser)))
        return false;
    int id = idsystem * 100;
    for (const AbstractDevice* device : devices) {
        ++id;
        const uint type = uint(device->deviceType());
        const QString statements[] = {
            QStringLiteral("INSERT OR IGNORE INTO modulecategory VALUES (%1, 'type %1', %1, 1, 1)").arg(type),
            QStringLiteral("INSERT INTO module VALUES (%1, %2, '1.0', '%3', 1, 0, 0, 1)")
                .arg(id)
                .arg(type)
                .arg(device->moduleSerialNumber()),
            QStringLiteral("INSERT INTO pcb VALUES (%1, '1.0', '%2', '', 1, 1)").arg(id).arg(device->pcbSerialNumber()),
            QStringLiteral("INSERT INTO modulepcb VALUES (%1, %1, %1, 1, 1, 0, 0, %2)").arg(id).arg(device->leg()),
            QStringLiteral("INSERT INTO systemmodule VALUES (%1, %2, %1, 0, 0, 1, 1)").arg(id).arg(idsystem),
        };
        for (const QString& statement : statements) {
            if (!run(statement))
                return false;
        }
    }
    return true;
}
