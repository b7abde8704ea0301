// The dictionary catalogue: the program's own entries exist in the modules'
// dictionaries with the type given; values come out scaled with their units;
// a faulty document loses only its faulty entries.
#include "dictionarycatalogue.h"

#include "core/eds_reader.h"
#include "valuetext.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <set>
#include <tuple>

class TestDictionaryCatalogue : public QObject {
    Q_OBJECT

private slots:
    // Checks the shipped catalogue against every data sheet in the resources: each named entry
    // must match the index, sub-index and type name of some sheet entry.
    void everyEntryIsInAModulesDictionary()
    {
        // index, sub-index and type of every entry of the program's data sheets
        std::set<std::tuple<int, int, QString>> known;
        const QStringList sheets = QDir(QStringLiteral(":/eds")).entryList({QStringLiteral("*.eds")});
        // Without sheets the set stays empty and every entry would be reported as missing from a
        // data sheet, hiding the real cause.
        QVERIFY(!sheets.isEmpty());
        for (const QString& sheet : sheets) {
            QFile file(QStringLiteral(":/eds/") + sheet);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The type is stored through ValueText::typeName so the set holds the same string the
            // catalogue keeps in its type field.
            for (const kaco::EdsEntry& e : kaco::EdsReader::parse(file.readAll()))
                known.insert({e.index, e.subindex, ValueText::typeName(e.type)});
        }
        QFile document(QStringLiteral(":/dictionary/catalogue.json"));
        QVERIFY(document.open(QIODevice::ReadOnly));
        DictionaryCatalogue catalogue;
        QStringList errors;
        QVERIFY(catalogue.load(document.readAll(), errors));
        // load can succeed while dropping faulty entries, so the shipped document must also
        // produce no errors at all.
        QCOMPARE(errors, QStringList());
        // A fresh load of the document must give the same names as the shared instance.
        QCOMPARE(catalogue.names(), DictionaryCatalogue::instance().names());
        for (const QString& name : catalogue.names()) {
            const CatalogueEntry* e = catalogue.entry(name);
            // The failure message prints the index as four hex digits, for example 0x2008.
            QVERIFY2(known.count({e->index, e->subIndex, e->type}),
                     qPrintable(QStringLiteral("%1: 0x%2/%3 %4 is in no data sheet")
                                    .arg(name).arg(e->index, 4, 16, QLatin1Char('0')).arg(e->subIndex).arg(e->type)));
        }
    }

    void valuesComeWithTheirUnits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("raw");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Worked example: raw 12437 scales to 12.437 but the text is rounded to "12.4 V"; raw 850
        // gives 0.85 and "0.85 A".
        QTest::newRow("millivolts as volts") << "battery.voltage" << 12437.0 << 12.437 << "12.4 V";
        QTest::newRow("milliamperes") << "cpu.oemCurrent" << 850.0 << 0.85 << "0.85 A";
        QTest::newRow("tenths of a degree, below 0") << "actuator.temperature" << -52.0 << -5.2 << "-5.2 °C";
        QTest::newRow("a code has no unit") << "module.state" << 5.0 << 5.0 << "5";
        QTest::newRow("percent") << "battery.charge" << 87.0 << 87.0 << "87 %";
    }

    void valuesComeWithTheirUnits()
    {
        QFETCH(QString, name);
        QFETCH(double, raw);
        QFETCH(double, value);
        QFETCH(QString, text);
        const DictionaryCatalogue& catalogue = DictionaryCatalogue::instance();
        QVERIFY(qFuzzyCompare(catalogue.scaled(name, raw), value));
        QCOMPARE(catalogue.text(name, raw), text);
        // raw is the inverse of scaled, so each expected value maps back to its raw input.
        QCOMPARE(catalogue.raw(name, value), raw); // what a write sends back
    }

    // Tenths and hundredths come out as the number a user types, so a value
    // read compares equal to the same value typed or kept in a set.
    void decimalFactorsGiveTypedNumbers()
    {
        const DictionaryCatalogue& catalogue = DictionaryCatalogue::instance();
        // Exact comparisons: QCOMPARE would forgive the last bit.
        QVERIFY(catalogue.scaled("hmi.forceFeedback.maxAngle", 123) == 12.3);
        QVERIFY(catalogue.scaled("actuator.steer.torqueLimit", 1505) == 15.05);
        QVERIFY(catalogue.scaled("battery.voltage", 12437) == 12.437);
        // The reverse direction must be exact too: 15.05 must give back exactly 1505.
        QVERIFY(catalogue.raw("actuator.steer.torqueLimit", 15.05) == 1505.0);
    }

    void faultyEntriesAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("error");
        // Each row is the second entry of the document built in faultyEntriesAreLeftOut after a
        // valid "good" entry, so its error must name entry 2.
        QTest::newRow("no name") << QByteArray(R"({"index": "0x2000", "sub": 1})") << "no name";
        // Reusing "good" under another sub-index is still rejected: names must be unique even when
        // the addresses differ.
        QTest::newRow("used twice") << QByteArray(R"({"name": "good", "index": "0x2000", "sub": 2})")
                                    << "the name is used before";
        // 0x10000 is one past the 16-bit index range, and sub 256 one past the 8-bit sub-index
        // range; an index may be a hex string or a plain number such as 8192.
        QTest::newRow("index out of range") << QByteArray(R"({"name": "b", "index": "0x10000", "sub": 1})")
                                            << "out of range";
        QTest::newRow("sub-index out of range") << QByteArray(R"({"name": "b", "index": 8192, "sub": 256})")
                                                << "out of range";
        // A string that does not parse as hex is reported as out of range, with no error of its
        // own.
        QTest::newRow("index not a number") << QByteArray(R"({"name": "b", "index": "0xZZ", "sub": 1})")
                                            << "out of range";
        QTest::newRow("unknown access") << QByteArray(R"({"name": "b", "index": 8192, "sub": 1, "access": "rx"})")
                                        << "access";
        QTest::newRow("factor 0") << QByteArray(R"({"name": "b", "index": 8192, "sub": 1, "factor": 0})")
                                  << "factor 0";
    }

    void faultyEntriesAreLeftOut()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, error);
        DictionaryCatalogue catalogue;
        QStringList errors;
        // The good entry, its trailing comma and the row's entry are joined into one entries
        // array.
        QVERIFY(catalogue.load(R"({"entries": [{"name": "good", "index": "0x2000", "sub": 1, "factor": 0.5,
                                     "unit": "V", "decimals": 1, "access": "rw"}, )" + entry + "]}",
                               errors));
        QCOMPARE(catalogue.names(), QStringList{"good"});
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("entry 2") && errors.first().contains(error), qPrintable(errors.first()));
        const CatalogueEntry* good = catalogue.entry("good");
        QCOMPARE(good->index, quint16(0x2000));
        QCOMPARE(good->access, CatalogueEntry::Access::readWrite);
        // Worked example: factor 0.5 turns raw 25 into 12.5, shown with one decimal and the unit
        // V, so the faulty neighbour left the good entry intact.
        QCOMPARE(good->text(25), QStringLiteral("12.5 V"));
    }

    void noCatalogue_data()
    {
        QTest::addColumn<QByteArray>("document");
        // Truncated JSON, a missing entries key and a top-level array each make load fail with
        // exactly one error and no names.
        QTest::newRow("not JSON") << QByteArray("{\"entries\": [");
        QTest::newRow("no entries") << QByteArray("{\"items\": []}");
        QTest::newRow("an array") << QByteArray("[]");
    }

    void noCatalogue()
    {
        QFETCH(QByteArray, document);
        DictionaryCatalogue catalogue;
        QStringList errors;
        QVERIFY(!catalogue.load(document, errors));
        QCOMPARE(errors.size(), 1);
        QVERIFY(catalogue.names().isEmpty());
    }

    // An unknown name gives no address (the page then reads nothing) and is logged.
    void unknownName()
    {
        // The warning must be emitted with exactly this text, or the test fails for a missing
        // expected message.
        QTest::ignoreMessage(QtWarningMsg, "dictionary catalogue: no entry battery.voltag");
        QVERIFY(DictionaryCatalogue::instance().address("battery.voltag").isEmpty());
        // A known name gives an address map whose "sub" value is the entry's sub-index.
        QCOMPARE(DictionaryCatalogue::instance().address("battery.voltage").value("sub").toInt(), 1);
    }

    // A page tells its entry among reported values by the name; an unknown name matches nothing.
    void isAt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("sub");
        QTest::addColumn<bool>("match");
        QTest::newRow("its address") << "module.logLevel" << 0x2008 << 4 << true;
        QTest::newRow("another sub-index") << "module.logLevel" << 0x2008 << 5 << false;
        QTest::newRow("another index") << "module.logLevel" << 0x2009 << 4 << false;
        QTest::newRow("unknown name") << "module.logLevl" << 0 << 0 << false;
    }

    void isAt()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, sub);
        QFETCH(bool, match);
        // The warning is expected only for names the catalogue lacks, since isAt logs it just as
        // address does.
        if (!DictionaryCatalogue::instance().entry(name))
            QTest::ignoreMessage(QtWarningMsg, qPrintable("dictionary catalogue: no entry " + name));
        QCOMPARE(DictionaryCatalogue::instance().isAt(name, index, sub), match);
    }
};

QTEST_GUILESS_MAIN(TestDictionaryCatalogue)
#include "tst_dictionarycatalogue.moc"
