// Event-log look-ups per second, against a bare map look-up of the same texts.
#include "benchutil.h"
#include "commons.h"

#include <QCoreApplication>
#include <QMap>
#include <QMetaEnum>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Commons* commons = Commons::instance();

    // Identifiers as a module log mixes them: every catalogued code at every level.
    const QMetaEnum events = QMetaEnum::fromType<LogEvent::LogEvents>();
    std::vector<quint16> ids;
    QMap<quint16, QString> bareTexts;
    for (int i = 0; i < events.keyCount(); ++i) {
        const quint16 code = quint16(events.value(i));
        for (quint16 level : {0x1000, 0x2000, 0x3000, 0x4000})
            ids.push_back(quint16((code & 0x0FFF) | level));
        bareTexts.insert(code & 0x0FFF, QString::fromLatin1(events.key(i)));
    }

    constexpr int lookupsPerRound = 100000;
    size_t sink = 0;
    const double ours = bench::medianSeconds(15, [&] {
        for (int i = 0; i < lookupsPerRound; ++i) {
            const quint16 id = ids[size_t(i) % ids.size()];
            sink += size_t(commons->getLogEntry(LogEvent::LogEvents(id), quint16(i)).value("text").toString().size());
        }
    });
    const double bare = bench::medianSeconds(15, [&] {
        for (int i = 0; i < lookupsPerRound; ++i) {
            const quint16 id = ids[size_t(i) % ids.size()];
            sink += size_t(bareTexts.value(id & 0x0FFF).size() + QString::number(i).size());
        }
    });

    bench::report("getLogEntry look-ups per second (median)", lookupsPerRound / ours, "/s");
    bench::report("bare map look-up + number text per second (median)", lookupsPerRound / bare, "/s");
    bench::report("getLogEntry time / bare look-up time", ours / bare, "x");
    return sink == 0; // keeps the work from being optimised away
}
