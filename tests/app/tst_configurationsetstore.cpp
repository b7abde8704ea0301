// Configuration sets created, copied, deleted and their curve stored: each
// action whole or not at all, on a real database file, with the database
// refusing a write (a trigger) where a row is written.
#include "configurationsetstore.h"
#include "standardtablemodel.h"
#include "testdatabase.h"

#include <QSignalSpy>
#include <QSqlDatabase>

using namespace TestDatabase;

namespace {

constexpr int user = 7;
const QString source = QStringLiteral("{source}");
const QString sourceCurve = QStringLiteral("{source-curve}");
const QString linear = QStringLiteral("0,10,20,30,40,50,60,70,80,90,100");
const QString steep = QStringLiteral("0,16,31,45,57,68,78,87,94,98,100");
const QString flat = QStringLiteral("0,4,9,15,23,32,42,53,66,82,100");

// The user's set "Source" with its curve, a setting keyed by the set's id as
// the wizard keys them, and a setting deleted before.
void addSource()
{
    exec("INSERT INTO configurationset (idconfigurationset, iduser, idcar, name, lastmodified, idstate) "
         "VALUES (?, ?, 1, 'Source', 5, 1)",
         {source, user});
    exec("INSERT INTO parametersetting (idparametersetting, value, idparameter, idmodulecategory, idconfigurationset, "
         "lastmodified, idstate) VALUES (?, ?, 4, 13, ?, 5, 1), (?, '250', 12, 19, ?, 5, 1), "
         "('{gone}', '1', 13, 19, ?, 5, 100)",
         {sourceCurve, steep, source, source + "-19-12", source, source});
}

// The user's active sets: "name:active settings", by name.
QString sets()
{
    QSqlQuery q = exec("SELECT name, (SELECT count(*) FROM parametersetting p WHERE p.idconfigurationset = "
                       "c.idconfigurationset AND p.idstate = 1) FROM configurationset c WHERE iduser = ? AND idstate = 1 "
                       "ORDER BY name",
                       {user});
    QStringList list;
    while (q.next())
        list << q.value(0).toString() + ":" + q.value(1).toString();
    return list.join(' ');
}

// Everything an action may write, to show a refused one left no trace.
QString dump()
{
    QStringList rows;
    for (const char* statement : {"SELECT * FROM configurationset ORDER BY idconfigurationset",
                                  "SELECT * FROM parametersetting ORDER BY idparametersetting",
                                  "SELECT count(*) FROM log"}) {
        QSqlQuery q = exec(statement);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join('|');
        }
    }
    return rows.join('\n');
}

} // namespace

class TestConfigurationSetStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<DatabaseInstance> db;
    std::unique_ptr<ConfigurationSetStore> store;

    // Runs one of the actions as the pages call them; true when it reported success.
    bool act(const QString& action, const QString& name, const QString& curve, const QString& target)
    {
        if (action == "create")
            return !store->create(user, name, curve).isEmpty();
        if (action == "duplicate")
            return !store->duplicate(user, name, target, curve).isEmpty();
        if (action == "remove")
            return store->remove(target);
        if (action == "saveCurve")
            return store->saveCurve(source, target, curve);
        qFatal("unknown action");
        return false;
    }

private slots:
    void initTestCase() { initSettings(); }

    void init()
    {
        store.reset();
        db = fresh();
        QVERIFY(db->isDatabaseUsable());
        store = std::make_unique<ConfigurationSetStore>();
        store->setDatabase(db.get());
        addSource();
    }

    void cleanup()
    {
        store.reset();
        db.reset();
    }

    void actions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("curve");
        QTest::addColumn<QString>("target");  // the set, or for saveCurve the curve row
        QTest::addColumn<QString>("refusal"); // a trigger that makes the database refuse a write
        QTest::addColumn<QString>("result");  // the user's sets afterwards; "-": refused, nothing changed

        const QString noSettings = "CREATE TRIGGER refuse BEFORE INSERT ON parametersetting "
                                   "BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        QTest::newRow("create with a curve") << "create" << " Alpha " << linear << "" << "" << "Alpha:1 Source:2";
        QTest::newRow("create without a curve") << "create" << "Alpha" << "" << "" << "" << "Alpha:0 Source:2";
        QTest::newRow("create: the curve row refused") << "create" << "Alpha" << linear << "" << noSettings << "-";
        QTest::newRow("create: a blank name") << "create" << "  " << linear << "" << "" << "-";
        QTest::newRow("create: a curve of ten points") << "create" << "Alpha" << "0,10,20,30,40,50,60,70,80,100" << ""
                                                       << "" << "-";
        QTest::newRow("duplicate") << "duplicate" << "Copy" << flat << source << "" << "Copy:2 Source:2";
        QTest::newRow("duplicate: the second row refused")
            << "duplicate" << "Copy" << flat << source
            << "CREATE TRIGGER refuse BEFORE INSERT ON parametersetting WHEN NEW.idparameter = 12 "
               "BEGIN SELECT RAISE(ABORT, 'disk full'); END"
            << "-";
        QTest::newRow("duplicate: a set that is gone") << "duplicate" << "Copy" << flat << "{nowhere}" << "" << "-";
        QTest::newRow("remove") << "remove" << "" << "" << source << "" << "";
        QTest::newRow("remove: the set row refused")
            << "remove" << "" << "" << source
            << "CREATE TRIGGER refuse BEFORE UPDATE ON configurationset BEGIN SELECT RAISE(ABORT, 'locked'); END" << "-";
        QTest::newRow("remove: a set that is gone") << "remove" << "" << "" << "{nowhere}" << "" << "-";
        QTest::newRow("save a curve") << "saveCurve" << "" << linear << sourceCurve << "" << "Source:2";
        QTest::newRow("save a curve: no such row") << "saveCurve" << "" << linear << "{other}" << "" << "-";
        QTest::newRow("save a curve: the row refused")
            << "saveCurve" << "" << linear << sourceCurve
            << "CREATE TRIGGER refuse BEFORE UPDATE ON parametersetting BEGIN SELECT RAISE(ABORT, 'locked'); END" << "-";
        QTest::newRow("save a curve of letters") << "saveCurve" << "" << "a,b,c,d,e,f,g,h,i,j,k" << sourceCurve << ""
                                                 << "-";
    }

    void actions()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QString, curve);
        QFETCH(QString, target);
        QFETCH(QString, refusal);
        QFETCH(QString, result);
        if (!refusal.isEmpty())
            exec(refusal);
        const QString before = dump();
        const bool expectSuccess = result != "-";
        QSignalSpy changed(db.get(), &DatabaseInstance::userSetsChanged);
        QSignalSpy failed(store.get(), &ConfigurationSetStore::failed);

        const bool ok = act(action, name, curve, target);

        QCOMPARE(ok, expectSuccess);
        if (!ok) {
            QCOMPARE(dump(), before);
            QCOMPARE(failed.count(), 1);
            QVERIFY(!store->error().isEmpty());
            QVERIFY2(refusal.isEmpty() || store->error().contains(refusal.contains("disk") ? "disk full" : "locked"),
                     qPrintable(store->error()));
            QCOMPARE(changed.count(), 0);
            return;
        }
        QCOMPARE(sets(), result);
        QVERIFY(store->error().isEmpty());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), user);
        // Every row written is stamped, so the upward synchronisation takes it.
        QCOMPARE(count("configurationset", "lastmodified IS NULL OR lastmodified <= 0"), 0);
        QCOMPARE(count("parametersetting", "lastmodified IS NULL OR lastmodified <= 0"), 0);
        if (action == "remove") {
            QCOMPARE(count("configurationset", "idstate = ?", {StandardTableModel::markedDeletedState}), 1);
            QCOMPARE(count("parametersetting", "idconfigurationset = ? AND idstate <> ?",
                           {source, StandardTableModel::markedDeletedState}),
                     0);
        }
        if (action == "saveCurve")
            QCOMPARE(scalar("SELECT value FROM parametersetting WHERE idparametersetting = ?", {sourceCurve}).toString(),
                     curve);
    }

    // A copy has rows of its own: new ids, keys made of the set's id made of
    // the new one, the curve as given (or as the source holds it), nothing deleted.
    void duplicateCopiesTheRows_data()
    {
        QTest::addColumn<QString>("curve");
        QTest::addColumn<QString>("copiedCurve");
        QTest::newRow("the curve shown") << flat << flat;
        QTest::newRow("the source's curve") << "" << steep;
    }

    void duplicateCopiesTheRows()
    {
        QFETCH(QString, curve);
        QFETCH(QString, copiedCurve);
        const QString copy = store->duplicate(user, "Copy", source, curve);
        QVERIFY(!copy.isEmpty());
        QVERIFY(copy != source);
        QCOMPARE(scalar("SELECT count(*) FROM parametersetting WHERE idconfigurationset = ?", {copy}).toInt(), 2);
        const QString curveRow =
            scalar("SELECT idparametersetting FROM parametersetting WHERE idconfigurationset = ? AND idparameter = 4", {copy})
                .toString();
        QVERIFY(!curveRow.isEmpty() && curveRow != sourceCurve);
        QCOMPARE(scalar("SELECT value FROM parametersetting WHERE idparametersetting = ?", {curveRow}).toString(),
                 copiedCurve);
        QCOMPARE(scalar("SELECT value FROM parametersetting WHERE idparametersetting = ?", {copy + "-19-12"}).toString(),
                 QStringLiteral("250"));
        // The source is as it was.
        QCOMPARE(scalar("SELECT value FROM parametersetting WHERE idparametersetting = ?", {sourceCurve}).toString(), steep);
    }

    // The program may store rows in a transaction of its own while the user
    // acts: a refused action is undone alone, a good one is kept with the rest.
    void insideAnOuterTransaction()
    {
        QSqlDatabase connection = QSqlDatabase::database();
        QVERIFY(connection.transaction());
        exec("INSERT INTO configurationset (idconfigurationset, iduser, idcar, name, idstate) VALUES ('{outer}', ?, 1, "
             "'Outer', 1)",
             {user});
        exec("CREATE TRIGGER refuse BEFORE INSERT ON parametersetting WHEN NEW.value = '" + flat
             + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY(store->create(user, "Refused", flat).isEmpty());
        QVERIFY(!store->create(user, "Kept", linear).isEmpty());
        QVERIFY(connection.commit());
        QCOMPARE(sets(), QStringLiteral("Kept:1 Outer:0 Source:2"));
    }
};

QTEST_MAIN(TestConfigurationSetStore)
#include "tst_configurationsetstore.moc"
