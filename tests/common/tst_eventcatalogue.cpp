// Event-log look-ups and argument renderings.
#include "commons.h"
#include "logentry.h"

#include <QMetaEnum>
#include <QtTest>

class TestEventCatalogue : public QObject
{
    Q_OBJECT

private:
    // Every slot reads through this one pointer to the Commons singleton, so any state the
    // singleton holds is shared by all tests in the process.
    Commons* c = Commons::instance();

    // Reads only the "text" field of the map that getLogEntry returns. showArgument defaults to
    // true, so callers get the event name with its rendered argument unless they pass false.
    QString text(int id, quint16 argument, bool showArgument = true)
    {
        return c->getLogEntry(LogEvent::LogEvents(id), argument, showArgument).value("text").toString();
    }

private slots:
    // The code shown beside an event, its severity (the screens' colour), and
    // the event a status register carries in its upper half.
    void codesAndSeverities_data()
    {
        // The code is the low twelve bits of the id as three upper-case hex digits, and the
        // severity follows the top nibble. For example, 0x3021 gives "021" with severity 1, while
        // 0x1xxx and 0x2xxx ids both give severity 0.
        QTest::addColumn<int>("eventId");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("severity");
        QTest::newRow("system") << 0x1001 << "001" << 0;
        QTest::newRow("info") << 0x2ABC << "ABC" << 0;
        QTest::newRow("warning") << 0x3021 << "021" << 1;
        QTest::newRow("error") << 0x4FFF << "FFF" << 2;
        QTest::newRow("emergency") << 0x8100 << "100" << 3;
    }

    void codesAndSeverities()
    {
        QFETCH(int, eventId);
        QFETCH(QString, code);
        QFETCH(int, severity);
        QCOMPARE(c->eventCode(eventId), code);
        QCOMPARE(c->eventSeverity(eventId), severity);
        // The event sits in the upper 16 bits of the register value, which arrives as a double.
        // For 0x3021 the value is 0x30211234, and the lower 0x1234 must not affect the result.
        QCOMPARE(c->statusRegisterEvent(double((quint32(eventId) << 16) | 0x1234u)), eventId);
    }

    void lookups_data()
    {
        // Each row is traced through the argument layout of its event. For example, 0x01F4 is 500
        // tenths of a degree and shows as 50°C, while 0xFFF6 is read as signed -10 and shows as
        // -1°C.
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("argument");
        QTest::addColumn<QString>("text");
        QTest::newRow("no argument shown") << 0x1001 << 5 << "System booted";
        QTest::newRow("temperature") << 0x4010 << 0x01F4 << "High board temperature: 50°C";
        QTest::newRow("negative temperature") << 0x4010 << 0xFFF6 << "High board temperature: -1°C";
        QTest::newRow("state") << 0x2003 << 8 << "System state changed: Operational";
        QTest::newRow("module type") << 0x3100 << 0x0201 << "Module missing: HMI Module (Steer)";
        // The high byte selects a source or mode and the low byte a count or percentage: 0x0305
        // gives "System Master" with 5 answers, and 0x0463 gives a load of 0x63 = 99%.
        QTest::newRow("watchdog") << 0x2032 << 0x0100 << "Task supervision: Module HW triggered watchdog:  no answer";
        QTest::newRow("watchdog count") << 0x2032 << 0x0305 << "Task supervision: System Master triggered watchdog: 5 answers";
        QTest::newRow("cpu load") << 0x2033 << 0x0463 << "Task supervision: none CPU load: 99%";
        // The high byte picks the driver failure and the low byte its detail. 0x0805 shows 5 × 10
        // = 50mV, 0x0902 names phase 2 + 1 = 3, and an unlisted high byte such as 0x12 leaves only
        // the prefix.
        QTest::newRow("mc error") << 0x4305 << 0x0805 << "Motor driver failure: Open Phase. Voltage asymmetry: 50mV";
        QTest::newRow("mc error phase") << 0x4305 << 0x0902 << "Motor driver failure: Open Phase. Low current on phase 3";
        QTest::newRow("mc error unknown") << 0x4305 << 0x1200 << "Motor driver failure: ";
        // Exactly one set bit names the failure, from 0x0080 up to the top bit 0x8000. Two bits at
        // once (0x0081) yield no name at all.
        QTest::newRow("mc bit") << 0x4300 << 0x0080 << "Motor driver failure: Open Phase";
        QTest::newRow("mc bit top") << 0x4300 << 0x8000 << "Motor driver failure: Block Calibration Error";
        QTest::newRow("mc bits combined") << 0x4300 << 0x0081 << "Motor driver failure: ";
        // The high byte selects the group and the low byte holds flags, and each named flag is
        // followed by ". ". 0x1F sets five flags and lists five names. Flag 0x02 in group 1 has no
        // name, and group 0x0B gives an empty group name.
        QTest::newRow("config") << 0x400A << 0x0101 << "Invalid configuration on module: Axis Steer: Low pass. ";
        QTest::newRow("config flags") << 0x400A << 0x0A1F
                                      << "Invalid configuration on module: Actor Steer: Torque. Velocity. Angle limit. Zero angle. HPAS torque. ";
        QTest::newRow("config undefined flag") << 0x400A << 0x0102 << "Invalid configuration on module: Axis Steer: ";
        QTest::newRow("config unknown group") << 0x400A << 0x0B01 << "Invalid configuration on module: : ";
        // The high byte is the measurement id, shown in parentheses, and the low nibble holds
        // flags joined by " |". 0x0305 is id 3 with bits 0 and 2 set, so it reads "No value" and
        // "Value too low".
        QTest::newRow("measurement") << 0x3031 << 0x0305 << "Measurement out of range: System Voltage (3): No value |Value too low";
        QTest::newRow("measurement unknown") << 0x3031 << 0x6300 << "Measurement out of range: Unknown (99): ";
        QTest::newRow("measurement all flags") << 0x3031 << 0x010F
                                               << "Measurement out of range: HXBAT Voltage (1): No value |Value too old |Value too low |Value too high";
        // 19500 is read as millivolts and shown with one decimal as 19.5V.
        QTest::newRow("voltage") << 0x4111 << 19500 << "Battery Module: Voltage too low: 19.5V";
        QTest::newRow("hex") << 0x4014 << 0x00AB << "Hardware communication error: 0xab";
        QTest::newRow("bool") << 0x1004 << 0 << "Safety active: false";
        QTest::newRow("channels") << 0x2410 << 0x0103 << "Detected pedal types: SENT/Analog";
        // The flag text starts with a space, so the expected string has two spaces after the
        // colon.
        QTest::newRow("function") << 0x411C << 6 << "Cannot start due to missing input data:  (Brake/Acceleration)";
        // The unsigned rendering keeps 65535 as it is instead of sign-extending it to -1.
        QTest::newRow("unsigned") << 0x4303 << 65535 << "Motor supply failure: 65535";
        // Ids missing from the catalogue show as lower-case hex followed by the raw argument.
        QTest::newRow("unknown") << 0x2FFF << 7 << "Unknown event 2fff: 7";
        QTest::newRow("empty code") << 0x1000 << 3 << "";
        // Emergency-level identifiers are CANopen emergency codes first.
        QTest::newRow("emcy code") << 0x8110 << 0 << "CAN overrun";
        // 0x8010 is not an emergency code, so its low code 0x010 is rendered as for 0x4010: 0x00C8
        // = 200 tenths gives 20°C. 0x4110 shares its low code with 0x8110 but is error-level, so
        // it does not give "CAN overrun".
        QTest::newRow("emcy falls back to code") << 0x8010 << 0x00C8 << "High board temperature: 20°C";
        QTest::newRow("error level same code") << 0x4110 << 0x00C8 << "Battery Module: Temperature too high: 20°C";
    }
    void lookups()
    {
        QFETCH(int, id);
        QFETCH(int, argument);
        QFETCH(QString, text);
        // The int column is narrowed to quint16, so values above 0x7FFF, such as 0xFFF6, keep
        // their 16-bit pattern.
        QCOMPARE(this->text(id, quint16(argument)), text);
    }

    void descriptions()
    {
        QVariantMap entry = c->getLogEntry(LogEvent::LogEvents(0x1001), 5);
        QCOMPARE(entry.value("description").toString(), QStringLiteral("The module has started."));
        entry = c->getLogEntry(LogEvent::LogEvents(0x2FFF), 7);
        QCOMPARE(entry.value("description").toString(), QStringLiteral("Event type not supported."));
        // shared descriptions
        QCOMPARE(c->getLogEntry(LogEvent::CPU_POTENTIOMETER_COMM_ERR, 0).value("description"),
                 c->getLogEntry(LogEvent::AC_ADC_COMM_ERROR, 0).value("description"));
        QCOMPARE(c->getLogEntry(LogEvent::BAT_OVERTEMP_CHARGE, 0).value("description").toString(),
                 QStringLiteral("The Battery Module temperature is too high."));
    }

    void hiddenArgument()
    {
        // Hiding the argument drops the ": 50°C" suffix and leaves the bare event name.
        QCOMPARE(text(0x4010, 0x01F4, false), QStringLiteral("High board temperature"));
        // unknown events always show their argument
        QCOMPARE(text(0x2FFF, 7, false), QStringLiteral("Unknown event 2fff: 7"));
    }

    // Every catalogued event has a text and a description (only NONE and the
    // CANopen-layer events have an empty description).
    void catalogueComplete()
    {
        const QMetaEnum events = QMetaEnum::fromType<LogEvent::LogEvents>();
        // Adding or removing an enumerator of LogEvent::LogEvents changes this count and makes the
        // test fail until the number is updated.
        QCOMPARE(events.keyCount(), 144);
        for (int i = 0; i < events.keyCount(); ++i) {
            const int value = events.value(i);
            // The argument is hidden, so an "Unknown event" prefix in the text can only mean that
            // this id has no catalogue entry.
            const QVariantMap entry = c->getLogEntry(LogEvent::LogEvents(value), 0, false);
            const QString key = QString::fromLatin1(events.key(i));
            QVERIFY2(!entry.value("text").toString().startsWith("Unknown event"), qPrintable(key));
            const bool emptyDescription = value == 0 || value > 0x0FFF;
            QVERIFY2(entry.value("description").toString().isEmpty() == emptyDescription, qPrintable(key));
        }
    }

    void badArgumentTypes()
    {
        // Argument types outside those handled, here 18 and -1, render as an empty string rather
        // than as a number.
        QCOMPARE(c->argumentToString(LogEvent::LogEventArgType(18), 5), QString());
        QCOMPARE(c->argumentToString(LogEvent::LogEventArgType(-1), 5), QString());
        // 0x8000 read as signed 16-bit is -32768, and dividing by ten gives -3276.8.
        QCOMPARE(c->argumentToString(LogEvent::ARG_DECI_SIGNED, 0x8000), QStringLiteral("-3276.8"));
        QCOMPARE(c->argumentToString(LogEvent::ARG_DURATION, 3661), QStringLiteral("1h 1m 1s"));
    }

    void logEntry()
    {
        const LogEntry entry(1700000000123ull, 1, 70000, 0x4010, 0x01F4, "pcb", "module");
        QCOMPARE(entry.property("time").toString(), QStringLiteral("1700000000123"));
        QCOMPARE(entry.ticks(), 0u);
        // 70000 does not fit in 16 bits, so the start counter must be stored wider than the event
        // argument.
        QCOMPARE(entry.numberofstarts(), 70000u);
        QCOMPARE(entry.property("eventID").toUInt(), 0x4010u);
        QCOMPARE(entry.pcbserial(), QStringLiteral("pcb"));
        QCOMPARE(entry.moduleserial(), QStringLiteral("module"));
    }
};

// QTEST_GUILESS_MAIN builds main() around a QCoreApplication. The .moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestEventCatalogue)
#include "tst_eventcatalogue.moc"
