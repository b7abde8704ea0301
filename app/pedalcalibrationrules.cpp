/*
 * Holds the pure rules of the pedal calibration. They turn a stream of raw values into channel
 * state, compare pedal channels and build the list of writes for OK, without touching the network.
 * Catalogue entry names are composed here from the mode, the channel and the field, so the watcher
 * and the plan use the same names.
 */
#include "pedalcalibrationrules.h"

#include <QtMath>

namespace PedalCalibrationRules {

namespace {

// For example (true, 0, "raw") gives "standalone.pedal1.raw"; channels count from 0 here and from
// 1 in the names.
QString pedalEntry(bool standalone, int channel, const char* what)
{
    return QStringLiteral("%1.pedal%2.%3")
        .arg(standalone ? QStringLiteral("standalone") : QStringLiteral("accelerator"))
        .arg(channel + 1)
        .arg(QLatin1String(what));
}

// Uses the same prefix as pedalEntry(), so (false, 2) gives "accelerator.channel3.type".
QString channelTypeEntry(bool standalone, int channel)
{
    return QStringLiteral("%1.channel%2.type")
        .arg(standalone ? QStringLiteral("standalone") : QStringLiteral("accelerator"))
        .arg(channel + 1);
}

// HMI inputs 0, 1 are analogue, 2, 3 digital.
QString hmiEntry(int input, const char* what)
{
    // Input 3 with "min" gives "standalone.hmiDigital2.min": input % 2 + 1 numbers each kind from
    // 1.
    return QStringLiteral("standalone.%1%2.%3")
        .arg(input < 2 ? QStringLiteral("hmiAnalog") : QStringLiteral("hmiDigital"))
        .arg(input % 2 + 1)
        .arg(QLatin1String(what));
}

} // namespace

double travel(double value, double min, double max, double zero)
{
    // Also catches an empty or inverted span, which would otherwise divide by zero or go negative.
    if (!(max > min))
        return 0;
    const double v = qBound(min, value, max);
    // With min 100, max 1100 and the rest at 100, a value of 600 has travelled 500 of 1000, so 50;
    // a rest at neither end gives 0.
    const double distance = zero == min ? v - min : zero == max ? max - v : 0;
    return 100 * distance / (max - min);
}

Channel Channel::tracked(double newValue, double seenMin, double seenMax) const
{
    Channel s;
    s.value = newValue;
    // The seen extremes are widened by the new value, which the property's own min and max may not
    // include yet.
    s.min = qMin(seenMin, newValue);
    s.max = qMax(seenMax, newValue);
    // Strictly more than minimumSpan: a span of exactly 250 is not yet valid.
    s.valid = s.max - s.min > minimumSpan;
    s.zero = zero;
    // A rest of exactly 0 counts as unset, so the first value is taken; a channel whose first
    // value is 0 takes the next one instead.
    if (zero == 0) {
        s.zero = newValue;
        return s;
    }
    // Until the span is valid, direction, percent and percentValid keep the defaults of the fresh
    // Channel: false and 0.
    if (s.valid) {
        // The rest snaps to the nearer end: with rest 300, min 300 and max 900 the channel ascends
        // and its rest stays 300.
        s.ascending = qAbs(zero - s.min) < qAbs(s.max - zero);
        s.descending = !s.ascending;
        s.zero = s.ascending ? qMin(s.min, newValue) : qMax(s.max, newValue);
        s.percent = travel(newValue, s.min, s.max, s.zero);
        s.percentValid = true;
    }
    return s;
}

QVariantMap Channel::toMap() const
{
    return {{QStringLiteral("zero"), zero},         {QStringLiteral("min"), min},
            {QStringLiteral("max"), max},           {QStringLiteral("value"), value},
            {QStringLiteral("percent"), percent},   {QStringLiteral("valid"), valid},
            {QStringLiteral("ascending"), ascending}, {QStringLiteral("descending"), descending},
            {QStringLiteral("percentValid"), percentValid}};
}

bool proportional(const Channel& a, const Channel& b)
{
    // Unknown travels count as proportional; 80 against 30 differ by 50, which is more than 40, so
    // those are not.
    return !(a.percentValid && b.percentValid && qAbs(a.percent - b.percent) > proportionalTolerance);
}

PedalStatus pedalStatus(const std::array<Channel, 3>& pedal, bool proportional1, bool proportional2)
{
    // Channels 0 and 1 must both be valid before anything else is judged.
    if (!(pedal[0].valid && pedal[1].valid))
        return PedalStatus::calibrate;
    // Channel 2 counts as a kick-down switch once it moved far enough and left channel 0's travel.
    const bool kickDown = pedal[2].valid && !proportional2;
    if (proportional1)
        return kickDown ? PedalStatus::kickdown : PedalStatus::pedal;
    return kickDown ? PedalStatus::idleKickdown : PedalStatus::none;
}

Plan plan(bool standalone, const std::array<Channel, 3>& pedal, const QVector<Channel>& hmi, bool proportional1,
          bool proportional2)
{
    Plan p;
    int validHmi = 0;
    for (const Channel& c : hmi)
        validHmi += c.valid ? 1 : 0;
    // A refused plan carries no writes and no items.
    if (validHmi > 2) {
        p.refused = true;
        return p;
    }
    // HMI entries are written only when at least one input was moved; otherwise they are left as
    // they are.
    if (validHmi > 0) {
        for (int h = 0; h < hmi.size() && h < 4; ++h) {
            const Channel& c = hmi[h];
            if (c.valid) {
                // A margin of 2 % keeps the ends reachable.
                const double margin = 0.02 * (c.max - c.min);
                p.writes << Write{hmiEntry(h, "min"), double(qRound(c.min + margin))}
                         << Write{hmiEntry(h, "max"), double(qRound(c.max - margin))}
                         << Write{hmiEntry(h, "zero"), double(qRound(c.value))};
                p.items << h;
            } else {
                // An unmoved input gets a zero range; only the digital ones also have their rest
                // cleared.
                p.writes << Write{hmiEntry(h, "min"), 0} << Write{hmiEntry(h, "max"), 0};
                if (h >= 2)
                    p.writes << Write{hmiEntry(h, "zero"), 0};
            }
        }
    }
    // Pedal entries are written only when channels 0 and 1 are valid, so the invalid-channel
    // branch below can only be taken by channel 2, which is then disabled.
    if (pedal[0].valid && pedal[1].valid) {
        // Channels 1 and 2 that do not follow channel 0 are switches at one end of the travel.
        struct Switched { double zero; int type; };
        const Switched switched[3] = {{0, typeUndefined}, {0x08FF, typeSwitchedUp}, {0x62FF, typeSwitchedDown}};
        // Channel 0 is the reference and is always proportional.
        const bool isProportional[3] = {true, proportional1, proportional2};
        for (int k = 0; k < 3; ++k) {
            const Channel& ch = pedal[k];
            if (!ch.valid) {
                p.writes << Write{pedalEntry(standalone, k, "max"), 0} << Write{pedalEntry(standalone, k, "min"), 0}
                         << Write{pedalEntry(standalone, k, "zero"), 0}
                         << Write{channelTypeEntry(standalone, k), typeDisabled};
            } else if (isProportional[k]) {
                p.writes << Write{pedalEntry(standalone, k, "max"), double(qRound(ch.max))}
                         << Write{pedalEntry(standalone, k, "min"), double(qRound(ch.min))}
                         << Write{pedalEntry(standalone, k, "zero"), double(qRound(ch.value))}
                         << Write{channelTypeEntry(standalone, k), typeUndefined};
            } else {
                // A switched channel keeps its measured range, but its rest is the fixed value
                // from the table instead of the measured one.
                p.writes << Write{pedalEntry(standalone, k, "max"), double(qRound(ch.max))}
                         << Write{pedalEntry(standalone, k, "min"), double(qRound(ch.min))}
                         << Write{pedalEntry(standalone, k, "zero"), switched[k].zero}
                         << Write{channelTypeEntry(standalone, k), double(switched[k].type)};
            }
        }
        // The pedal is one item, however many of its channels were written.
        p.items << pedalItem;
    }
    return p;
}

QString pedalRawEntry(bool standalone, int channel)
{
    return pedalEntry(standalone, channel, "raw");
}

QString hmiRawEntry(int input)
{
    return hmiEntry(input, "raw");
}

} // namespace PedalCalibrationRules
