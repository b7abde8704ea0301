// The controller against simulated vehicles on a virtual CAN bus, with a
// mediator peer speaking TLS on loopback: system matching, event logs uploaded
// from the modules, configuration sets written to them. A process of its own:
// the virtual bus server belongs to the process, so every case shares one.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "communication.h"
#include "freeport.h"
#include "hangguard.h"
#include "mediatorclient.h"
#include "mediatortestpeer.h"
#include "scenario.h"
#include "simvehicle.h"
#include "systemrecords.h"
#include "testpki.h"
#include "vantor.h"

#include <QHostInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

using namespace vehiclesim;

namespace {
const QJsonObject technician{{"iduser", 7},        {"idrole", 3},  {"firstname", "Tina"}, {"surname", "Tech"},
                             {"username", "tina"}, {"idstate", 1}, {"lastmodified", 1}};

// What the server holds of the system "Test rig" of user 7: the CPU of leg A
// (as on the bus) and a brake actuator on leg B, which has no recorded CPU and
// is not on the bus either.
QJsonArray recordedSystem()
{
    const auto table = [](const char* name, const QJsonArray& rows) {
        return QJsonObject{{"tablename", QString::fromLatin1(name)}, {"rows", rows}};
    };
    return QJsonArray{
        table("modulecategory",
              {QJsonObject{{"idmodulecategory", 1}, {"modulecategoryname", "CPU"}, {"devtypenumber", 805372160},
                           {"idstate", 1}, {"lastmodified", 1}},
               QJsonObject{{"idmodulecategory", 2}, {"modulecategoryname", "BAM"}, {"devtypenumber", 805503234},
                           {"idstate", 1}, {"lastmodified", 1}}}),
        table("module", {QJsonObject{{"idmodule", 11}, {"idmodulecategory", 1}, {"version", "1.0"},
                                     {"serialnumber", "2.24.01.0001"}, {"idstate", 1}, {"creationdate", 0},
                                     {"deactivationdate", 0}, {"lastmodified", 1}},
                         QJsonObject{{"idmodule", 12}, {"idmodulecategory", 2}, {"version", "1.0"},
                                     {"serialnumber", "4.24.02.0099"}, {"idstate", 1}, {"creationdate", 0},
                                     {"deactivationdate", 0}, {"lastmodified", 1}}}),
        table("pcb", {QJsonObject{{"idpcb", 11}, {"version", "1.0"}, {"serialnumber", "2.24.1.101"}, {"cpuid", ""},
                                  {"idstate", 1}, {"lastmodified", 1}},
                      QJsonObject{{"idpcb", 12}, {"version", "1.0"}, {"serialnumber", "4.24.2.199"}, {"cpuid", ""},
                                  {"idstate", 1}, {"lastmodified", 1}}}),
        table("modulepcb", {QJsonObject{{"idmodulepcb", 11}, {"idmodule", 11}, {"idpcb", 11}, {"idstate", 1},
                                        {"lastmodified", 1}, {"creationdate", 0}, {"deactivationdate", 0},
                                        {"canleg", 0}},
                            QJsonObject{{"idmodulepcb", 12}, {"idmodule", 12}, {"idpcb", 12}, {"idstate", 1},
                                        {"lastmodified", 1}, {"creationdate", 0}, {"deactivationdate", 0},
                                        {"canleg", 1}}}),
        table("system", {QJsonObject{{"idsystem", 2}, {"systemname", "Test rig"}, {"idstate", 1}, {"lastmodified", 1},
                                     {"creationdate", 0}, {"deactivationdate", 0}}}),
        table("systemmodule",
              {QJsonObject{{"idsystemmodule", 11}, {"idsystem", 2}, {"idmodule", 11}, {"creationdate", 0},
                           {"deactivationdate", 0}, {"idstate", 1}, {"lastmodified", 1}},
               QJsonObject{{"idsystemmodule", 12}, {"idsystem", 2}, {"idmodule", 12}, {"creationdate", 0},
                           {"deactivationdate", 0}, {"idstate", 1}, {"lastmodified", 1}}}),
        table("systemuser", {QJsonObject{{"idsystemuser", 2}, {"creationdate", 0}, {"idsystem", 2}, {"iduser", 7},
                                         {"idstate", 1}, {"lastmodified", 1}}}),
    };
}

QStringList serials(const QList<AbstractDevice*>& devices)
{
    QStringList list;
    for (const AbstractDevice* device : devices)
        list << device->pcbSerialNumber();
    list.sort();
    return list;
}

// The stored event entries, a line of every column each, in upload order.
QStringList storedEvents()
{
    QStringList rows;
    QSqlQuery query("SELECT timestamp, ticks, leg, numberofstarts, eventid, argument, pcbserial, moduleserial "
                    "FROM logentry ORDER BY idlogentry");
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString();
        rows << fields.join(' ');
    }
    return rows;
}
} // namespace

class TestVantorSystem : public QObject
{
    Q_OBJECT

private:
    QString m_busServer;
    std::unique_ptr<simvehicle::BusHost> m_busHost; // keeps the bus server alive between the cases
    QTemporaryDir m_dir;
    std::unique_ptr<TestPki> m_pki;
    TestPki::Server m_identity;

    std::unique_ptr<simvehicle::SimVehicle> startVehicle(const QString& name)
    {
        Scenario scenario;
        QString error;
        if (!ScenarioParser::load(name, scenario, error)) {
            qWarning().noquote() << error;
            return nullptr;
        }
        auto vehicle = std::make_unique<simvehicle::SimVehicle>(scenario, m_busServer + "/");
        return vehicle->ok ? std::move(vehicle) : nullptr;
    }

private slots:
    void cleanupTestCase() { m_busHost.reset(); }

    void initTestCase()
    {
        m_pki = std::make_unique<TestPki>(m_dir.filePath("pki"), "Test");
        QVERIFY(m_pki->isValid());
        m_identity = m_pki->issue("localhost");
        m_busServer = QStringLiteral("tcp://127.0.0.1:%1").arg(freePort());
        m_busHost = std::make_unique<simvehicle::BusHost>(m_busServer + "/");
        Commons* commons = Commons::instance();
        commons->setSettingsApplicationName("Vantor");
        commons->setSetting("MediatorAddress", "localhost");
        commons->setSetting("MediatorCaFile", m_pki->caCertificate());
        commons->setSetting("MediatorPort", freePort()); // offline unless a case starts the peer
        commons->setSetting("interfaces/canPlugins", QStringList{"virtualcan"});
        commons->setSetting("interfaces/virtualCanServer", m_busServer);
        commons->setSetting("interfaces/autoConnect", true);
        commons->setSetting("interfaces/lastSelected", "virtualcan:can0");
    }

    // The two-leg system: matched against nothing while no user is logged in,
    // then against the system the server's sync down brings. The recorded
    // actuator on leg B, a leg without recorded CPU, is not missed. The CPUs'
    // event logs are stored with every column, once however often uploaded.
    void systemMatchedAfterSyncDown()
    {
        const QList<QHostAddress> addresses = QHostInfo::fromName("localhost").addresses();
        QVERIFY(!addresses.isEmpty());
        MediatorTestPeer peer(m_identity.certificate, m_identity.key);
        QVERIFY(peer.listen(addresses.first()));
        Commons::instance()->setSetting("MediatorPort", peer.port());
        const auto vehicle = startVehicle("system");
        QVERIFY(vehicle);

        Vantor vantor;
        vantor.refreshInterfaces();
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isConnected(), 10000);
        // Both CPUs and the modules of their legs known: nothing recorded matches.
        QTRY_VERIFY_WITH_TIMEOUT(readyBusDevices(vantor.canOpen()).size() == 10, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(serials(vantor.missingDB()), serials(readyBusDevices(vantor.canOpen())), 10000);
        QVERIFY(vantor.missingCAN().isEmpty());
        QVERIFY(!vantor.isSystemMatching());
        QCOMPARE(vantor.system().value("name").toString(), QStringLiteral("Undefined system"));

        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorConnected(), 10000);
        vantor.checkLoginRemote("tina", "secret");
        peer.answerRequest(peer.awaitRequest(MediatorCommon::COMMAND_LOGIN), 1, technician);
        const QJsonObject sync = peer.awaitRequest(MediatorCommon::COMMAND_SYNC_ALL_DOWN);
        QVERIFY(!sync.isEmpty());
        QCOMPARE(vantor.system().value("name").toString(), QStringLiteral("Undefined system"));
        peer.answerRequest(sync, 1, {{"SyncTime", 1000}, {"SyncAll", recordedSystem()}});

        QTRY_COMPARE_WITH_TIMEOUT(vantor.system().value("name").toString(), QStringLiteral("Test rig"), 10000);

        // Defining the system from the bus names every ready module and the
        // modules its CPU reports once each: a module behind its CPU's gateway is
        // not listed again as attached, a node not yet identified not at all.
        vantor.requestDefineConnectedSystem(7, "Rig");
        const QJsonObject define = peer.awaitRequest(MediatorCommon::COMMAND_DEFINE_SYSTEM);
        QStringList defined;
        for (const QJsonValue& device : define.value("content").toObject().value("Devices").toArray())
            defined << device.toObject().value("PcbSerial").toString();
        defined.sort();
        QStringList ready;
        for (const AbstractDevice* device : readyBusDevices(vantor.canOpen())) {
            if (!ready.contains(device->pcbSerialNumber()))
                ready << device->pcbSerialNumber();
        }
        ready.sort();
        QVERIFY(!ready.contains("none"));
        QCOMPARE(defined, ready);
        QCOMPARE(vantor.system().value("idsystem").toInt(), 2);
        QVERIFY(vantor.missingCAN().isEmpty());
        QStringList surplus = serials(readyBusDevices(vantor.canOpen()));
        surplus.removeOne("2.24.1.101"); // the recorded CPU of leg A
        QCOMPARE(serials(vantor.missingDB()), surplus);
        QVERIFY(!vantor.isSystemMatching());

        // Event logs of both CPUs; the second upload of the same entries adds nothing.
        QSignalSpy stored(&vantor, &Vantor::deviceLogsChanged);
        vantor.canOpen()->uploadLogSD();
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 2, 20000);
        const QStringList events = storedEvents();
        // The log names the PCB by its 32-bit serial number, which reads zero-padded.
        for (const char* expected : {"1725000000 0 0 41 4097 0 2.24.01.0101 2.24.01.0001",
                                     "1725000360 0 0 41 12321 7 2.24.01.0101 2.24.01.0001",
                                     "1725000001 0 1 40 4097 0 2.24.01.0102 2.24.01.0002"})
            QVERIFY2(events.contains(expected), qPrintable(events.join('\n')));
        // Entries the CPUs log after connecting are part of the next upload; those
        // uploaded before are not stored again.
        QVERIFY(vehicle->control(
            [](Vehicle& v, QString& e) { return v.addEvent(1, 0x2005, 3, e) && v.addEvent(2, 0x2005, 4, e); }));
        vantor.canOpen()->uploadLogSD();
        QTRY_COMPARE_WITH_TIMEOUT(stored.count(), 4, 20000);
        const QStringList after = storedEvents();
        QCOMPARE(after.mid(0, events.size()), events);
        QCOMPARE(after.size(), events.size() + 2);
        const QStringList added = after.mid(events.size());
        for (const char* expected : {"^\\d+ 0 0 \\d+ 8197 3 2\\.24\\.01\\.0101 2\\.24\\.01\\.0001$",
                                  "^\\d+ 0 1 \\d+ 8197 4 2\\.24\\.01\\.0102 2\\.24\\.01\\.0002$"})
            QVERIFY2(added.indexOf(QRegularExpression(expected)) >= 0, qPrintable(after.join('\n')));

        // A newer system recorded with every module on the bus matches; once the
        // bus is gone nothing is attached and nothing matches.
        QVERIFY(recordSystemFromBus(3, "Full rig", 7, readyBusDevices(vantor.canOpen())));
        vantor.checkAttachedSystem();
        QCOMPARE(vantor.system().value("name").toString(), QStringLiteral("Full rig"));
        QVERIFY(vantor.isSystemMatching());
        vantor.disconnectInterface();
        QTRY_VERIFY(!vantor.isConnected());
        QVERIFY(!vantor.isSystemMatching());
        QVERIFY(vantor.missingDB().isEmpty() && vantor.missingCAN().isEmpty());
        QCOMPARE(vantor.system().value("name").toString(), QStringLiteral("Undefined system"));
        Commons::instance()->setSetting("MediatorPort", freePort());
    }

    // A controller destroyed while its bus is open, or while the close of the
    // link is on its way back (the transport owner's thread then waits for this
    // thread to take the report, and a pool thread deleting the modules waits
    // for it too), ends, and its threads with it.
    void destroyedWhileConnected_data()
    {
        QTest::addColumn<bool>("closing");
        QTest::newRow("connected") << false;
        QTest::newRow("link closing") << true;
    }
    void destroyedWhileConnected()
    {
        QFETCH(bool, closing);
        const auto vehicle = startVehicle("system");
        QVERIFY(vehicle);
        auto vantor = std::make_unique<Vantor>();
        vantor->refreshInterfaces();
        QTRY_VERIFY_WITH_TIMEOUT(vantor->isConnected(), 10000);
        if (closing) {
            QTRY_VERIFY_WITH_TIMEOUT(readyBusDevices(vantor->canOpen()).size() >= 2, 30000);
            vantor->disconnectInterface();
            // Not serving events here: the close report reaches this thread and
            // stays queued while the transport owner's thread waits for it.
            QThread::msleep(200);
        }
        QPointer<QThread> commThread = vantor->communication()->thread();
        {
            const HangGuard guard("destroying the controller");
            vantor.reset();
        }
        QVERIFY(!commThread); // ended and gone with the controller
    }

    // A saved accelerator curve written to the stand-alone module and read back
    // from it.
    void acceleratorCurveApplied()
    {
        const auto vehicle = startVehicle("standalone");
        QVERIFY(vehicle);
        Vantor vantor;
        vantor.refreshInterfaces();
        QTRY_VERIFY_WITH_TIMEOUT(vantor.canOpen()->device(5) && vantor.canOpen()->device(5)->isReady(), 15000);

        const QList<int> curve{0, 5, 12, 20, 31, 42, 55, 68, 80, 91, 100};
        QStringList values;
        for (int point : curve)
            values << QString::number(point);
        vantor.saveConfigParameter("set-c", Commons::PARAM_ACCELERATOR_LINEARITY, Commons::DEVTYPE_AC_STANDALONE,
                                   values.join(','));
        vantor.applyConfigSet(5, Commons::PARAM_ACCELERATOR_LINEARITY,
                              QStringLiteral("set-c-%1-4").arg(uint(Commons::DEVTYPE_AC_STANDALONE)));
        for (int i = 0; i < curve.size(); ++i)
            QTRY_COMPARE_WITH_TIMEOUT(vehicle->value(5, 0x2102, quint8(i + 1)), uint32_t(curve.at(i) * 10), 10000);

        // A set with a point that is no number or out of range is refused whole.
        for (const QString& bad : {QStringLiteral("0,10,2x,30,40,50,60,70,80,90,100"),
                                   QStringLiteral("0,10,20,30,40,50,60,70,80,90,150"),
                                   QStringLiteral("0,10,20,30,-4,50,60,70,80,90,100")}) {
            vantor.saveConfigParameter("set-bad", Commons::PARAM_ACCELERATOR_LINEARITY, Commons::DEVTYPE_AC_STANDALONE,
                                       bad);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ ERROR: invalid settings values for egas adaption: "));
            vantor.applyConfigSet(5, Commons::PARAM_ACCELERATOR_LINEARITY,
                                  QStringLiteral("set-bad-%1-4").arg(uint(Commons::DEVTYPE_AC_STANDALONE)));
        }
        QTest::qWait(1000); // a write, if any, would have reached the module by now
        for (int i = 0; i < curve.size(); ++i)
            QCOMPARE(vehicle->value(5, 0x2102, quint8(i + 1)), uint32_t(curve.at(i) * 10));

        vantor.disconnectInterface();
        QTRY_VERIFY(!vantor.isConnected());
    }
};

QTEST_MAIN(TestVantorSystem)
#include "tst_vantor_system.moc"
