// System and module bookkeeping: which recorded system a CPU belongs to, the
// modules of a system, module categories, and removing a user locally.
#include "databasehelper.h"
#include "standardtablemodel.h"
#include "testdatabase.h"

using namespace TestDatabase;

// Each test gets a database rebuilt by init, so rows added inside one test, such as the extra
// instructor assignment in systemModules, never reach the next.
class TestDatabaseHelper : public QObject
{
    Q_OBJECT

private:
    // Owns the instance for the running test; cleanup releases it so the next init starts from a
    // newly created file.
    std::unique_ptr<DatabaseInstance> db;
    // Outlives the tests and is pointed at each new instance in init, because the previous
    // instance is destroyed in cleanup.
    DatabaseHelper helper;

private slots:
    void initTestCase() { initSettings(); }

    void init()
    {
        db = fresh();
        helper.setDatabaseInstance(db.get());
        // Category 1 has a NULL idstate; moduleCategory checks that it is still found by its
        // device-type number.
        exec("insert into modulecategory (idmodulecategory, modulecategoryname, devtypenumber, idstate) values "
             "(1, 'CPU', 805372160, NULL), (2, 'HMI', 805437697, 1)");
        exec("insert into user (iduser, username, idrole, idstate) values (10, 'client', 1, 1), (20, 'instructor', 2, "
             "1), (21, 'second', 2, 1), (30, 'other', 1, 1), (40, 'pupil', 1, 1)");
        // User 20 instructs client 10, and client 10 is itself assigned user 40; deleteUserLocally
        // uses the second row to show that assignments where the deleted user is the instructor
        // survive.
        exec("insert into userassign (iduserassign, iduserassignedto, iduser) values (1, 20, 10), (2, 10, 40)");
        // Creation dates order the systems 100 to 104, and system 104 alone has idstate 100; the
        // lookup expectations depend on both.
        exec("insert into system (idsystem, systemname, idstate, creationdate) values (100, 'Old van', 1, 1000), "
             "(101, 'New van', 1, 2000), (102, 'Ended', 1, 3000), (103, 'Others', 1, 4000), (104, 'Gone', 100, 5000)");
        exec("insert into module (idmodule, idmodulecategory, serialnumber, idstate) values (1000, 1, 'M-CPU', 1), "
             "(1001, 2, 'M-HMI', 1), (1002, 2, 'M-OLD', 1)");
        // PCB-OLD alone has idstate 100, so systemModules expects it missing from system 101 even
        // though its module is linked there.
        exec("insert into pcb (idpcb, serialnumber, cpuid, idstate) values (1, 'PCB-CPU', 'CPUID1', 1), (2, 'PCB-HMI', "
             "'', 1), (3, 'PCB-OLD', '', 100)");
        exec("insert into modulepcb (idmodulepcb, idmodule, idpcb, canleg, deactivationdate) values (1, 1000, 1, 1, 0), "
             "(2, 1001, 2, 2, 0), (3, 1002, 3, 2, 0)");
        // Module 1000, the CPU board, is linked to every system; row 4 alone has a deactivation
        // date, so system 102's link counts as ended.
        exec("insert into systemmodule (idsystemmodule, idsystem, idmodule, deactivationdate) values (1, 100, 1000, 0), "
             "(2, 101, 1000, 0), (3, 101, 1001, 0), (4, 102, 1000, 2500), (5, 103, 1000, 0), (6, 104, 1000, 0), "
             "(7, 101, 1002, 0)");
        // User 10 is linked to systems 100, 101, 102 and 104; system 103 belongs to user 30 only.
        exec("insert into systemuser (idsystemuser, creationdate, idsystem, iduser) values (1, 0, 100, 10), (2, 0, 101, "
             "10), (3, 0, 102, 10), (4, 0, 103, 30), (5, 0, 104, 10)");
    }
    // Releasing the instance here means each init's fresh() builds from an empty folder entry.
    void cleanup() { db.reset(); }

    void lookupSystemForCpu_data()
    {
        QTest::addColumn<QString>("pcbSerial");
        QTest::addColumn<int>("iduser");
        QTest::addColumn<int>("idsystem");
        // owner is the iduser the returned system map must report, which is not always the caller.
        QTest::addColumn<int>("owner");
        // Newest wins; the later but ended link and the inactive system do not count.
        QTest::newRow("own system, newest") << "PCB-CPU" << 10 << 101 << 10;
        // User 20 has no system of its own and reaches client 10's system 101 through the
        // userassign row (1, 20, 10); the owner reported is 10.
        QTest::newRow("instructor finds client's") << "PCB-CPU" << 20 << 101 << 10;
        // User 30's only candidate is 103: newer than 101, but never visible to user 10.
        QTest::newRow("another user's") << "PCB-CPU" << 30 << 103 << 30;
        // An unknown user gets -1; the owner column is not checked on a miss.
        QTest::newRow("a stranger") << "PCB-CPU" << 99 << -1 << 0;
        // PCB-HMI is linked to 101 as well, but it is not a CPU board, so no system is returned.
        QTest::newRow("not a CPU") << "PCB-HMI" << 10 << -1 << 0;
        // The quotes must be matched as part of the serial; if they were spliced into the
        // statement, the OR clause would match every row.
        QTest::newRow("hostile serial") << "x' OR '1'='1" << 10 << -1 << 0;
    }
    void lookupSystemForCpu()
    {
        QFETCH(QString, pcbSerial);
        QFETCH(int, iduser);
        QFETCH(int, idsystem);
        QFETCH(int, owner);
        const DatabaseHelper::SystemReference found = helper.lookupSystemForCpu(pcbSerial, iduser);
        QCOMPARE(found.idsystem, idsystem);
        // A miss returns idsystem -1 with an empty map, so the remaining checks apply only to
        // hits.
        if (idsystem < 0) {
            QVERIFY(found.system.isEmpty());
            return;
        }
        QCOMPARE(found.system.value("idsystem").toInt(), idsystem);
        QCOMPARE(found.system.value("iduser").toInt(), owner);
        QCOMPARE(found.system.value("name").toString(), idsystem == 101 ? QStringLiteral("New van") : "Others");
    }

    void systemModules()
    {
        // The result is keyed by PCB serial number, so QMap::keys comes back sorted.
        QMap<QString, DatabaseHelper::RecordedModule> modules = helper.getSystemModules(101);
        QCOMPARE(modules.keys(), QStringList({"PCB-CPU", "PCB-HMI"})); // PCB-OLD is not active
        const DatabaseHelper::RecordedModule cpu = modules.value("PCB-CPU");
        QCOMPARE(cpu.moduleSerialNumber, QStringLiteral("M-CPU"));
        QCOMPARE(cpu.pcbSerialNumber, QStringLiteral("PCB-CPU"));
        QCOMPARE(cpu.deviceType, quint32(Commons::DEVTYPE_CPU));
        QCOMPARE(cpu.leg, 1);
        QCOMPARE(cpu.cpuID, QStringLiteral("CPUID1"));
        QCOMPARE(modules.value("PCB-HMI").deviceType, quint32(Commons::DEVTYPE_HMI_MICROWHEEL));
        QCOMPARE(modules.value("PCB-HMI").leg, 2);
        // An unknown system gives an empty map, not an error.
        QVERIFY(helper.getSystemModules(555).isEmpty());

        // A client with two instructors gives every row twice: one entry each,
        // and the duplicate is logged.
        exec("insert into userassign (iduserassign, iduserassignedto, iduser) values (3, 21, 10)");
        // With client 10 now under instructors 20 and 21 the join yields each board twice; the map
        // keeps one entry per serial and warns once per duplicate, and the test fails if either
        // expected warning is not emitted.
        QTest::ignoreMessage(QtWarningMsg, "FIXME: duplicate pcb serial number PCB-CPU");
        QTest::ignoreMessage(QtWarningMsg, "FIXME: duplicate pcb serial number PCB-HMI");
        modules = helper.getSystemModules(101);
        QCOMPARE(modules.size(), 2);
    }

    void moduleCategory()
    {
        StandardTableModel* categories = db->getModel(DatabaseInstance::DbModuleCategory);
        // A filter left on the shared category model must not hide category 1 from
        // getModuleCategoryId.
        categories->filterByColumn("modulecategoryname", "HMI"); // left by some screen
        QCOMPARE(helper.getModuleCategoryId("805372160"), 1);       // idstate NULL: found all the same
        QCOMPARE(helper.getModuleCategoryId("12345"), 0);
        QCOMPARE(helper.getModuleCategoryId("805437697"), 2);
        QCOMPARE(helper.getModuleCategoryId("1' OR '1'='1"), 0);
        // The lookup leaves its own filter on the shared model with every single quote doubled, so
        // the whole quoted number is compared as one string literal.
        QCOMPARE(categories->filterText(), QStringLiteral("devtypenumber = '1'' OR ''1''=''1'"));
    }

    void deleteUserLocally()
    {
        exec("insert into configurationset (idconfigurationset, iduser, name) values ('s10', 10, 'mine'), ('s30', 30, "
             "'other')");
        exec("insert into parameter (idparameter, parametername) values (4, 'linearity')");
        exec("insert into parametersetting (idparametersetting, value, idparameter, idconfigurationset) values "
             "('s10-1-4', '1', 4, 's10'), ('s30-1-4', '2', 4, 's30')");
        exec("insert into branch (idbranch, name) values (1, 'b')");
        exec("insert into branchuser (idbranchuser, idbranch, iduser) values (1, 1, 10), (2, 1, 30)");
        exec("insert into log (tablename, entryid, description, date, idaction) values ('user', 10, 'x', 1, 1)");

        // Rows tied to user 10 as client go: the user, its own assignment, its system links, its
        // configuration set with that set's parameter settings, and its branch membership; the log
        // entry about it stays, as does everything of user 30.
        helper.deleteUserLocally(10);
        QCOMPARE(count("user", "iduser = 10"), 0);
        QCOMPARE(count("userassign", "iduser = 10"), 0);
        // Row (2, 10, 40) names user 10 only as instructor and must remain.
        QCOMPARE(count("userassign", "iduserassignedto = 10"), 1); // as instructor: left in place
        QCOMPARE(count("systemuser", "iduser = 10"), 0);
        QCOMPARE(count("systemuser"), 1);
        QCOMPARE(count("configurationset"), 1);
        QCOMPARE(count("parametersetting"), 1);
        // Only user 30's setting is left, which shows settings were removed through their set and
        // not all at once.
        QCOMPARE(scalar("select idparametersetting from parametersetting").toString(), QStringLiteral("s30-1-4"));
        QCOMPARE(count("branchuser"), 1);
        QCOMPARE(count("log", "entryid = 10"), 1);
        QCOMPARE(count("user"), 4);
    }
};

// The tests need no GUI application object, only the event loop and settings.
QTEST_GUILESS_MAIN(TestDatabaseHelper)
#include "tst_databasehelper.moc"
