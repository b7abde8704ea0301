// Device: look-ups, local and SDO access with retries and their messages,
// reading the whole dictionary, operations and constants of CiA 402.

#include "kaco_test_support.h"

#include "core/canopen_error.h"
#include "core/device.h"
#include "core/dictionary_error.h"
#include "core/sdo_error.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <memory>

using kaco::AccessType;
using kaco::Type;
using kaco::Value;
using kacotest::NodeBus;
using simnode::Access;
using simnode::SimLink;

namespace {
// Node ID shared by the simulated node and the device, so SDO requests go out on COB-ID 0x605
// (0x600 + 5) and answers come back on 0x585 (0x580 + 5), which is what the frame strings below
// match.
constexpr uint8_t kNode = 5;
}

// Each slot runs between init and cleanup, so every test starts with a fresh core, bus and device.
class TestDevice : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lookUps();
    void addEntryRejectsDuplicates();
    void getEntryMethods();
    void readOfMissingObjectFailsAfterOneAttempt_data();
    void readOfMissingObjectFailsAfterOneAttempt();
    void readWithoutAnswerTriesThreeTimes();
    void readRecoversOnSecondAttempt();
    void readWithWrongSizeIsNotRetried();
    void setEntryMethods();
    void setEntryTypeMismatch();
    void writeRetriesWithoutEarlyExit();
    void readCompleteDictionaryDisablesFailingEntries();
    void profileOperationsAndConstants();

private:
    // Held by pointer so that cleanup can destroy the three objects in a set order.
    std::unique_ptr<kaco::Core> core;
    std::unique_ptr<NodeBus> bus;
    std::unique_ptr<kaco::Device> device;
};

void TestDevice::init()
{
    core = std::make_unique<kaco::Core>();
    // The last argument is what the node reports for object 0x1000; get_device_type returns it,
    // and print_dictionary shows it as 131474, its decimal form.
    bus = std::make_unique<NodeBus>(*core, kNode, 0x00020192);
    // The bytes 0x34, 0x12, low byte first, are the uint16 0x1234 (4660) that motor_speed reads
    // back.
    bus->node.add_object(0x2000, 1, Access::read_write, {0x34, 0x12});
    bus->node.add_object(0x2000, 2, Access::read_only, {7, 0, 0, 0});
    bus->node.add_object(0x2001, 0, Access::read_write, {}, true);
    bus->node.power_on();
    // Drops the frames recorded so far, so counts and frame lists later see only the traffic each
    // test causes.
    bus->clear();
    device = std::make_unique<kaco::Device>(*core, kNode);
    // Names are stored normalized: "Motor Speed" becomes motor_speed and "Max-Current" becomes
    // max_current.
    device->add_entry(0x1000, 0, "Device Type", Type::uint32, AccessType::read_only);
    device->add_entry(0x2000, 1, "Motor Speed", Type::uint16, AccessType::read_write);
    device->add_entry(0x2000, 2, "Max-Current", Type::uint32, AccessType::read_only);
    device->add_entry(0x2001, 0, "Label", Type::string, AccessType::read_write);
}

void TestDevice::cleanup()
{
    // Reverse order of construction: device and bus were built with a reference to *core, so core
    // must go last.
    device.reset();
    bus.reset();
    core.reset();
}

void TestDevice::lookUps()
{
    // Look-ups by name ignore case and treat blanks, "-" and "_" alike, so both spellings here and
    // "Max Current" below find entries.
    QVERIFY(device->has_entry("motor_speed"));
    QVERIFY(device->has_entry("MOTOR-SPEED"));
    QVERIFY(device->has_entry(0x2000, 1));
    QVERIFY(!device->has_entry(0x2000, 9));
    QCOMPARE(device->get_entry_type("Max Current"), Type::uint32);
    QCOMPARE(device->get_entry_access_type("max_current"), AccessType::read_only);
    QCOMPARE(device->get_entry_name(0x2000, 1), QString("motor_speed"));
    QCOMPARE(device->get_address("Label"), std::make_pair(uint16_t(0x2001), uint8_t(0)));
    // Four entries, one for each add_entry call in init.
    QCOMPARE(device->get_entry_names().size(), 4);
    try {
        device->get_entry_type(0x1000, 1);
        QFAIL("no error");
    } catch (const kaco::dictionary_error& e) {
        // The message gives the index in decimal: 0x1000 is 4096.
        QCOMPARE(QString(e.what()), QString("Dictionary error: Dictionary entry \"4096sub1\" not available."));
    }
    try {
        device->get_entry("No Such Thing");
        QFAIL("no error");
    } catch (const kaco::dictionary_error& e) {
        // The unknown name is reported in its normalized form.
        QCOMPARE(QString(e.what()), QString("Dictionary error: Dictionary entry \"no_such_thing\" not available."));
    }
}

void TestDevice::addEntryRejectsDuplicates()
{
    try {
        // "motor speed" normalizes to the existing motor_speed, so the name check fails even
        // though index 0x3000 is free.
        device->add_entry(0x3000, 0, "motor speed", Type::uint8, AccessType::read_write);
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), QString("[Device::add_entry] Entry with name \"motor_speed\" already exists."));
    }
    try {
        device->add_entry(0x2000, 1, "other", Type::uint8, AccessType::read_write);
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        // 8192 is 0x2000 in decimal.
        QCOMPARE(QString(e.what()), QString("[Device::add_entry] Entry with index 8192sub1 already exists."));
    }
}

void TestDevice::getEntryMethods()
{
    try {
        // No value has been read or written yet, so the cache has nothing to return.
        device->get_entry("motor_speed", kaco::ReadAccessMethod::cache);
        QFAIL("no error");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), QString("[Entry::get_value] Value is not valid."));
    }
    // The failed cache read sent no request to the node.
    QCOMPARE(bus->count("> 605"), 0);
    // With no method given the entry is read over SDO, and the cache now holds 0x1234.
    QCOMPARE(uint16_t(device->get_entry("motor_speed")), uint16_t(0x1234));
    bus->node.set_value(0x2000, 1, {0x01, 0x00});
    // The node now holds 1, but a cache read still returns the value from the last SDO read.
    QCOMPARE(uint16_t(device->get_entry("motor_speed", kaco::ReadAccessMethod::cache)), uint16_t(0x1234));
    QCOMPARE(uint16_t(device->get_entry(0x2000, 1, kaco::ReadAccessMethod::sdo)), uint16_t(1));
    // "40 00 20 01" is an SDO upload request for index 0x2000 (low byte first), sub-index 1;
    // exactly two went out, one for the default read and one for the explicit SDO read.
    QCOMPARE(bus->count("> 605: 40 00 20 01"), 2);
    QCOMPARE(device->get_device_type(), uint32_t(0x00020192));
}

void TestDevice::readOfMissingObjectFailsAfterOneAttempt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("subindex");
    QTest::addColumn<QString>("cause");
    // In both rows the node answers with an abort, and the abort's text is appended to the
    // message.
    QTest::newRow("object") << 0x3000 << 0 << "SDO Error: Object does not exist in the object dictionary.";
    QTest::newRow("sub-index") << 0x2000 << 9 << "SDO Error: Sub-index does not exist.";
}

void TestDevice::readOfMissingObjectFailsAfterOneAttempt()
{
    QFETCH(int, index);
    QFETCH(int, subindex);
    QFETCH(QString, cause);
    try {
        device->get_entry_via_sdo(uint16_t(index), uint8_t(subindex), Type::uint8);
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        // The code is the same whichever abort the node sent.
        QCOMPARE(e.get_code(), uint32_t(0x10000000));
        QCOMPARE(QString(e.what()),
                 "SDO Error: Timeout while waiting for response. Device::get_entry_via_sdo() device 5 failed with " + cause);
    }
    // One request only: an abort from the node ends the read without retries.
    QCOMPARE(bus->count("> 605"), 1);
}

void TestDevice::readWithoutAnswerTriesThreeTimes()
{
    // A muted node answers nothing, so every attempt waits out its timeout.
    bus->node.set_mute(true);
    QElapsedTimer clock;
    clock.start();
    try {
        device->get_entry("motor_speed");
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        QCOMPARE(QString(e.what()),
                 QString("SDO Error: Timeout while waiting for response. Device::get_entry_via_sdo() device 5 failed "
                         "after 3 repeats. Last error: SDO Error: Timeout while waiting for response. Timeout was 200ms."));
    }
    // Three waits of 200 ms and two pauses of 200 ms between them.
    QVERIFY(clock.elapsed() >= 1000);
    // The same upload request was sent three times.
    QCOMPARE(bus->count("> 605: 40 00 20 01"), 3);
}

void TestDevice::readRecoversOnSecondAttempt()
{
    std::atomic<bool> dropped{false};
    // Drops only the node's first answer; exchange sets the flag, so every later frame passes.
    bus->link.set_drop_filter([&](const kaco::Message&, SimLink::Direction d) {
        return d == SimLink::Direction::to_master && !dropped.exchange(true);
    });
    // The first attempt times out, the second gets the answer, and the read returns without an
    // error.
    QCOMPARE(uint16_t(device->get_entry("motor_speed")), uint16_t(0x1234));
    // Two requests: the unanswered one and its repeat.
    QCOMPARE(bus->count("> 605"), 2);
}

void TestDevice::readWithWrongSizeIsNotRetried()
{
    device->add_entry(0x2000, 3, "wrong", Type::uint8, AccessType::read_only);
    // The node holds two bytes for an entry typed uint8, so the answer arrives but cannot become a
    // value.
    bus->node.add_object(0x2000, 3, Access::read_only, {1, 2});
    try {
        device->get_entry("wrong");
        QFAIL("no error");
    } catch (const kaco::sdo_error&) {
        QFAIL("size errors are no transfer errors");
    } catch (const kaco::canopen_error& e) {
        QCOMPARE(QString(e.what()), QString("[Value constructor] Wrong byte vector size: data.size()=2 type_size=1 type=uint8"));
    }
    // The size error is not retried: one request.
    QCOMPARE(bus->count("> 605"), 1);
}

void TestDevice::setEntryMethods()
{
    // A cache write changes only the local value and sends nothing.
    device->set_entry("motor_speed", Value(uint16_t(5)), kaco::WriteAccessMethod::cache);
    QCOMPARE(bus->count("> 605"), 0);
    QCOMPARE(uint16_t(device->get_entry("motor_speed", kaco::ReadAccessMethod::cache)), uint16_t(5));

    device->set_entry("motor_speed", Value(uint16_t(6)));
    // "2B" is an expedited download of two bytes, 06 00 is 6 with the low byte first, and "60" is
    // the node's confirmation.
    QCOMPARE(bus->frames(), QStringList({"> 605: 2B 00 20 01 06 00 00 00", "< 585: 60 00 20 01 00 00 00 00"}));
    QCOMPARE(bus->node.value(0x2000, 1), std::vector<uint8_t>({6, 0}));

    // Strings of more than four bytes go segmented, never as a block.
    device->set_entry(0x2001, 0, Value(std::string(70, 'x')), kaco::WriteAccessMethod::sdo);
    // "21" starts a segmented download that states its size; 0x46 is 70, the length of the string.
    QCOMPARE(bus->count("> 605: 21 01 20 00 46"), 1);
    QCOMPARE(bus->node.value(0x2001, 0), std::vector<uint8_t>(70, 'x'));
}

void TestDevice::setEntryTypeMismatch()
{
    try {
        // A uint8 value for a uint16 entry is rejected before any frame is sent, as the count
        // below confirms.
        device->set_entry("motor_speed", Value(uint8_t(1)));
        QFAIL("no error");
    } catch (const kaco::dictionary_error& e) {
        QCOMPARE(QString(e.what()), QString("Dictionary error: Data type does not match to the dictionary entry "
                                            "\"motor_speed\". Entry type: uint16, given type: uint8"));
    }
    QCOMPARE(bus->count("> 605"), 0);
}

void TestDevice::writeRetriesWithoutEarlyExit()
{
    try {
        // max_current is read-only on the node, so the node aborts each attempt.
        device->set_entry("max_current", Value(uint32_t(9)));
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        QCOMPARE(QString(e.what()),
                 QString("SDO Error: Timeout while waiting for response. Device::set_entry_via_sdo() device 5 failed "
                         "after 3 repeats. Last error: SDO Error: Attempt to write a read only object."));
    }
    // "23" is an expedited four-byte download of 9 to 0x2000 sub-index 2; unlike the
    // missing-object read, this abort is repeated until three attempts are used.
    QCOMPARE(bus->count("> 605: 23 00 20 02 09"), 3);
    // The local value stays as written.
    QCOMPARE(uint32_t(device->get_entry("max_current", kaco::ReadAccessMethod::cache)), uint32_t(9));
}

void TestDevice::readCompleteDictionaryDisablesFailingEntries()
{
    // Index 0x3000 does not exist on the node, so reading this entry fails.
    device->add_entry(0x3000, 0, "absent", Type::uint8, AccessType::read_only);
    // Gives the string entry a value to print; the bytes 'o', 'k' show as "ok".
    bus->node.set_value(0x2001, 0, {'o', 'k'});
    device->read_complete_dictionary();
    kacotest::StreamCapture out;
    device->print_dictionary();
    // The absent entry is left out, and the others show their values in decimal: 131474 is
    // 0x00020192 and 4660 is 0x1234.
    QCOMPARE(QString::fromStdString(out.text()), QString("0x1000/0\tro\tdevice_type 131474\n"
                                                         "0x2000/1\trw\tmotor_speed 4660\n"
                                                         "0x2000/2\tro\tmax_current 7\n"
                                                         "0x2001/0\trw\tlabel ok\n"));
    // The failing entry was requested once, and its error did not stop the walk.
    QCOMPARE(bus->count("> 605: 40 00 30 00"), 1);

    // An error that is not a transfer error ends the walk.
    device->add_entry(0x2000, 3, "wrong", Type::uint8, AccessType::read_only);
    // As in readWithWrongSizeIsNotRetried, two bytes for a uint8 entry give a value size error.
    bus->node.add_object(0x2000, 3, Access::read_only, {1, 2});
    QVERIFY_EXCEPTION_THROWN(device->read_complete_dictionary(), kaco::canopen_error);
}

void TestDevice::profileOperationsAndConstants()
{
    device->add_entry(0x6040, 0, "Controlword", Type::uint16, AccessType::read_write);
    device->add_entry(0x607A, 0, "Target position", Type::int32, AccessType::read_write);
    bus->node.add_object(0x6040, 0, Access::read_write, {0, 0});
    bus->node.add_object(0x607A, 0, Access::read_write, {0, 0, 0, 0});
    // The bytes, low first, make 0x00020192, and its low 16 bits 0x0192 are 402.
    bus->node.set_value(0x1000, 0, {0x92, 0x01, 0x02, 0x00}); // profile 402

    try {
        // Operations are unknown until load_operations is called.
        device->execute("enable_operation");
        QFAIL("no error");
    } catch (const kaco::dictionary_error& e) {
        QCOMPARE(QString(e.what()), QString("Dictionary error: Operation \"enable_operation\" not available."));
    }
    device->load_operations();
    device->load_constants();
    // These controlword and statusword constants are single bits: 128 is bit 7, 512 is bit 9 and
    // 4096 is bit 12.
    QCOMPARE(uint16_t(device->get_constant("controlword_fault_reset")), uint16_t(128));
    QCOMPARE(uint16_t(device->get_constant("statusword_remote")), uint16_t(512));
    QCOMPARE(uint16_t(device->get_constant("statusword_pp_set_point_acknowledge")), uint16_t(4096));
    QCOMPARE(int8_t(device->get_constant("homing_mode")), int8_t(6));
    try {
        device->get_constant("nothing");
        QFAIL("no error");
    } catch (const kaco::dictionary_error& e) {
        QCOMPARE(QString(e.what()), QString("Dictionary error: Constant \"nothing\" not available."));
    }

    bus->clear();
    // Enabling operation writes the controlword three times, 6, then 7, then 0x0F, and each write
    // is confirmed before the next.
    device->execute("enable_operation");
    QCOMPARE(bus->frames(), QStringList({"> 605: 2B 40 60 00 06 00 00 00", "< 585: 60 40 60 00 00 00 00 00",
                                         "> 605: 2B 40 60 00 07 00 00 00", "< 585: 60 40 60 00 00 00 00 00",
                                         "> 605: 2B 40 60 00 0F 00 00 00", "< 585: 60 40 60 00 00 00 00 00"}));
    bus->clear();
    device->execute("set_target_position", Value(int32_t(1000)));
    // The target position goes first: 1000 is 0x3E8, sent low byte first as E8 03 00 00 in a
    // four-byte expedited download to 0x607A.
    QCOMPARE(bus->frames().at(0), QString("> 605: 23 7A 60 00 E8 03 00 00"));
    QVERIFY(bus->frames().contains("> 605: 2B 40 60 00 1F 00 00 00")); // new set-point set
    QCOMPARE(bus->node.value(0x6040, 0), std::vector<uint8_t>({0x0F, 0})); // and cleared again

    kacotest::StreamCapture out;
    // The name normalizes to homing_mode, which is already loaded, so the constant is overwritten
    // with a warning instead of added.
    device->add_constant("Homing Mode", Value(int8_t(9)));
    QCOMPARE(QString::fromStdString(out.text()),
             QString("WARNING: [Device::add_constant] Overwriting constant \"homing_mode\".\n"));
    QCOMPARE(int8_t(device->get_constant("homing_mode")), int8_t(9));
}

QTEST_GUILESS_MAIN(TestDevice)
#include "tst_kaco_device.moc"
