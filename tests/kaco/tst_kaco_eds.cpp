// Reading electronic data sheets: a file shaped like the ones modules ship,
// then odd and hostile files.

#include "kaco_test_support.h"

#include "core/canopen_error.h"
#include "core/core.h"
#include "core/device.h"
#include "core/eds_reader.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using kaco::AccessType;
using kaco::Type;

namespace {

// One expected dictionary entry: its normalized name, its address, its type and its access type.
struct Expected {
    const char* name;
    int index;
    int subindex;
    Type type;
    AccessType access;
};

// Renders each entry as "name index/sub-index type access", with the index as four lower-case hex
// digits and the type and access as their enum numbers; sorting makes the text independent of the
// order in which the device lists names. Example: device_type at 0x1000 sub 0, uint32 and
// read-only, gives "device_type 1000/0 2 0" in the rows below.
QString describe(const kaco::Device& device)
{
    QStringList lines;
    for (const QString& name : device.get_entry_names()) {
        const auto address = device.get_address(name.toStdString());
        lines << QStringLiteral("%1 %2/%3 %4 %5")
                     .arg(name)
                     .arg(address.first, 4, 16, QLatin1Char('0'))
                     .arg(address.second)
                     .arg(int(device.get_entry_type(name.toStdString())))
                     .arg(int(device.get_entry_access_type(name.toStdString())));
    }
    lines.sort();
    return lines.join('\n');
}

} // namespace

class TestEds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void realWorldShapedFile();
    void rereadingReplacesDictionary();
    void oddButValidFiles_data();
    void oddButValidFiles();
    void hostileFiles_data();
    void hostileFiles();
    void thousandsOfObjects();
    void missingFile();

private:
    // One directory for the whole test case, and every file from write() is placed in it.
    QTemporaryDir dir;
    QString write(const QByteArray& content);
};

void TestEds::initTestCase()
{
    // Every test writes into dir, so nothing can run if it could not be created.
    QVERIFY(dir.isValid());
}

QString TestEds::write(const QByteArray& content)
{
    // The static counter gives each call a new name (file1.eds, file2.eds, ...), so no data row
    // overwrites an earlier file.
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("file%1.eds").arg(++n));
    QFile file(path);
    // qFatal ends the run, because no test can go on without its file.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    // The QFile closes when it goes out of scope on return, so the content is written out before
    // the path is used.
    return path;
}

void TestEds::realWorldShapedFile()
{
    kaco::Core core;
    kaco::Device device(core, 3);
    // KACO_TEST_DATA supplies the directory of the shipped data file.
    QVERIFY(device.read_eds(KACO_TEST_DATA "/drive_module.eds"));

    const Expected expected[] = {
        {"device_type", 0x1000, 0, Type::uint32, AccessType::read_only},
        {"error_register", 0x1001, 0, Type::uint8, AccessType::read_only},
        // SubNumber 0x03: sub-indices 0 to 2 only
        {"identity_object/number_of_entries", 0x1018, 0, Type::uint8, AccessType::read_only},
        {"identity_object/vendor_id", 0x1018, 1, Type::uint32, AccessType::read_only},
        {"identity_object/product_code", 0x1018, 2, Type::uint32, AccessType::read_only},
        {"module_serial", 0x2000, 0, Type::string, AccessType::read_only},
        {"write_only_command", 0x2001, 0, Type::uint8, AccessType::write_only},
        {"status_bits", 0x2002, 0, Type::boolean, AccessType::read_only}, // "RW" is no access type
        {"producer_heartbeat_time", 0x1017, 0, Type::uint16, AccessType::read_write},
        // SubNumber 11 in decimal; sub-index 10 in the section 1A00subA
        {"tpdo_mapping_parameter/number_of_mapped_objects", 0x1A00, 0, Type::uint8, AccessType::read_write},
        {"tpdo_mapping_parameter/mapped_object_1", 0x1A00, 1, Type::uint32, AccessType::read_write},
        {"tpdo_mapping_parameter/mapped_object_10", 0x1A00, 10, Type::uint32, AccessType::read_write},
        {"program_data/program_number_1", 0x1F50, 1, Type::invalid, AccessType::read_write}, // LARGEDATA
        {"controlword", 0x6040, 0, Type::uint16, AccessType::read_write},
        // names given as lists lose their commas; sub-index 5 is above the count
        {"speedlimits/maximumforward", 0x2100, 1, Type::int32, AccessType::read_write},
        {"speedlimits/maximum_reverse", 0x2100, 2, Type::real32, AccessType::constant},
    };
    // Equal counts show that the file gives no entry beyond those listed.
    QCOMPARE(device.get_entry_names().size(), int(std::size(expected)));
    for (const Expected& e : expected) {
        QVERIFY2(device.has_entry(e.name), e.name);
        QCOMPARE(device.get_address(e.name), std::make_pair(uint16_t(e.index), uint8_t(e.subindex)));
        QCOMPARE(device.get_entry_type(e.name), e.type);
        QCOMPARE(device.get_entry_access_type(e.name), e.access);
    }
    QVERIFY(!device.has_entry(0x2100, 5));
    QVERIFY(!device.has_entry(0x1018, 3));
    // Look-ups ignore case and treat blanks, "-" and "_" alike.
    QVERIFY(device.has_entry("Identity Object/Vendor-ID"));
    // No values are read from the file.
    QVERIFY_EXCEPTION_THROWN(device.get_entry("device_type", kaco::ReadAccessMethod::cache), kaco::canopen_error);
}

void TestEds::rereadingReplacesDictionary()
{
    kaco::Core core;
    kaco::Device device(core, 3);
    device.add_entry(0x5000, 0, "custom", Type::uint8, AccessType::read_write);
    device.add_constant("kept", kaco::Value(uint8_t(1)));
    // The file lists only 0x1001, a uint8 read-only variable named "E".
    device.read_eds(write("[MandatoryObjects]\n1=0x1001\n[1001]\nParameterName=E\nDataType=5\nAccessType=ro\n").toStdString());
    // The custom entry is gone because reading a file replaces the whole dictionary, and "E" is
    // stored as "e".
    QCOMPARE(device.get_entry_names(), QStringList({"e"}));
    // Constants survive the new read.
    QCOMPARE(uint8_t(device.get_constant("kept")), uint8_t(1));
}

void TestEds::oddButValidFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("entries");
    // Used by several rows: DataType 0x0007 gives uint32 (2 in describe) and ro gives 0.
    const QByteArray variable1000 = "[1000]\nParameterName=Device Type\nDataType=0x0007\nAccessType=ro\n";
    // 0x1000 is listed three times, with and without 0x, yet it gives one entry.
    QTest::newRow("object in two lists loaded once")
        << "[MandatoryObjects]\n1=0x1000\n[OptionalObjects]\n1=1000\n2=0x1000\n" + variable1000
        << "device_type 1000/0 2 0";
    QTest::newRow("keys without 0x, lower-case section names")
        << QByteArray("[mandatoryobjects]\n1=1a00\n[1a00]\nParameterName=Map\nSubNumber=1\n[1A00SUB0]\n"
                      "ParameterName=Count\nDataType=5\nAccessType=rw\n")
        << "map/count 1a00/0 0 2";
    // 0x2000 comes first in the lists, so its "Same" is kept and the later 0x1000 with the same
    // name is dropped, although its index is lower.
    QTest::newRow("first of equal names wins, in list order")
        << QByteArray("[MandatoryObjects]\n1=0x2000\n[OptionalObjects]\n1=0x1000\n"
                      "[2000]\nParameterName=Same\nDataType=5\nAccessType=ro\n"
                      "[1000]\nParameterName=Same\nDataType=7\nAccessType=ro\n")
        << "same 2000/0 0 0";
    // 0x1002 has no section and 0x1001 has no DataType, and neither stops the valid 0x1000 from
    // loading.
    QTest::newRow("missing object section and missing keys are skipped")
        << "[MandatoryObjects]\n1=0x1000\n2=0x1001\n3=0x1002\n" + variable1000
               + "[1001]\nParameterName=No type\nAccessType=ro\n"
        << "device_type 1000/0 2 0";
    // SubNumber 3 promises sub-indices 0 to 2, but only sub 2 has a section, so only that one is
    // loaded.
    QTest::newRow("missing sub-entry sections are skipped")
        << QByteArray("[OptionalObjects]\n1=0x1600\n[1600]\nParameterName=R\nSubNumber=3\n"
                      "[1600sub2]\nParameterName=Two\nDataType=7\nAccessType=rw\n")
        << "r/two 1600/2 2 2";
    // Without a ParameterName the record's part of the name is the fixed text shown in the
    // expected line.
    QTest::newRow("record without name")
        << QByteArray("[OptionalObjects]\n1=0x1600\n[1600]\nSubNumber=1\n"
                      "[1600sub0]\nParameterName=N\nDataType=5\nAccessType=rw\n")
        << "paramternamenotparseable/n 1600/0 0 2";
    // Blanks around headers, keys and values and text after ";" are ignored; the quotes are
    // removed and the comma inside them is kept.
    QTest::newRow("comments, quotes and blanks")
        << QByteArray("; header comment\n  [ MandatoryObjects ]  \n 1 = 0x1001 ; the register\n"
                      "[1001]\nParameterName=\"Error, register\"\nDataType= 0x0005 \nAccessType=ro\n")
        << "error,_register 1001/0 0 0";
    QTest::newRow("variable name with a comma is kept whole")
        << QByteArray("[MandatoryObjects]\n1=0x1001\n[1001]\nParameterName=Error, register\nDataType=5\nAccessType=ro\n")
        << "error,_register 1001/0 0 0";
    // DataType 0x0010 is loaded with type number 13, the invalid type, instead of being skipped.
    QTest::newRow("unsupported data type gives an invalid entry")
        << QByteArray("[MandatoryObjects]\n1=0x2000\n[2000]\nParameterName=Odd\nDataType=0x0010\nAccessType=ro\n")
        << "odd 2000/0 13 0";
    // Neither the SupportedObjects count nor "banana" nor 0x123456, which does not fit a 16-bit
    // index, becomes an object.
    QTest::newRow("SupportedObjects and non-numbers are not objects")
        << QByteArray("[MandatoryObjects]\nSupportedObjects=0x1000\n1=banana\n2=0x123456\n") << QString();
    // Sections not named in any object list are never loaded.
    QTest::newRow("no object lists") << QByteArray("[1000]\nParameterName=X\nDataType=7\nAccessType=ro\n") << QString();
}

void TestEds::oddButValidFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, entries);
    kaco::Core core;
    kaco::Device device(core, 3);
    QVERIFY(device.read_eds(write(content).toStdString()));
    QCOMPARE(describe(device), entries);
}

void TestEds::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("maxEntries");
    QTest::newRow("empty") << QByteArray() << 0;
    // 64 KiB of bytes from a fixed seed, so every run sees the same garbage.
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& c : garbage)
        c = char(random.bounded(256));
    QTest::newRow("binary garbage") << garbage << 0;
    QTest::newRow("garbage after a valid list") << "[MandatoryObjects]\n1=0x1000\n[1000]\n" + garbage << 0;
    // SubNumber 0xFFFFFFFF, followed by 300 sub-sections named in lower-case hex, 1600sub0 to
    // 1600sub12b; the hex count is accepted and gives 255 entries, while the decimal, negative and
    // trailing-garbage variants below load none.
    QByteArray huge("[OptionalObjects]\n1=0x1600\n[1600]\nParameterName=R\nSubNumber=0xFFFFFFFF\n");
    for (int s = 0; s < 300; ++s)
        huge += QStringLiteral("[1600sub%1]\nParameterName=S%2\nDataType=5\nAccessType=rw\n").arg(s, 0, 16).arg(s).toUtf8();
    QTest::newRow("enormous SubNumber in hex") << huge << 255;
    QTest::newRow("enormous SubNumber in decimal")
        << QByteArray(huge).replace("0xFFFFFFFF", "99999999999999999999999") << 0;
    QTest::newRow("negative SubNumber") << QByteArray(huge).replace("0xFFFFFFFF", "-1") << 0;
    QTest::newRow("SubNumber with trailing garbage") << QByteArray(huge).replace("0xFFFFFFFF", "3zz") << 0;
    const QByteArray object1000("[1000]\nParameterName=Device type\nDataType=0x0007\nAccessType=ro\n");
    // An index counts only if the whole value is a number: trailing text, a sign or a negative
    // value each leave the dictionary empty.
    QTest::newRow("object index with trailing garbage") << "[OptionalObjects]\n1=0x1000zz\n" + object1000 << 0;
    QTest::newRow("negative object index") << "[OptionalObjects]\n1=-1\n2=-0x1000\n" + object1000 << 0;
    QTest::newRow("signed object index") << "[OptionalObjects]\n1=+1000\n" + object1000 << 0;
    // The list header is never closed and no [1000] section exists, so nothing may load from the
    // stray lines.
    QTest::newRow("unterminated header and lone values")
        << QByteArray("[MandatoryObjects\n1=0x1000\n=\n==\n[\n]\n[]\nx\n") << 0;
    // A single value of 1 MiB of digits, far beyond any index.
    QTest::newRow("very long line") << "[MandatoryObjects]\n1=" + QByteArray(1 << 20, '1') + "\n" << 0;
    // The explicit length keeps an embedded NUL that a plain C string would stop at: 19 bytes of
    // header line, 6 of "1=0x10" and one NUL make 26, so the data ends on that NUL with no
    // newline.
    QTest::newRow("NUL bytes") << QByteArray("[MandatoryObjects]\n1=0x10\0\0\n", 26) << 0;
}

void TestEds::hostileFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, maxEntries);
    kaco::Core core;
    kaco::Device device(core, 3);
    kacotest::LogCapture log; // keeps the expected warnings out of the test output
    kacotest::StreamCapture err(std::cerr);
    // read_eds returns true for every hostile file; only the number of entries differs.
    QVERIFY(device.read_eds(write(content).toStdString()));
    // maxEntries is compared exactly, not as a limit.
    QCOMPARE(device.get_entry_names().size(), maxEntries);
}

void TestEds::thousandsOfObjects()
{
    QByteArray content("[ManufacturerObjects]\n");
    QByteArray objects;
    for (int i = 0; i < 5000; ++i) {
        // Indexes run from 0x2000 to 0x3387 and are written in upper-case hex without 0x in the
        // section headers.
        const QByteArray index = QByteArray::number(0x2000 + i, 16).toUpper();
        // List keys count from 1 and give the same index with 0x.
        content += QByteArray::number(i + 1) + "=0x" + index + "\n";
        objects += "[" + index + "]\nParameterName=Object " + QByteArray::number(i)
                   + "\nObjectType=0x7\nDataType=0x0006\nAccessType=rw\nDefaultValue=0\n";
    }
    kaco::Core core;
    kaco::Device device(core, 3);
    QVERIFY(device.read_eds(write(content + objects).toStdString()));
    QCOMPARE(device.get_entry_names().size(), 5000);
    // "Object 4999" is stored as object_4999, and it sits at 0x2000 + 4999 = 0x3387.
    QCOMPARE(device.get_address("object 4999"), std::make_pair(uint16_t(0x2000 + 4999), uint8_t(0)));
}

void TestEds::missingFile()
{
    kaco::Core core;
    kaco::Device device(core, 3);
    device.add_entry(0x5000, 0, "custom", Type::uint8, AccessType::read_write);
    kacotest::LogCapture log;
    // A file that cannot be read gives false.
    QVERIFY(!device.read_eds(dir.filePath("absent.eds").toStdString()));
    // The custom entry added earlier is gone even though the read failed.
    QCOMPARE(device.get_entry_names().size(), 0);
    QVERIFY(log.contains("cannot read"));
}

QTEST_GUILESS_MAIN(TestEds)
#include "tst_kaco_eds.moc"
