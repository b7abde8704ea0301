// The modules' SDO servers, byte for byte, against exchanges written down from
// the protocol (not produced by our client): "> " frames are sent, "< " frames
// must be exactly the answers on the SDO channel, "= " frames are awaited first.
#include "simtest.h"

#include <QtTest>

using namespace vehiclesim;

// Each row runs a scenario in this process (a Vehicle, no separate program) and plays its script
// against module 5 through a probe on the vehicle's bus, so the answers checked are the server's
// own frames, not what a client library makes of them.
class TestVehicleSdo : public QObject
{
    Q_OBJECT

private slots:
    // Every script line is a prefix character, a space and a frame as the cob-id followed by data
    // bytes; exchange() cuts off the first two characters and hands the rest to simtest::parse.
    void exchange_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("script");

        QTest::newRow("expedited upload of 32, 16 and 8 bits") << "standalone" << QStringList{
            "> 605 40 00 10 00 00 00 00 00", "< 585 43 00 10 00 00 02 04 30",
            "> 605 40 06 20 00 00 00 00 00", "< 585 4B 06 20 00 32 00 00 00",
            "> 605 40 0A 20 00 00 00 00 00", "< 585 4F 0A 20 00 01 00 00 00"};
        QTest::newRow("segmented upload") << "standalone" << QStringList{
            "> 605 40 08 10 00 00 00 00 00", "< 585 41 08 10 00 06 00 00 00",
            "> 605 60 00 00 00 00 00 00 00", "< 585 03 4D 6F 64 75 6C 65 00"};
        QTest::newRow("upload toggle error") << "standalone" << QStringList{
            "> 605 40 08 10 00 00 00 00 00", "< 585 41 08 10 00 06 00 00 00",
            "> 605 70 00 00 00 00 00 00 00", "< 585 80 08 10 00 00 00 03 05"};
        QTest::newRow("expedited download, read back") << "standalone" << QStringList{
            "> 605 2B 06 20 00 C8 00 00 00", "< 585 60 06 20 00 00 00 00 00",
            "> 605 40 06 20 00 00 00 00 00", "< 585 4B 06 20 00 C8 00 00 00",
            "> 605 22 0A 20 00 00 00 00 00", "< 585 60 0A 20 00 00 00 00 00",
            "> 605 40 0A 20 00 00 00 00 00", "< 585 4F 0A 20 00 00 00 00 00"};
        QTest::newRow("segment outside a transfer") << "standalone" << QStringList{
            "> 605 60 00 00 00 00 00 00 00", "< 585 80 00 00 00 01 00 04 05"};
        QTest::newRow("aborts") << "standalone" << QStringList{
            // object and sub-index missing
            "> 605 40 00 50 00 00 00 00 00", "< 585 80 00 50 00 00 00 02 06",
            "> 605 40 08 20 09 00 00 00 00", "< 585 80 08 20 09 11 00 09 06",
            // read-only entry, wrong sizes
            "> 605 23 00 10 00 01 02 03 04", "< 585 80 00 10 00 02 00 01 06",
            "> 605 2F 06 20 00 01 00 00 00", "< 585 80 06 20 00 13 00 07 06",
            "> 605 23 06 20 00 01 00 00 00", "< 585 80 06 20 00 12 00 07 06",
            // unknown command specifier
            "> 605 E0 00 10 00 00 00 00 00", "< 585 80 00 10 00 01 00 04 05",
            // the module's own refusals: event memory only emptied, "save" only with its signature
            "> 605 23 08 20 05 01 00 00 00", "< 585 80 08 20 05 30 00 09 06",
            "> 605 23 10 10 01 00 00 00 00", "< 585 80 10 10 01 20 00 00 08",
            "> 605 23 10 10 01 73 61 76 65", "< 585 60 10 10 01 00 00 00 00"};
        // Run without the erase prefix: the download is still started and the data segment still
        // acknowledged, and the refusal only comes as the answer to the last segment.
        QTest::newRow("bootloader: write-only data, refused before erase") << "bootloader" << QStringList{
            "> 605 40 50 1F 01 00 00 00 00", "< 585 80 50 1F 01 01 00 01 06",
            "> 605 21 50 1F 01 0A 00 00 00", "< 585 60 50 1F 01 00 00 00 00",
            "> 605 00 04 09 09 24 AA BB CC", "< 585 20 00 00 00 00 00 00 00",
            "> 605 19 DD 2C C9 00 00 00 00", "< 585 80 50 1F 01 22 00 00 08"};
        // Prefix for the bootloader rows that need an erased memory: after the write is
        // acknowledged, the "= " line holds the script until that frame shows up on 085, so the
        // download that follows never starts before it.
        const QStringList erase{"> 605 2F 51 1F 01 03 00 00 00", "< 585 60 51 1F 01 00 00 00 00",
                                "= 085 00 FF 01 1F 00 00 00 00"};
        QTest::newRow("bootloader: segmented download") << "bootloader" << erase + QStringList{
            "> 605 21 50 1F 01 0A 00 00 00", "< 585 60 50 1F 01 00 00 00 00",
            "> 605 00 04 09 09 24 AA BB CC", "< 585 20 00 00 00 00 00 00 00",
            "> 605 19 DD 2C C9 00 00 00 00", "< 585 30 00 00 00 00 00 00 00",
            "> 605 40 56 1F 01 00 00 00 00", "< 585 43 56 1F 01 04 09 09 24"};
        QTest::newRow("bootloader: segmented download toggle error") << "bootloader" << erase + QStringList{
            "> 605 21 50 1F 01 0A 00 00 00", "< 585 60 50 1F 01 00 00 00 00",
            "> 605 10 04 09 09 24 AA BB CC", "< 585 80 50 1F 01 00 00 03 05"};
        // The data segment has no answer line: nothing is answered per segment, and the next
        // expected answer is the one to the frame that ends the block.
        QTest::newRow("bootloader: block download") << "bootloader" << erase + QStringList{
            "> 605 C2 50 1F 01 0A 00 00 00", "< 585 A0 50 1F 01 7F 00 00 00",
            "> 605 01 04 09 09 24 AA BB CC",
            "> 605 82 DD 2C C9 00 00 00 00", "< 585 A2 02 7F 00 00 00 00 00",
            "> 605 D1 00 00 00 00 00 00 00", "< 585 A1 00 00 00 00 00 00 00",
            "> 605 40 56 1F 01 00 00 00 00", "< 585 43 56 1F 01 04 09 09 24"};
        // Same transfer as the block download, but the size announced in the first frame is one
        // byte more than is sent, so the end of the transfer is refused instead of confirmed.
        QTest::newRow("bootloader: block end in the bare form, wrong length") << "bootloader" << erase + QStringList{
            "> 605 C2 50 1F 01 0B 00 00 00", "< 585 A0 50 1F 01 7F 00 00 00",
            "> 605 01 04 09 09 24 AA BB CC",
            "> 605 82 DD 2C C9 00 00 00 00", "< 585 A2 02 7F 00 00 00 00 00",
            "> 605 10 00 00 00 00 00 00 00", "< 585 80 50 1F 01 10 00 07 06"};
        // The transfer itself ends without an abort; the difference from the good image shows only
        // in the entry read back afterwards.
        QTest::newRow("bootloader: a corrupt image is not identified") << "bootloader" << erase + QStringList{
            "> 605 C2 50 1F 01 0A 00 00 00", "< 585 A0 50 1F 01 7F 00 00 00",
            "> 605 01 04 09 09 24 AA BB CC",
            "> 605 82 DD 2C C8 00 00 00 00", "< 585 A2 02 7F 00 00 00 00 00",
            "> 605 10 00 00 00 00 00 00 00", "< 585 A1 00 00 00 00 00 00 00",
            "> 605 40 56 1F 01 00 00 00 00", "< 585 43 56 1F 01 00 00 00 00"};
    }

    // Starts the vehicle, waits for module 5 to reach the mode its scenario boots into, then walks
    // the script in order: "> " sends, "< " consumes the next frame on an answer channel, "= "
    // waits for a frame seen at any time.
    void exchange()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, script);
        Vehicle vehicle(simtest::scenario(scenario));
        simtest::Probe probe(*vehicle.bus());
        QString error;
        QVERIFY(vehicle.start(error));
        // Only the scenario named "bootloader" expects bootloader mode; every other scenario
        // expects the application.
        const Module::Mode mode = scenario == "bootloader" ? Module::Mode::bootloader : Module::Mode::application;
        QVERIFY(simtest::waitForMode(vehicle, 5, mode));

        // The cob-ids of all expected answers; frames on other ids, such as heartbeats or the
        // emergency awaited by "= ", are passed over when matching answers and in the closing
        // check.
        QSet<uint16_t> answerChannels;
        for (const QString& line : script) {
            if (line.startsWith('<'))
                answerChannels.insert(simtest::parse(line.mid(2)).cob_id);
        }
        int seen = 0; // frames of probe.frames already checked
        // Scans probe.frames from seen, returns the first frame on an answer channel and moves
        // seen past it; frames skipped on the way are never looked at again, and after 3000 ms
        // without a match it returns false.
        const auto nextAnswer = [&](kaco::Message& out) {
            return QTest::qWaitFor([&] {
                for (; seen < probe.frames.size(); ++seen) {
                    if (answerChannels.contains(probe.frames[seen].cob_id)) {
                        out = probe.frames[seen++];
                        return true;
                    }
                }
                return false;
            }, 3000);
        };
        for (const QString& line : script) {
            const QString frameText = line.mid(2);
            if (line.startsWith('>')) {
                probe.send(frameText);
            } else if (line.startsWith('<')) {
                kaco::Message answer;
                QVERIFY2(nextAnswer(answer), qPrintable("no answer, expected " + frameText));
                // When the expected frame parses with a non-zero length, both sides go through
                // simtest::text so spacing and case cannot matter; otherwise the received text is
                // compared with the line as written.
                QCOMPARE(simtest::text(answer), simtest::parse(frameText).len ? simtest::text(simtest::parse(frameText)) : frameText);
            } else {
                const kaco::Message awaited = simtest::parse(frameText);
                // Searches every frame captured since the start rather than from seen, so a frame
                // that arrived before this line still counts, and seen is left as it was.
                QVERIFY2(QTest::qWaitFor([&] {
                    for (const kaco::Message& f : qAsConst(probe.frames))
                        if (simtest::text(f) == simtest::text(awaited))
                            return true;
                    return false;
                }, 5000), qPrintable("never came: " + frameText));
            }
        }
        // Nothing else was said on the SDO channel.
        QTest::qWait(20);
        // After a short pause any further frame on an answer channel is a failure, e.g. a second
        // reply to a single request.
        for (; seen < probe.frames.size(); ++seen)
            QVERIFY2(!answerChannels.contains(probe.frames[seen].cob_id), qPrintable("extra " + simtest::text(probe.frames[seen])));
    }
};

QTEST_GUILESS_MAIN(TestVehicleSdo)
#include "tst_vehiclesim_sdo.moc"
