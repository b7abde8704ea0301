// The controller matching the modules on a simulated bus against the system
// recorded in its database. A process of its own: the virtual bus server belongs
// to the process.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "databaseinstance.h"
#include "scenario.h"
#include "vantor.h"
#include "vehiclethread.h"

#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QtTest>

using namespace vehiclesim;

namespace {
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
} // namespace

class TestVantorSystem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Commons::instance()->setSettingsApplicationName("Vantor");
        Commons::instance()->setSetting("MediatorPort", freePort()); // offline
    }

    // A recorded system with its CPU on leg A and an actuator on leg B, but no
    // CPU recorded on leg B: the actuator is not reported missing.
    void systemMatching()
    {
        Scenario scenario;
        QString error;
        QVERIFY2(ScenarioParser::load("system", scenario, error), qPrintable(error));
        const QString server = QStringLiteral("tcp://127.0.0.1:%1").arg(freePort());
        vehicletest::SimVehicle vehicle(scenario, server + "/");
        QVERIFY(vehicle.ok);
        Commons* commons = Commons::instance();
        commons->setSetting("interfaces/canPlugins", QStringList{"virtualcan"});
        commons->setSetting("interfaces/virtualCanServer", server);
        commons->setSetting("interfaces/autoConnect", true);
        commons->setSetting("interfaces/lastSelected", "virtualcan:can0");

        Vantor vantor;
        QJsonObject user{{"iduser", 7}, {"idrole", 3}, {"firstname", "Tina"}, {"surname", "Tech"},
                         {"username", "tina"}, {"idstate", 1}, {"lastmodified", 1}, {"password", ""}};
        vantor.database()->setupLocalUser(user);
        vantor.setIduser(7);
        QSqlQuery sql;
        for (const char* statement :
             {"INSERT OR IGNORE INTO modulecategory VALUES (1, 'CPU', 805372160, 1, 1)",
              "INSERT OR IGNORE INTO modulecategory VALUES (2, 'BAM', 805503234, 1, 1)",
              "INSERT INTO module VALUES (11, 1, '1.0', '2.24.01.0001', 1, 0, 0, 1)",
              "INSERT INTO module VALUES (12, 2, '1.0', '4.24.02.0022', 1, 0, 0, 1)",
              "INSERT INTO pcb VALUES (11, '1.0', '2.24.1.101', '', 1, 1)",
              "INSERT INTO pcb VALUES (12, '1.0', '4.24.2.122', '', 1, 1)",
              "INSERT INTO modulepcb VALUES (11, 11, 11, 1, 1, 0, 0, 0)",
              "INSERT INTO modulepcb VALUES (12, 12, 12, 1, 1, 0, 0, 1)",
              "INSERT INTO system VALUES (2, 'Test rig', 1, 1, 0, 0)",
              "INSERT INTO systemmodule VALUES (11, 2, 11, 0, 0, 1, 1)",
              "INSERT INTO systemmodule VALUES (12, 2, 12, 0, 0, 1, 1)",
              "INSERT INTO systemuser VALUES (2, 0, 2, 7, 1, 1)"})
            QVERIFY2(sql.exec(QString::fromLatin1(statement)), qPrintable(sql.lastError().text()));

        vantor.refreshInterfaces();
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isConnected(), 10000);
        // Matching runs whenever a CPU's modules are known.
        QTRY_VERIFY_WITH_TIMEOUT(vantor.canOpen()->systemCPUs().size() == 2, 30000);
        const auto cpus = [&vantor] {
            QStringList seen;
            for (const AbstractDevice* cpu : vantor.canOpen()->systemCPUs())
                seen << cpu->pcbSerialNumber() + "/" + cpu->moduleSerialNumber() + "/" + QString::number(cpu->leg());
            return seen.join(", ");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(vantor.system().value("name").toString() == "Test rig", qPrintable(cpus()), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!vantor.missingDB().isEmpty(), 10000);
        vantor.checkAttachedSystem();
        QVERIFY(vantor.missingCAN().isEmpty());
        QStringList missingDB;
        for (const AbstractDevice* device : vantor.missingDB())
            missingDB << device->pcbSerialNumber();
        QVERIFY2(!missingDB.contains("2.24.1.101"), qPrintable(missingDB.join(", ")));
        QVERIFY2(missingDB.contains("2.24.1.102"), qPrintable(missingDB.join(", "))); // CPU of leg B
        QVERIFY(!vantor.isSystemMatching());
        vantor.disconnectInterface();
        QTRY_VERIFY(!vantor.isConnected());
        commons->setSetting("interfaces/autoConnect", false);
    }

};

QTEST_MAIN(TestVantorSystem)
#include "tst_vantor_system.moc"
