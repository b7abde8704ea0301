// Values, entries and the type/text tables of the stack.

#include "kaco_test_support.h"

#include "core/canopen_error.h"
#include "core/dictionary_error.h"
#include "core/entry.h"
#include "core/sdo_error.h"
#include "core/sdo_response.h"
#include "core/utils.h"
#include "core/value.h"

#include <QtTest>

#include <cmath>
#include <limits>

using kaco::Type;
using kaco::Value;

// Lets a Value travel in a QTest data column and come back out through QFETCH.
Q_DECLARE_METATYPE(kaco::Value)
Q_DECLARE_METATYPE(kaco::Type)

class TestValues : public QObject {
    Q_OBJECT

private slots:
    void bytesRoundTrip_data();
    void bytesRoundTrip();
    void wrongByteCount();
    void conversionsAcceptOnlyTheirOwnType_data();
    void conversionsAcceptOnlyTheirOwnType();
    void comparison();
    void streamOutput_data();
    void streamOutput();
    void entryNotifiesOnlyOnChange();
    void entryRejectsWrongType();
    void escapeAndParsers();
    void accessTypeTexts();
    void dataTypeTables();
    void errorTexts();
    void responseErrorTexts();
};

void TestValues::bytesRoundTrip_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QByteArray>("bytes");
    // Values are stored little-endian: 0x1234 becomes 34 12.
    QTest::newRow("uint16 0x1234") << Value(uint16_t(0x1234)) << QByteArray("\x34\x12", 2);
    // 2147483649 is 0x80000001, hence 01 00 00 80.
    QTest::newRow("uint32 from 01 00 00 80") << Value(uint32_t(2147483649u)) << QByteArray("\x01\x00\x00\x80", 4);
    QTest::newRow("int8 -2") << Value(int8_t(-2)) << QByteArray("\xFE", 1);
    QTest::newRow("int16 -2") << Value(int16_t(-2)) << QByteArray("\xFE\xFF", 2);
    QTest::newRow("int32 min") << Value(std::numeric_limits<int32_t>::min()) << QByteArray("\x00\x00\x00\x80", 4);
    QTest::newRow("int64 -1") << Value(int64_t(-1)) << QByteArray(8, '\xFF');
    QTest::newRow("uint64") << Value(uint64_t(0x0102030405060708ull)) << QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8);
    // 1.5 as an IEEE 754 single is 0x3FC00000, sent low byte first.
    QTest::newRow("real32 1.5") << Value(1.5f) << QByteArray("\x00\x00\xC0\x3F", 4);
    // -2.0 as an IEEE 754 double is 0xC000000000000000, so only the last byte is nonzero.
    QTest::newRow("real64 -2") << Value(-2.0) << QByteArray("\x00\x00\x00\x00\x00\x00\x00\xC0", 8);
    QTest::newRow("boolean") << Value(true) << QByteArray("\x01", 1);
    // QByteArray("abc") holds three bytes, so the string's bytes carry no terminating zero.
    QTest::newRow("string abc") << Value("abc") << QByteArray("abc");
    QTest::newRow("octet string") << Value(std::vector<uint8_t>{0, 255, 7}) << QByteArray("\x00\xFF\x07", 3);
}

void TestValues::bytesRoundTrip()
{
    QFETCH(Value, value);
    QFETCH(QByteArray, bytes);
    // Converted to std::vector so the comparison with get_bytes() matches both type and content.
    const std::vector<uint8_t> raw(bytes.begin(), bytes.end());
    QCOMPARE(value.get_bytes(), raw);
    // Rebuilding from the type and the raw bytes must give an equal Value, so each row checks
    // encoding and decoding together.
    const Value rebuilt(value.type, raw);
    QCOMPARE(rebuilt.type, value.type);
    QVERIFY(rebuilt == value);
}

void TestValues::wrongByteCount()
{
    try {
        // The constructor checks the byte count against the type's size: 3 bytes against 2 for
        // uint16 throws, with both numbers in the message.
        Value(Type::uint16, {1, 2, 3});
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()),
                 QString("[Value constructor] Wrong byte vector size: data.size()=3 type_size=2 type=uint16"));
    }
    // An invalid type throws even with an empty vector.
    QVERIFY_EXCEPTION_THROWN(Value(Type::invalid, {}), kaco::canopen_error);
    try {
        Value().get_bytes();
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), QString("[Value::get_bytes] Can't get bytes of invalid type."));
    }
    // A boolean byte of 0x02, not only 0x01, reads as true.
    QCOMPARE(bool(Value(Type::boolean, {0x02})), true);
}

void TestValues::conversionsAcceptOnlyTheirOwnType_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("message");
    // Conversions need the exact type, so even a widening from uint8 to uint16 is refused. An
    // invalid Value is named "unknown type".
    QTest::newRow("uint8 to uint16") << Value(uint8_t(1))
                                     << "[Value cast operator] Illegal conversion from uint8 to uint16.";
    QTest::newRow("int32 to uint16") << Value(int32_t(1))
                                     << "[Value cast operator] Illegal conversion from int32 to uint16.";
    QTest::newRow("invalid to uint16") << Value()
                                       << "[Value cast operator] Illegal conversion from unknown type to uint16.";
}

void TestValues::conversionsAcceptOnlyTheirOwnType()
{
    QFETCH(Value, value);
    QFETCH(QString, message);
    try {
        // The implicit conversion to uint16_t goes through Value's cast operator, which checks the
        // type.
        const uint16_t converted = value;
        Q_UNUSED(converted);
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), message);
    }
    try {
        // The same check applies to a string target.
        const std::string text = Value(uint8_t(1));
        Q_UNUSED(text);
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), QString("[Value cast operator] Illegal conversion from uint8 to string."));
    }
}

void TestValues::comparison()
{
    QVERIFY(Value(uint8_t(3)) == Value(uint8_t(3)));
    QVERIFY(Value(uint8_t(3)) != Value(uint8_t(4)));
    // Values of different types make == throw rather than return false.
    QVERIFY_EXCEPTION_THROWN((void)(Value(uint8_t(3)) == Value(uint16_t(3))), kaco::canopen_error);
    // NaN is unequal to itself, so == compares the floating values themselves and not their bytes.
    QVERIFY(Value(std::nan("")) != Value(std::nan("")));
    QVERIFY(Value("ab") != Value("abc"));
    QVERIFY(Value(std::vector<uint8_t>{1, 2}) == Value(std::vector<uint8_t>{1, 2}));
    // Booleans compare by their flags.
    QVERIFY(Value(true) != Value(false));
    QVERIFY(Value(false) == Value(false));
    // Two invalid Values cannot be compared either.
    try {
        (void)(Value() == Value());
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), QString("[Value::operator==] Comparing invalid type."));
    }
}

void TestValues::streamOutput_data()
{
    QTest::addColumn<Value>("value");
    QTest::addColumn<QString>("text");
    // A uint8 of 65 prints as "65", not as a character.
    QTest::newRow("uint8 as number") << Value(uint8_t(65)) << "65";
    QTest::newRow("int8 as number") << Value(int8_t(-3)) << "-3";
    QTest::newRow("real") << Value(2.5) << "2.5";
    // Booleans print in upper case.
    QTest::newRow("boolean") << Value(true) << "TRUE";
    QTest::newRow("string") << Value("hi there") << "hi there";
    // Octet strings print as a bracketed, comma-separated list of decimal bytes.
    QTest::newRow("octets") << Value(std::vector<uint8_t>{1, 20, 255}) << "[1,20,255]";
    QTest::newRow("invalid") << Value() << "[Unknown value type]";
}

void TestValues::streamOutput()
{
    QFETCH(Value, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(value.to_string()), text);
}

void TestValues::entryNotifiesOnlyOnChange()
{
    kaco::Entry entry(0x2000, 1, "speed", Type::uint16, kaco::AccessType::read_write);
    // An entry that was never given a value throws on read.
    QVERIFY_EXCEPTION_THROWN(entry.get_value(), kaco::canopen_error);
    QStringList seen;
    entry.add_value_changed_callback([&](const Value& v) {
        seen << QString::fromStdString(v.to_string());
        // Observers run after the value lock is released and may read the entry.
        QCOMPARE(uint16_t(entry.get_value()), uint16_t(v));
    });
    // The first set counts as a change from "no value". Setting the same 0 again does not, and 7
    // does, so two notifications.
    entry.set_value(Value(uint16_t(0)));
    entry.set_value(Value(uint16_t(0)));
    entry.set_value(Value(uint16_t(7)));
    QCOMPARE(seen, QStringList({"0", "7"}));

    kaco::Entry flag(0x2000, 2, "flag", Type::boolean, kaco::AccessType::read_write);
    int flips = 0;
    flag.add_value_changed_callback([&](const Value&) { ++flips; });
    // For booleans too, the first false counts as a change from "no value", true is a change, and
    // the repeated true is not: 2 flips.
    flag.set_value(Value(false));
    flag.set_value(Value(true));
    flag.set_value(Value(true));
    QCOMPARE(flips, 2);
}

void TestValues::entryRejectsWrongType()
{
    kaco::Entry entry(0x2000, 1, "speed", Type::uint16, kaco::AccessType::read_write);
    try {
        // set_value checks the Value's type against the entry's and names both in the message.
        entry.set_value(Value(uint8_t(1)));
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), QString("[Entry::set_value] You passed a value of wrong type: uint8 != uint16."));
    }
    // Collects what print writes, so both lines can be compared at once.
    kacotest::StreamCapture out;
    entry.print();
    entry.set_value(Value(uint16_t(12)));
    entry.print();
    // Each line is "index/sub", a tab, the access text, a tab, then the name and the value, or
    // "empty" before any value.
    QCOMPARE(QString::fromStdString(out.text()), QString("0x2000/1\trw\tspeed empty\n0x2000/1\trw\tspeed 12\n"));
}

void TestValues::escapeAndParsers()
{
    // escape lowercases and turns spaces and hyphens into underscores.
    QCOMPARE(kaco::Utils::escape("Producer Heartbeat-Time"), std::string("producer_heartbeat_time"));
    QCOMPARE(kaco::Utils::hexstr_to_uint("0x1A00"), uint64_t(0x1A00));
    // Hex parsing accepts the text with or without 0x and in lower-case digits.
    QCOMPARE(kaco::Utils::hexstr_to_uint("1a00"), uint64_t(0x1A00));
    QCOMPARE(kaco::Utils::decstr_to_uint("42"), uint64_t(42));
    kacotest::StreamCapture err(std::cerr);
    // Each failing parse returns 0 and writes one ERROR line to std::cerr naming the reason. The
    // capture holds exactly four lines, so " 42 " with its surrounding spaces parses without one.
    QCOMPARE(kaco::Utils::hexstr_to_uint("zz"), uint64_t(0));
    QCOMPARE(kaco::Utils::decstr_to_uint("99999999999999999999999"), uint64_t(0));
    QCOMPARE(kaco::Utils::hexstr_to_uint("12zz"), uint64_t(0));
    // "-1" is refused outright, because std::stoull takes a leading minus and would wrap the value
    // to the largest uint64_t.
    QCOMPARE(kaco::Utils::decstr_to_uint("-1"), uint64_t(0));
    QCOMPARE(kaco::Utils::decstr_to_uint(" 42 "), uint64_t(42));
    QCOMPARE(QString::fromStdString(err.text()),
             QString("ERROR: [Utils::hexstr_to_uint] Invalid argument: \"zz\" (stoull)\n"
                     "ERROR: [Utils::decstr_to_uint] Out of range: \"99999999999999999999999\" (stoull)\n"
                     "ERROR: [Utils::hexstr_to_uint] Invalid argument: \"12zz\" (trailing characters)\n"
                     "ERROR: [Utils::decstr_to_uint] Invalid argument: \"-1\" (signed number)\n"));
}

void TestValues::accessTypeTexts()
{
    kacotest::StreamCapture err(std::cerr);
    // "rww" and "const" are accepted without any message.
    QCOMPARE(kaco::Utils::str_to_access_type("rww"), kaco::AccessType::read_write);
    QCOMPARE(kaco::Utils::str_to_access_type("const"), kaco::AccessType::constant);
    QVERIFY(err.text().empty());
    // An unknown text falls back to read_write and logs one error.
    QCOMPARE(kaco::Utils::str_to_access_type("xx"), kaco::AccessType::read_write);
    QCOMPARE(QString::fromStdString(err.text()),
             QString("ERROR: [Utils::str_to_access_type] Invalid access type string \"xx\". Returning AccessType::read_write.\n"));
    QCOMPARE(kaco::Utils::access_type_to_string(kaco::AccessType::write_only), std::string("wo"));
}

void TestValues::dataTypeTables()
{
    // The type codes follow the CiA 301 data type numbers: 0x0007 UNSIGNED32, 0x0011 REAL64,
    // 0x001B UNSIGNED64.
    QCOMPARE(kaco::Utils::type_code_to_type(0x0007), Type::uint32);
    QCOMPARE(kaco::Utils::type_code_to_type(0x0011), Type::real64);
    QCOMPARE(kaco::Utils::type_code_to_type(0x001B), Type::uint64);
    kacotest::StreamCapture err(std::cerr);
    // A known but unsupported code (INTEGER24) and an unknown one (0x99 = 153) both give
    // Type::invalid with an error. For the unknown one the message embeds data_type_to_string's
    // own text.
    QCOMPARE(kaco::Utils::type_code_to_type(0x0010), Type::invalid);
    QCOMPARE(kaco::Utils::type_code_to_type(0x0099), Type::invalid);
    QCOMPARE(QString::fromStdString(err.text()),
             QString("ERROR: [Utils::type_code_to_type] Data type INTEGER24 not yet supported.\n"
                     "ERROR: [Utils::type_code_to_type] Data type [Utils::data_type_to_string] Unknown type with id 153 not yet supported.\n"));
    QCOMPARE(kaco::Utils::get_type_size(Type::real64), uint8_t(8));
    QCOMPARE(kaco::Utils::type_to_string(Type::octet_string), std::string("octet_string"));
}

void TestValues::errorTexts()
{
    // The text is looked up from the SDO abort code.
    QCOMPARE(QString(kaco::sdo_error(0x06090011).what()), QString("SDO Error: Sub-index does not exist."));
    // The extra text is appended after one space.
    QCOMPARE(QString(kaco::sdo_error(0x10000000, "extra").what()),
             QString("SDO Error: Timeout while waiting for response. extra"));
    // An unlisted code is not kept as given: get_code reports 0x20000000 instead.
    QCOMPARE(kaco::sdo_error(0x12345678).get_code(), uint32_t(0x20000000));
    QCOMPARE(QString(kaco::dictionary_error(kaco::dictionary_error::type::unknown_entry, "x").what()),
             QString("Dictionary error: Dictionary entry \"x\" not available."));
    QCOMPARE(QString(kaco::dictionary_error(kaco::dictionary_error::type::read_only, "x").what()),
             QString("Dictionary error: Attempt to read the write-only dictionary entry \"x\"."));
    // The third argument is appended to the mapping text.
    QCOMPARE(QString(kaco::dictionary_error(kaco::dictionary_error::type::mapping_overlap, "x", "Byte index: 1").what()),
             QString("Dictionary error: Mappings overlap for this PDO. Byte index: 1"));
}

void TestValues::responseErrorTexts()
{
    kaco::SDOResponse response;
    // 0x4F is an expedited upload response with n = 3 unused bytes, so 4 - 3 = 1 data byte, and
    // since it is no abort there is no error.
    response.command = 0x4F;
    QCOMPARE(response.get_error(), std::string("no error"));
    QCOMPARE(response.get_length(), uint8_t(1));
    // 0x80 is an abort: data holds the index little-endian (00 20 = 0x2000), sub-index 01, then
    // the code 22 00 00 08 = 0x08000022, looked up for the text.
    response.command = 0x80;
    response.data = {0x00, 0x20, 0x01, 0x22, 0x00, 0x00, 0x08};
    QCOMPARE(response.get_index(), uint16_t(0x2000));
    QCOMPARE(response.get_error(),
             std::string("Data cannot be transferred or stored to the application because ofthe present device"));
    // Changing the top byte makes 0x09000022, which is not in the table.
    response.data[6] = 0x09;
    QCOMPARE(response.get_error(), std::string("unknown error code"));
}

QTEST_GUILESS_MAIN(TestValues)
#include "tst_kaco_values.moc"
