// Module models, process-data maps and the SRDO map file, without a bus.
#include "abstractdevice.h"
#include "abstractproperty.h"
#include "canopenwrapper.h"
#include "pdomap.h"
#include "srdomap.h"
#include "srdomapping.h"

#include <QFile>
#include <QJsonObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

// Q_INIT_RESOURCE has to be used at global namespace scope, so it sits in a free function rather
// than inside the test class. It registers the embedded resources that the ":/" paths below open.
static void initResources()
{
    Q_INIT_RESOURCE(devices);
}

class tst_DevicesModels : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the SRDO map resource can be found by the time
    // srdoResourceHoldsTheCpuLayout opens it.
    void initTestCase() { initResources(); }

    void decode_data()
    {
        // Each row holds the raw frame, the entry's bit length, its bit offset counted from the
        // first byte of the frame, its signedness and the text decode must give. An empty text
        // means no text comes back for that length and signedness.
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<QString>("text");
        // Traced: frameValue gives 0x2A00000003000000. The 32 bits at position 32 are bytes 2A 00
        // 00 00, read least significant byte first, which is 0x2A = 42.
        QTest::newRow("u32 at start") << QByteArray::fromHex("2A00000003000000") << 32 << 0 << false << "42";
        QTest::newRow("u8 after u32") << QByteArray::fromHex("2A00000003000000") << 8 << 32 << false << "3";
        // The two bytes read least significant first are 0xFFFE, which as a signed 16-bit value is
        // -2.
        QTest::newRow("s16 FE FF") << QByteArray::fromHex("FEFF") << 16 << 0 << true << "-2";
        QTest::newRow("s8 in last byte") << QByteArray::fromHex("00000000000000FF") << 8 << 56 << true << "-1";
        // All eight bytes read least significant first, so byte 08 ends up highest.
        QTest::newRow("u64 whole frame") << QByteArray::fromHex("0102030405060708") << 64 << 0 << false
                                         << QString::number(0x0807060504030201ULL);
        // A one-byte frame becomes 0x0100000000000000. The 16 bits at position 48 are bytes 01 00,
        // which gives 1.
        QTest::newRow("short frame pads zero") << QByteArray::fromHex("01") << 16 << 0 << false << "1";
        QTest::newRow("bit entry unsigned") << QByteArray::fromHex("FF") << 1 << 0 << false << "0";
        QTest::newRow("bit entry signed") << QByteArray::fromHex("FF") << 1 << 0 << true << "";
        QTest::newRow("signed 3 bytes") << QByteArray::fromHex("FFFFFF") << 24 << 0 << true << "";
    }
    void decode()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, length);
        QFETCH(int, offset);
        QFETCH(bool, isSigned);
        QFETCH(QString, text);
        // PDOMap counts its position from the low end of the 64-bit frame value, so an offset from
        // the frame start becomes 64 - offset - length. Example: "u8 after u32" gives 64 - 32 - 8
        // = 24, the same position the access-level byte has in the SRDO map below.
        const PDOMap map(0x3120, 1, quint8(length), quint8(64 - offset - length), isSigned);
        QCOMPARE(map.decode(PDOMap::frameValue(frame)), text);
    }

    // Byte 0 lands in bits 56..63, and a frame shorter than 8 bytes is zero-filled at the low end.
    void frameValuePacksFirstByteHighest()
    {
        QCOMPARE(PDOMap::frameValue(QByteArray::fromHex("010203")), 0x0102030000000000ULL);
        QCOMPARE(PDOMap::frameValue(QByteArray::fromHex("AABBCC")), 0xAABBCC0000000000ULL);
    }

    void srdoResourceHoldsTheCpuLayout()
    {
        // Loads the map shipped as a resource. It must hold 19 mappings, including the CPU
        // access-level SRDOs 0x101 for node 1 and 0x103 for node 2.
        SRDOMap map;
        QVERIFY(map.load(QStringLiteral(":/qmlVantor/srdomap.bin")));
        QCOMPARE(map.count(), 19);
        for (quint16 cobId : {quint16(0x101), quint16(0x103)}) {
            const SRDOMapping* mapping = map.mapping(cobId);
            QVERIFY(mapping);
            QCOMPARE(int(mapping->nodeID()), cobId == 0x101 ? 1 : 2);
            QCOMPARE(mapping->maps().size(), 2);
            // The second map of each CPU SRDO is 0x3120 sub 3, 8 bits at position 24, that is 64 -
            // 24 - 8 = 32 bits, or byte 4, from the frame start. The first map sits above it at
            // position 32.
            const PDOMap* level = mapping->maps().at(1);
            QCOMPARE(int(level->index()), 0x3120);
            QCOMPARE(int(level->subIndex()), 3);
            QCOMPARE(int(level->length()), 8);
            QCOMPARE(int(level->position()), 24);
            QCOMPARE(int(mapping->maps().at(0)->position()), 32);
        }
        // The file round-trips through the writer byte for byte.
        QFile file(QStringLiteral(":/qmlVantor/srdomap.bin"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Serialising the loaded mappings must reproduce the file exactly. This pins parse and
        // serialize to the same layout and the same mapping order.
        QCOMPARE(SRDOMap::serialize(map.mappings()), file.readAll());
    }

    void srdoFileDamage_data()
    {
        // Raw file contents, whether parse accepts them, and how many mappings it keeps. A single
        // zero byte is an accepted empty table, while zero bytes are refused.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<int>("count");
        QTest::newRow("empty table") << QByteArray(1, '\0') << true << 0;
        QTest::newRow("no bytes") << QByteArray() << false << 0;
        QTest::newRow("truncated map") << QByteArray::fromHex("01010101023120") << false << 0;
        QTest::newRow("negative count") << QByteArray::fromHex("FF") << false << 0;
        QTest::newRow("one mapping") << QByteArray::fromHex("01010101013120032018" "00") << true << 1;
    }
    void srdoFileDamage()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, loads);
        QFETCH(int, count);
        // parse fills this caller-owned map with mappings allocated on the heap, so the test
        // deletes them. For rows that fail, the size 0 shows no partial mapping stays behind.
        QMap<quint16, SRDOMapping*> parsed;
        QCOMPARE(SRDOMap::parse(data, parsed), loads);
        QCOMPARE(parsed.size(), count);
        qDeleteAll(parsed);
    }

    void missingSrdoFileLeavesEmptyTable()
    {
        SRDOMap map;
        // ignoreMessage also fails the test if this exact warning is not emitted, so the failed
        // open must be logged as well as reported by the false return.
        QTest::ignoreMessage(QtWarningMsg, "FATAL: failed to open /nonexistent/srdomap.bin");
        QVERIFY(!map.load(QStringLiteral("/nonexistent/srdomap.bin")));
        QCOMPARE(map.count(), 0);
    }

    void pollIntervalOnlyShortens()
    {
        AbstractDevice module(5);
        // The module is ready, so the first subscription can poll at once.
        module.setIsReady(true);
        AbstractProperty property(&module, 5, 0x3105, 1);
        QSignalSpy polls(&property, &AbstractProperty::pollNow);
        property.subscribe(1000);
        QCOMPARE(polls.count(), 1); // first subscriber polls at once
        // Subscriptions of 1000, 100 and 500 ms leave the shortest one, 100 ms. A longer later
        // subscription never lengthens it.
        property.subscribe(100);
        QCOMPARE(property.pollInterval(), 100);
        property.subscribe(500);
        QCOMPARE(property.pollInterval(), 100);
        QCOMPARE(property.subscriberCount(), 3);
        // Four unsubscribes after three subscriptions: the count stops at 0 and polling ends.
        for (int i = 0; i < 4; ++i)
            property.unsubscribe();
        QCOMPARE(property.subscriberCount(), 0);
        QVERIFY(!property.isPolling());
        // With no subscriber left, the old 100 ms floor is gone, so 700 ms is taken even though it
        // is longer.
        property.subscribe(700); // a restart takes the new interval
        QCOMPARE(property.pollInterval(), 700);
    }

    void pollTicksOnlyWhileModuleReady()
    {
        AbstractDevice module(5);
        AbstractProperty property(&module, 5, 0x3105, 1);
        QSignalSpy polls(&property, &AbstractProperty::pollNow);
        // The module is not ready, so a 10 ms subscription over 60 ms, about six periods, must
        // give no pollNow. The clear drops any immediate poll emitted by subscribe.
        property.subscribe(10);
        polls.clear();
        QTest::qWait(60);
        QCOMPARE(polls.count(), 0);
        module.setIsReady(true);
        // Once the module turns ready, the running timer emits again without a new subscription.
        QTRY_VERIFY(polls.count() >= 2);
    }

    void minMaxFollowValues()
    {
        AbstractDevice module(1);
        AbstractProperty property(&module, 1, 0x3210, 1);
        QSignalSpy changed(&property, &AbstractProperty::valueChanged);
        // The first value sets both extremes. Setting the same value again emits no valueChanged,
        // so the count stays 1.
        property.setValue(3.5);
        QCOMPARE(property.minValue(), 3.5);
        QCOMPARE(property.maxValue(), 3.5);
        property.setValue(3.5);
        QCOMPARE(changed.count(), 1);
        property.setValue(-1);
        property.setValue(2);
        QCOMPARE(property.minValue(), -1.0);
        QCOMPARE(property.maxValue(), 3.5);
        QCOMPARE(property.value(), 2.0);
    }

    // The screens fetch watched entries from the network manager, a context
    // property of their engine. What a script receives stays the module's: no
    // garbage collection and no end of the engine deletes it, the module does.
    void propertyHandedToScriptsLivesWithItsModule()
    {
        CanOpenWrapper wrapper;
        // Adds mock devices, including node 1 with entry 0x3105 sub 1, which the script fetches
        // below.
        wrapper.addMockDevices();
        QPointer<QObject> handed;
        {
            QQmlEngine engine;
            engine.rootContext()->setContextProperty(QStringLiteral("canOpen"), &wrapper);
            QQmlExpression fetch(engine.rootContext(), nullptr, QStringLiteral("canOpen.getObject(1, 0x3105, 1)"));
            handed = fetch.evaluate().value<QObject*>();
            QVERIFY(!fetch.hasError());
            QVERIFY(qobject_cast<AbstractProperty*>(handed));
            // Garbage collection followed by flushing deferred deletes would destroy an object
            // owned by the script engine. The QPointer must still be set afterwards.
            engine.collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(handed, "collected by the script engine");
            // The wrapper hands out the same object on each request, so the script and C++ see one
            // instance.
            QCOMPARE(wrapper.getObject(1, 0x3105, 1), handed.data());
        }
        // The engine has gone out of scope here; its end must not take the property with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(handed, "deleted with the script engine");

        // Only deleting the module frees the property, which the QPointer then shows as null.
        wrapper.deleteDevice(wrapper.device(1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!handed, "outlived its module");
    }

    // A value counts as read once the module reported it, also when it equals
    // the one shown before; refresh() forgets that and asks the module again.
    void validOnceReported()
    {
        AbstractDevice module(1);
        AbstractProperty property(&module, 1, 0x3030, 6);
        QSignalSpy validChanged(&property, &AbstractProperty::validChanged);
        QSignalSpy polls(&property, &AbstractProperty::pollNow);
        QVERIFY(!property.isValid());
        // setValue alone marks no value as read, while setRead counts even when the value equals
        // the one shown. Going from invalid to valid emits validChanged once.
        property.setValue(1); // a value of the program's own, not an answer
        QVERIFY(!property.isValid());
        property.setRead(0);
        QVERIFY(property.isValid());
        QCOMPARE(validChanged.count(), 1);
        // refresh clears validity and emits exactly one pollNow so the module is asked again.
        property.refresh();
        QVERIFY(!property.isValid());
        QCOMPARE(polls.count(), 1);
        property.setRead(0);
        QVERIFY(property.isValid());
        QCOMPARE(property.value(), 0.0);
    }

    void attachedListOnlyOnCpus()
    {
        AbstractDevice hmi(3);
        // Attaching to a slider module is refused with a warning and leaves its list empty.
        hmi.setDeviceType(Commons::DEVTYPE_HMI_SLIDER);
        AbstractDevice other(4);
        QTest::ignoreMessage(QtWarningMsg, "FATAL: trying to attach device to non-CPU module!");
        hmi.attachDevice(&other);
        QVERIFY(hmi.attachedDevices().isEmpty());

        AbstractDevice cpu(1);
        cpu.setDeviceType(Commons::DEVTYPE_CPU);
        AbstractDevice a(0x22), b(0x21);
        QSignalSpy changed(&cpu, &AbstractDevice::attachedDevicesChanged);
        // With false as the second argument, the attach emits no attachedDevicesChanged; with true
        // it emits one.
        cpu.attachDevice(&a, false);
        QCOMPARE(changed.count(), 0);
        cpu.attachDevice(&b, true);
        QCOMPARE(changed.count(), 1);
        // b comes before a in the list, although a was attached first.
        QCOMPARE(cpu.attachedDevices(), (QList<AbstractDevice*>{&b, &a}));
        QTest::ignoreMessage(QtWarningMsg, "WARNING: already has attached device!");
        cpu.attachDevice(&a);
    }

    void jsonRoundTrip()
    {
        AbstractDevice module(7);
        module.setDeviceType(Commons::DEVTYPE_CPU);
        module.setLeg(1);
        module.setModuleSerialNumber(QStringLiteral("1.02.03.0004"));
        module.setCpuID(QStringLiteral("1cafe"));
        QString name;
        // Round trip through the system JSON keeps the name, type, leg and both serial strings.
        // The node ID reads back as 0.
        const QList<AbstractDevice*> read =
            AbstractDevice::systemFromJson(AbstractDevice::systemToJson(QStringLiteral("Van"), {&module}), &name);
        QCOMPARE(name, QStringLiteral("Van"));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0)->nodeID(), 0);
        QCOMPARE(read.at(0)->deviceType(), Commons::DEVTYPE_CPU);
        QCOMPARE(read.at(0)->leg(), 1);
        QCOMPARE(read.at(0)->moduleSerialNumber(), module.moduleSerialNumber());
        QCOMPARE(read.at(0)->cpuID(), module.cpuID());
        qDeleteAll(read);

        // An object with only a decimal DeviceType string gives leg -1 and the type parsed from
        // that string, 805372160.
        QScopedPointer<AbstractDevice> noLeg(AbstractDevice::fromJson(QJsonObject{{"DeviceType", "805372160"}}));
        QCOMPARE(noLeg->leg(), -1);
        QCOMPARE(uint(noLeg->deviceType()), 805372160u);
    }
};

QTEST_GUILESS_MAIN(tst_DevicesModels)
#include "tst_devices_models.moc"
