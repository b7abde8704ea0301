/*
 * Parses one control line into words and runs it against the Vehicle. Commands cover ignition, leg
 * supply, silencing and restarting nodes, reading and writing entries, driving input channels,
 * faults, bus pacing and statistics. execute tries each command in turn and returns the answer of
 * the first one whose name, argument count and number ranges all match. A line no branch accepts
 * falls through to a single "unknown command" error, and an unmatched fault line to "unknown
 * fault". Answers start with "ok" or "error: ", except help; help and list answers span several
 * lines.
 */
#include "controlprotocol.h"

#include "vehicle.h"

#include <algorithm>

namespace vehiclesim {

namespace {

bool number(const QString& text, qint64 min, qint64 max, qint64& value)
{
    bool ok = false;
    value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toLongLong(&ok, 16)
                                                                       : text.toLongLong(&ok, 10);
    return ok && value >= min && value <= max;
}

bool onOff(const QString& text, bool& on)
{
    // Only the exact lowercase words match; "On" is rejected and leaves on false.
    on = text == QLatin1String("on");
    return on || text == QLatin1String("off");
}

QString answer(bool ok, const QString& error, const QString& detail = QString())
{
    // A detail follows "ok " on the same line, and error is used only when ok is false.
    return ok ? (detail.isEmpty() ? QStringLiteral("ok") : QStringLiteral("ok ") + detail) : QStringLiteral("error: ") + error;
}

} // namespace

ControlProtocol::ControlProtocol(Vehicle& vehicle, QObject* parent) : QObject(parent), m_vehicle(vehicle) {}

QString ControlProtocol::help()
{
    return QStringLiteral(
        "ok commands:\n"
        "  list                          modules, their mode and bus\n"
        "  ignition on|off               switch the whole vehicle\n"
        "  leg L on|off                  supply of leg L (legs of a CPU in diagnostic mode, or without CPU)\n"
        "  silence N | revive N          node N stops or resumes answering\n"
        "  restart N                     power-cycle node N\n"
        "  access N 1|2|3                access level sent by CPU N\n"
        "  event N ID [ARGUMENT]         add an event to the log that keeps node N's events\n"
        "  get N IIIIsubSS               value of an entry (hex bytes, little-endian)\n"
        "  set N IIIIsubSS VALUE         change an entry as the module itself would (an input stops moving)\n"
        "  channel N IIIIsubSS hold VALUE                 hold an input (pedal, HMI, digital) at a raw value\n"
        "  channel N IIIIsubSS sweep FROM TO MS           move it once FROM -> TO (held a fifth of MS) -> FROM, then hold FROM\n"
        "  channel N IIIIsubSS idle|kickdown LEADER REST ACTIVE\n"
        "                                a switch channel: ACTIVE while LEADER (a held or swept channel) is past\n"
        "                                5 % (idle switch) or 90 % (kick-down) of its travel, else REST\n"
        "  channel N IIIIsubSS free       the input goes back to the scenario's generator\n"
        "  writes N                      the writes node N took over the bus since last asked (IIIIsubSS=value)\n"
        "  fault loss RATE | latency MS | abort N | flash-error NODE | bad-image NODE | refuse-writes NODE | mute-sdo NODE | corrupt RATE\n"
        "        | clear\n"
        "  pace on|off                   1 Mbit/s bus timing\n"
        "  stats                         frames carried and bus time\n"
        "  quit");
}

QString ControlProtocol::execute(const QString& line)
{
    // After simplified, a blank line splits into no words because of SkipEmptyParts, which leads
    // to the "empty command" answer.
    const QStringList w = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.isEmpty())
        return answer(false, QStringLiteral("empty command"));
    const QString& command = w[0];
    QString error;
    qint64 a = 0, b = 0;
    bool on = false;

    if (command == QLatin1String("help"))
        return help();
    if (command == QLatin1String("list"))
        return QStringLiteral("ok ") + QString::number(m_vehicle.modules().size()) + QStringLiteral(" modules\n")
               + m_vehicle.describe().join(QLatin1Char('\n'));
    if (command == QLatin1String("quit")) {
        // The signal is emitted before the answer is returned, so the caller still writes "ok".
        emit quitRequested();
        return answer(true, QString());
    }
    if (command == QLatin1String("ignition") && w.size() == 2 && onOff(w[1], on)) {
        m_vehicle.setIgnition(on);
        return answer(true, QString());
    }
    // Only the range 0 to 15 is checked here; Vehicle::setLegPower decides whether the leg may be
    // switched and fills error when it may not.
    if (command == QLatin1String("leg") && w.size() == 3 && number(w[1], 0, 15, a) && onOff(w[2], on))
        return answer(m_vehicle.setLegPower(int(a), on, error), error);
    if ((command == QLatin1String("silence") || command == QLatin1String("revive")) && w.size() == 2
        && number(w[1], 1, 127, a))
        return answer(m_vehicle.setSilent(int(a), command == QLatin1String("silence"), error), error);
    if (command == QLatin1String("restart") && w.size() == 2 && number(w[1], 1, 127, a))
        return answer(m_vehicle.restartModule(int(a), error), error);
    // The level is only range-checked here as 0 to 255.
    if (command == QLatin1String("access") && w.size() == 3 && number(w[1], 1, 127, a) && number(w[2], 0, 255, b))
        return answer(m_vehicle.setAccessLevel(int(a), int(b), error), error);
    if (command == QLatin1String("event") && (w.size() == 3 || w.size() == 4) && number(w[1], 1, 127, a)
        && number(w[2], 0, 0xFFFF, b)) {
        qint64 argument = 0;
        // The argument is optional and is 0 when omitted; when given, it must fit 16 bits.
        if (w.size() == 4 && !number(w[3], 0, 0xFFFF, argument))
            return answer(false, QStringLiteral("argument must be 0 to 65535"));
        return answer(m_vehicle.addEvent(int(a), uint16_t(b), uint16_t(argument), error), error);
    }
    if ((command == QLatin1String("get") || command == QLatin1String("set")) && w.size() >= 3
        && number(w[1], 1, 127, a)) {
        Address address;
        Module* m = m_vehicle.module(int(a));
        // The entry text is checked before the node, so a malformed entry is reported even for a
        // node that is not running.
        if (!ScenarioParser::parseAddress(w[2], address))
            return answer(false, QStringLiteral("entry must look like 2004sub1"));
        if (!m || !m->node())
            return answer(false, QStringLiteral("node %1 is not running").arg(a));
        std::vector<uint8_t> v = m->node()->value(address.first, address.second);
        // An empty value means the node has no such entry. Otherwise its size sets how many bytes
        // set writes.
        if (v.empty())
            return answer(false, QStringLiteral("node %1 has no entry %2").arg(a).arg(w[2]));
        if (command == QLatin1String("set")) {
            qint64 value = 0;
            // Accepts both signed and unsigned 32-bit values and refuses entries over 8 bytes. The
            // value is then stored little-endian and cut to the entry's width: 0x1234 in a 1-byte
            // entry stores 0x34, and -1 in 2 bytes gives FF FF.
            if (w.size() != 4 || !number(w[3], -0x80000000LL, 0xFFFFFFFFLL, value) || v.size() > 8)
                return answer(false, QStringLiteral("set N IIIIsubSS VALUE with a number for a numeric entry"));
            for (size_t i = 0; i < v.size(); ++i)
                v[i] = uint8_t(quint64(value) >> (8 * i));
            // Whoever sets an input takes it over from its generator.
            QVector<GeneratorSpec>& generators = m->state().spec.generators;
            // Every generator for this address goes, along with any channel drive, so neither
            // moves the input after this write.
            generators.erase(std::remove_if(generators.begin(), generators.end(),
                                            [&](const GeneratorSpec& g) { return g.object == address; }),
                             generators.end());
            m->state().drives.remove(address);
            m->node()->set_value(address.first, address.second, v);
            return answer(true, QString());
        }
        QString hex;
        for (uint8_t byte : v)
            hex += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
        return answer(true, QString(), hex);
    }
    if (command == QLatin1String("channel") && w.size() >= 4 && number(w[1], 1, 127, a))
        return channel(int(a), w.mid(2));
    if (command == QLatin1String("writes") && w.size() == 2 && number(w[1], 1, 127, a)) {
        Module* m = m_vehicle.module(int(a));
        if (!m)
            return answer(false, QStringLiteral("no node %1").arg(a));
        // The journal is read and then cleared, so each write is reported once; an empty journal
        // answers a plain "ok".
        const QString journal = m->state().writeJournal.join(QLatin1Char(' '));
        m->state().writeJournal.clear();
        return journal.isEmpty() ? answer(true, QString()) : answer(true, QString(), journal);
    }
    if (command == QLatin1String("pace") && w.size() == 2 && onOff(w[1], on)) {
        m_vehicle.bus()->setPaced(on);
        return answer(true, QString());
    }
    if (command == QLatin1String("stats")) {
        const BusSegment* bus = m_vehicle.bus();
        return answer(true, QString(), QStringLiteral("frames %1 bus-time-us %2").arg(bus->framesCarried()).arg(bus->busyMicroseconds()));
    }
    if (command == QLatin1String("fault") && w.size() >= 2) {
        Faults& f = m_vehicle.faults();
        const QString& kind = w[1];
        // Zeroes the three rates, calls abortTransfer(0) and empties all four node sets.
        if (kind == QLatin1String("clear") && w.size() == 2) {
            f.lossRate = 0;
            f.latencyMs = 0;
            f.corruptRate = 0;
            f.abortTransfer(0);
            f.flashErrorNodes.clear();
            f.badImageNodes.clear();
            f.refuseWriteNodes.clear();
            f.muteSdoNodes.clear();
            return answer(true, QString());
        }
        if (w.size() != 3)
            return answer(false, QStringLiteral("fault %1 takes one value").arg(kind));
        bool ok = false;
        // Parsed once for every kind, but only loss and corrupt use it, and only within 0 to 1.
        const double rate = w[2].toDouble(&ok);
        if ((kind == QLatin1String("loss") || kind == QLatin1String("corrupt")) && ok && rate >= 0 && rate <= 1) {
            (kind == QLatin1String("loss") ? f.lossRate : f.corruptRate) = rate;
            return answer(true, QString());
        }
        // Latency is limited to 0 to 10000 ms.
        if (kind == QLatin1String("latency") && number(w[2], 0, 10000, a)) {
            f.latencyMs = int(a);
            return answer(true, QString());
        }
        // Takes 0 to 1000000; clear passes 0.
        if (kind == QLatin1String("abort") && number(w[2], 0, 1000000, a)) {
            f.abortTransfer(int(a));
            return answer(true, QString());
        }
        if (kind == QLatin1String("mute-sdo") && number(w[2], 1, 127, a)) {
            f.muteSdoNodes.insert(int(a));
            return answer(true, QString());
        }
        if (kind == QLatin1String("refuse-writes") && number(w[2], 1, 127, a)) {
            f.refuseWriteNodes.insert(int(a));
            return answer(true, QString());
        }
        if ((kind == QLatin1String("flash-error") || kind == QLatin1String("bad-image")) && number(w[2], 1, 127, a)) {
            (kind == QLatin1String("flash-error") ? f.flashErrorNodes : f.badImageNodes).insert(int(a));
            return answer(true, QString());
        }
        // Reached for an unknown kind, or for a known kind whose value fails its range check.
        return answer(false, QStringLiteral("unknown fault or bad value: %1").arg(line.simplified()));
    }
    return answer(false, QStringLiteral("unknown command or wrong arguments: %1 (try \"help\")").arg(line.simplified()));
}

QString ControlProtocol::channel(int node, const QStringList& w)
{
    // w: entry, kind, arguments
    Module* m = m_vehicle.module(node);
    Address address, leader;
    // The entry is parsed before the node is looked up, matching get and set, so a malformed entry
    // is reported first.
    if (!ScenarioParser::parseAddress(w[0], address))
        return answer(false, QStringLiteral("entry must look like 6401sub7"));
    if (!m || !m->node())
        return answer(false, QStringLiteral("node %1 is not running").arg(node));
    // Only an entry the node has can be driven.
    if (m->node()->value(address.first, address.second).empty())
        return answer(false, QStringLiteral("node %1 has no entry %2").arg(node).arg(w[0]));
    const QString& kind = w[1];
    QMap<Address, ChannelDrive>& drives = m->state().drives;
    // free only drops the drive, leaving the generators in place, so the scenario's generator
    // moves the input again.
    if (kind == QLatin1String("free") && w.size() == 2) {
        drives.remove(address);
        return answer(true, QString());
    }
    // Values may range over ±0xFFFFFFFF and are stored as double.
    const qint64 limit = 0xFFFFFFFFLL;
    qint64 x = 0, y = 0, z = 0;
    ChannelDrive d;
    // Stays -1 while the arguments are checked and is set to the simulation clock just before
    // insertion.
    d.startMs = -1;
    if (kind == QLatin1String("hold") && w.size() == 3 && number(w[2], -limit, limit, x)) {
        d.kind = ChannelDrive::Kind::hold;
        d.from = double(x);
    } else if (kind == QLatin1String("sweep") && w.size() == 5 && number(w[2], -limit, limit, x)
               && number(w[3], -limit, limit, y) && number(w[4], 10, 3600000, z)) {
        d.kind = ChannelDrive::Kind::sweep;
        d.from = double(x);
        d.to = double(y);
        d.periodMs = int(z);
    } else if ((kind == QLatin1String("idle") || kind == QLatin1String("kickdown")) && w.size() == 5
               && ScenarioParser::parseAddress(w[2], leader) && number(w[3], -limit, limit, x)
               && number(w[4], -limit, limit, y)) {
        // The leader must already be driven on this node and cannot be the channel itself.
        if (!drives.contains(leader) || leader == address)
            return answer(false, QStringLiteral("the leader %1 must be a held or swept channel").arg(w[2]));
        d.kind = kind == QLatin1String("idle") ? ChannelDrive::Kind::idleSwitch : ChannelDrive::Kind::kickDown;
        d.leader = leader;
        d.rest = double(x);
        d.active = double(y);
    } else {
        return answer(false, QStringLiteral("channel N IIIIsubSS hold V | sweep FROM TO MS | idle|kickdown LEADER REST "
                                            "ACTIVE | free"));
    }
    d.startMs = simClockMs();
    // QMap::insert replaces any drive already on this address.
    drives.insert(address, d);
    return answer(true, QString());
}

} // namespace vehiclesim
