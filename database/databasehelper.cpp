/*
 * Reads recorded systems and their modules for the controller, and deletes a user's local rows.
 * Each method runs its own statements on the default connection. lookupSystemForCpu yields a
 * system id, and getSystemModules turns that id into the modules recorded for it.
 * getModuleCategoryId goes through the DatabaseInstance table model instead of raw SQL, so it
 * answers 0 until setDatabaseInstance has been called.
 */
#include "databasehelper.h"

#include "commons.h"
#include "databaseinstance.h"
#include "standardtablemodel.h"

#include <QMetaEnum>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

namespace {

// Writes every query's text with its last error to the debug log, also after success, when the
// error text is empty.
void logQuery(const QSqlQuery& query)
{
    qDebug().noquote() << " sql query: " + query.lastQuery() + " last Error: " + query.lastError().text();
}

} // namespace

DatabaseHelper::SystemReference DatabaseHelper::lookupSystemForCpu(const QString& pcbSerial, int iduser) const
{
    qDebug().noquote() << " looking up system for CPU: " + pcbSerial;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral(
        "select idsystem, iduser, systemname, creationdate from view_report_system where pcbserial = ? AND "
        "devtypenumber = ? AND moduledeactivationdate = ? AND (iduser = ? or iduserassignedto = ?) order by "
        "creationdate desc limit 1"));
    // The key name is only used for the log line; the bound parameter is the enum's number.
    const char* cpuName = QMetaEnum::fromType<Commons::DeviceType>().valueToKey(Commons::DEVTYPE_CPU);
    qDebug().noquote() << " params: " + pcbSerial + " , " + QLatin1String(cpuName) + ", 0 " + "," + QString::number(iduser);
    query.addBindValue(pcbSerial);
    query.addBindValue(qint64(Commons::DEVTYPE_CPU));
    query.addBindValue(0);
    query.addBindValue(iduser);
    query.addBindValue(iduser);
    // The result of exec is not checked here: on failure next() is false and the reference keeps
    // idsystem -1 with an empty object.
    query.exec();
    logQuery(query);

    SystemReference reference;
    // Because of the descending creationdate order and limit 1, only the newest match is read: of
    // two systems created at 100 and 200 with the same CPU, the one of 200 is returned.
    if (query.next()) {
        reference.idsystem = query.value(QStringLiteral("idsystem")).toInt();
        reference.system.insert(QStringLiteral("name"), query.value(QStringLiteral("systemname")).toString());
        reference.system.insert(QStringLiteral("idsystem"), reference.idsystem);
        reference.system.insert(QStringLiteral("iduser"), query.value(QStringLiteral("iduser")).toInt());
    }
    return reference;
}

QMap<QString, DatabaseHelper::RecordedModule> DatabaseHelper::getSystemModules(int idsystem) const
{
    QMap<QString, RecordedModule> modules;
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select cpuid, pcbserial, moduleserial, devtypenumber, modulecategoryname, canleg "
                                 "from view_report_system where idsystem = ? and idstate = ? "));
    query.addBindValue(idsystem);
    // Only rows whose idstate is 1 are read.
    query.addBindValue(1);
    query.exec();
    logQuery(query);
    while (query.next()) {
        RecordedModule module;
        module.cpuID = query.value(0).toString();
        module.pcbSerialNumber = query.value(1).toString();
        module.moduleSerialNumber = query.value(2).toString();
        // The device type arrives as decimal text; text that is not a number gives 0.
        module.deviceType = query.value(3).toString().toUInt();
        module.leg = query.value(5).toInt();
        if (modules.contains(module.pcbSerialNumber))
            qWarning().noquote() << "FIXME: duplicate pcb serial number " + module.pcbSerialNumber;
        // QMap::insert replaces, so with a duplicate PCB serial the row read last stays in the
        // map.
        modules.insert(module.pcbSerialNumber, module);
        qDebug().noquote() << " recorded module: pcb " + module.pcbSerialNumber + " module " + module.moduleSerialNumber
                                  + " device type " + QString::number(module.deviceType, 16) + " leg "
                                  + QString::number(module.leg);
    }
    return modules;
}

int DatabaseHelper::getModuleCategoryId(const QString& devtypenumber) const
{
    // getModel creates and caches the model on first use; without a DatabaseInstance the answer is
    // 0.
    StandardTableModel* categories = m_database ? m_database->getModel(DatabaseInstance::DbModuleCategory) : nullptr;
    if (!categories)
        return 0;
    // The model comes from the DatabaseInstance cache and is shared, so the filter set here stays
    // on it after the call.
    categories->clearFilters();
    categories->filterByColumn(QStringLiteral("devtypenumber"), devtypenumber);
    categories->refreshChain();
    LQSqlTableModel* rows = categories->readModel();
    if (rows->rowCount() == 0)
        return 0;
    // Only the first matching row counts.
    return rows->get(0, rows->record().indexOf(QStringLiteral("idmodulecategory"))).toInt();
}

void DatabaseHelper::deleteUserLocally(int iduser) const
{
    // Order matters: parametersetting rows are found through their configurationset, so they must
    // be removed before configurationset rows, or the subquery would match nothing and the
    // settings would stay.
    static const char* const statements[] = {
        "DELETE from userassign WHERE iduser = ?",
        "DELETE from systemuser WHERE iduser = ?",
        "DELETE FROM parametersetting WHERE parametersetting.idparametersetting IN ( Select "
        "parametersetting.idparametersetting from parametersetting inner JOIN configurationset on "
        "parametersetting.idconfigurationset = configurationset.idconfigurationset where configurationset.iduser = ? )",
        "DELETE from user WHERE iduser = ?",
        "DELETE from configurationset  WHERE iduser = ?",
        "DELETE from branchuser WHERE iduser = ?",
    };
    // Each statement runs on its own, without a transaction; a failing one is only logged and the
    // rest still run.
    for (const char* statement : statements) {
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QString::fromLatin1(statement));
        query.addBindValue(iduser);
        query.exec();
        logQuery(query);
    }
}
