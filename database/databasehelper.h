#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>

class DatabaseInstance;

// Answers the controller's questions about the vehicle systems recorded in
// the database, and removes a user's local rows once the server has deleted
// the user. Systems and their modules arrive by synchronisation; this class
// only reads them.
class DatabaseHelper : public QObject
{
    Q_OBJECT

public:
    // A recorded system: its id (-1 when none was found) and the object
    // {"name", "idsystem", "iduser"} (empty when none was found).
    struct SystemReference {
        int idsystem = -1;
        QJsonObject system;
    };

    // A module a recorded system should have, with the values recorded for it.
    // The controller turns each into a device model that is not on the bus.
    struct RecordedModule {
        QString moduleSerialNumber;
        QString pcbSerialNumber;
        quint32 deviceType = 0;
        int leg = 0;
        QString cpuID;
    };

    using QObject::QObject;

    void setDatabaseInstance(DatabaseInstance* database) { m_database = database; }

    // The newest system that has, among its current modules, a CPU module
    // whose PCB has this serial number and that belongs to the user or to a
    // client of the user.
    SystemReference lookupSystemForCpu(const QString& pcbSerial, int iduser) const;
    // The system's modules on active PCBs, keyed by PCB serial number.
    QMap<QString, RecordedModule> getSystemModules(int idsystem) const;
    // idmodulecategory of a device type given as decimal text; 0 when none.
    int getModuleCategoryId(const QString& devtypenumber) const;
    // Removes the user and every row that hangs on the user (real deletions:
    // the server has already removed the user).
    void deleteUserLocally(int iduser) const;

private:
    DatabaseInstance* m_database = nullptr;
};
