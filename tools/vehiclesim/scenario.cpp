/*
 * Reads a scenario from JSON into a Scenario, checking every field and turning the first bad one
 * into a message with the file, the line and the field's path. The helpers in the anonymous
 * namespace each validate one value and throw FieldError through fail() instead of returning a
 * status, so module(), event() and generator() read straight down. parse() is the only place that
 * catches, and it maps a dotted path such as "modules[2].events[0].id" back to a line through
 * JsonLocator. parseSerial and parseAddress are also public helpers, and they report failure by
 * returning false.
 */
#include "scenario.h"

#include "commons.h"
#include "jsonlocator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSet>

namespace vehiclesim {

namespace {

// Carries a failing field's dotted path and its message from deep inside the checks up to the
// catch in parse(); the path is empty for errors about the document as a whole.
struct FieldError {
    QString path;
    QString message;
};

// It never returns, so every check can be written as "if bad, fail" with no else branch and no
// value to hand back.
[[noreturn]] void fail(const QString& path, const QString& message)
{
    throw FieldError{path, message};
}

// Integers may be written as JSON numbers or as text ("0x1F", "42").
qint64 integer(const QJsonValue& v, const QString& path, qint64 min, qint64 max)
{
    qint64 n = 0;
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Rejects fractions such as 3.5, because casting to qint64 and back no longer gives the
        // same double.
        if (d != double(qint64(d)))
            fail(path, QStringLiteral("must be a whole number"));
        n = qint64(d);
    } else if (v.isString()) {
        bool ok = false;
        const QString s = v.toString().trimmed();
        // A "0x" prefix in either case switches to base 16, so "0x1F" gives 31 and "42" gives 42;
        // a sign before the prefix, as in "-0x10", is not stripped and then fails the base-10
        // parse.
        n = s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? s.mid(2).toLongLong(&ok, 16) : s.toLongLong(&ok, 10);
        if (!ok)
            fail(path, QStringLiteral("\"%1\" is not a number").arg(s));
    } else {
        // An absent key arrives here as an undefined value, so any field read without a contains()
        // check, such as an event's argument or a generator's min, is in effect required and is
        // reported as "must be a number".
        fail(path, QStringLiteral("must be a number"));
    }
    // The bounds apply to both spellings, so "0x100" given for an 8-bit field is reported as 256
    // being out of range.
    if (n < min || n > max)
        fail(path, QStringLiteral("%1 is out of range %2 to %3").arg(n).arg(min).arg(max));
    return n;
}

QString textOf(const QJsonValue& v, const QString& path)
{
    if (!v.isString())
        fail(path, QStringLiteral("must be a text"));
    return v.toString();
}

uint32_t deviceType(const QJsonValue& v, const QString& path)
{
    // Symbolic names that begin with DEVTYPE_ are looked up in the Commons::DeviceType enum
    // through Qt's meta-object data; anything else, including other text, goes through integer()
    // as a number of up to 32 bits.
    if (v.isString() && v.toString().startsWith(QLatin1String("DEVTYPE_"))) {
        bool ok = false;
        const int value = QMetaEnum::fromType<Commons::DeviceType>().keyToValue(v.toString().toLatin1(), &ok);
        if (!ok)
            fail(path, QStringLiteral("unknown device type %1").arg(v.toString()));
        return uint32_t(value);
    }
    return uint32_t(integer(v, path, 0, 0xFFFFFFFFLL));
}

uint32_t serial(const QJsonValue& v, const QString& path)
{
    uint32_t s = 0;
    if (!ScenarioParser::parseSerial(textOf(v, path), s))
        fail(path, QStringLiteral("\"%1\" is no serial number a.bb.cc.dddd (fields up to 15, 127, 127, 16383)")
                       .arg(v.toString()));
    return s;
}

// Rejects any key outside the known set, so a misspelt optional field is an error rather than
// being ignored; at the top level the path is empty and the reported path is just the key.
void checkKeys(const QJsonObject& o, const QString& path, const QSet<QString>& known)
{
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key()))
            fail(path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(), QStringLiteral("unknown field"));
    }
}

QJsonObject object(const QJsonValue& v, const QString& path)
{
    if (!v.isObject())
        fail(path, QStringLiteral("must be an object"));
    return v.toObject();
}

QJsonArray array(const QJsonValue& v, const QString& path)
{
    if (!v.isArray())
        fail(path, QStringLiteral("must be a list"));
    return v.toArray();
}

EventSpec event(const QJsonObject& o, const QString& path)
{
    checkKeys(o, path, {"id", "argument", "ticks", "time", "starts"});
    if (!o.contains("id"))
        fail(path + ".id", QStringLiteral("missing"));
    EventSpec e;
    e.id = uint16_t(integer(o.value("id"), path + ".id", 0, 0xFFFF));
    e.argument = uint16_t(integer(o.value("argument"), path + ".argument", 0, 0xFFFF));
    // ticks, time and starts keep EventSpec's defaults when they are absent.
    if (o.contains("ticks"))
        e.ticks = uint32_t(integer(o.value("ticks"), path + ".ticks", 0, 0xFFFFFFFFLL));
    if (o.contains("time"))
        e.time = uint32_t(integer(o.value("time"), path + ".time", 0, 0xFFFFFFFFLL));
    if (o.contains("starts"))
        e.starts = uint16_t(integer(o.value("starts"), path + ".starts", 0, 0xFFFF));
    return e;
}

GeneratorSpec generator(const QJsonObject& o, const QString& path)
{
    checkKeys(o, path, {"object", "kind", "min", "max", "periodMs"});
    GeneratorSpec g;
    if (!ScenarioParser::parseAddress(textOf(o.value("object"), path + ".object"), g.object))
        fail(path + ".object", QStringLiteral("must look like \"6401sub0A\""));
    static const QMap<QString, GeneratorSpec::Kind> kinds{{"constant", GeneratorSpec::Kind::constant},
                                                          {"ramp", GeneratorSpec::Kind::ramp},
                                                          {"sweep", GeneratorSpec::Kind::sweep},
                                                          {"noise", GeneratorSpec::Kind::noise}};
    // The kind defaults to "constant" when it is not given.
    const QString kind = o.contains("kind") ? textOf(o.value("kind"), path + ".kind") : QStringLiteral("constant");
    if (!kinds.contains(kind))
        fail(path + ".kind", QStringLiteral("\"%1\" is none of constant, ramp, sweep, noise").arg(kind));
    g.kind = kinds.value(kind);
    const qint64 limit = 0xFFFFFFFFLL;
    g.min = double(integer(o.value("min"), path + ".min", -limit, limit));
    // Without max the range is the single value min.
    g.max = o.contains("max") ? double(integer(o.value("max"), path + ".max", -limit, limit)) : g.min;
    if (o.contains("periodMs"))
        g.periodMs = int(integer(o.value("periodMs"), path + ".periodMs", 10, 3600000));
    return g;
}

ModuleSpec module(const QJsonObject& o, const QString& path)
{
    checkKeys(o, path,
              {"name", "nodeId", "deviceType", "dictionary", "moduleSerial", "moduleVersion", "pcbSerial",
               "pcbVersion", "firmwareVersion", "leg", "productId", "interfaceVariant", "interfaceVersion",
               "heartbeatMs", "startIn", "applicationValid", "eraseMs", "moduleInfoDelayMs", "logEntryDelayMs",
               "accessLevel", "errorFields", "events", "generators", "values"});
    // nodeId and deviceType are the only fields checked up front; the others keep ModuleSpec's
    // defaults when absent.
    for (const char* required : {"nodeId", "deviceType"}) {
        if (!o.contains(required))
            fail(path + '.' + required, QStringLiteral("missing"));
    }
    ModuleSpec m;
    // has and at shorten the key lookups and build dotted paths such as "modules[0].pcbSerial" for
    // the error messages.
    const auto has = [&](const char* key) { return o.contains(QLatin1String(key)); };
    const auto at = [&](const char* key) { return path + QLatin1Char('.') + QLatin1String(key); };
    m.nodeId = uint8_t(integer(o.value("nodeId"), at("nodeId"), 1, 127));
    m.deviceType = deviceType(o.value("deviceType"), at("deviceType"));
    // An unnamed module is called after its node, e.g. "node 5".
    m.name = has("name") ? textOf(o.value("name"), at("name")) : QStringLiteral("node %1").arg(m.nodeId);
    if (has("dictionary"))
        m.dictionary = textOf(o.value("dictionary"), at("dictionary"));
    if (has("moduleSerial"))
        m.moduleSerial = serial(o.value("moduleSerial"), at("moduleSerial"));
    if (has("pcbSerial"))
        m.pcbSerial = serial(o.value("pcbSerial"), at("pcbSerial"));
    if (has("moduleVersion")) {
        const QStringList parts = textOf(o.value("moduleVersion"), at("moduleVersion")).split('.');
        // ok2 starts out as the part-count check, so texts like "2" or "2.1.0" fail while ok1
        // stays false; with two parts, both must parse as unsigned 16-bit numbers.
        bool ok1 = false, ok2 = parts.size() == 2;
        if (ok2) {
            m.moduleVersion[0] = parts[0].toUShort(&ok1);
            m.moduleVersion[1] = parts[1].toUShort(&ok2);
        }
        if (!ok1 || !ok2)
            fail(at("moduleVersion"), QStringLiteral("must look like \"2.1\""));
    }
    if (has("pcbVersion"))
        m.pcbVersion = uint16_t(integer(o.value("pcbVersion"), at("pcbVersion"), 0, 0xFFFF));
    if (has("firmwareVersion"))
        m.firmwareVersion = uint32_t(integer(o.value("firmwareVersion"), at("firmwareVersion"), 0, 0x7FFFFFFF));
    if (has("leg"))
        m.leg = int(integer(o.value("leg"), at("leg"), -1, 15));
    if (has("productId"))
        m.productId = uint32_t(integer(o.value("productId"), at("productId"), 0, 0xFFFFFFFFLL));
    if (has("interfaceVariant"))
        m.interfaceVariant = uint32_t(integer(o.value("interfaceVariant"), at("interfaceVariant"), 0, 0xFFFFFFFFLL));
    if (has("interfaceVersion"))
        m.interfaceVersion = uint32_t(integer(o.value("interfaceVersion"), at("interfaceVersion"), 0, 0xFFFFFFFFLL));
    if (has("heartbeatMs"))
        m.heartbeatMs = uint16_t(integer(o.value("heartbeatMs"), at("heartbeatMs"), 0, 0xFFFF));
    if (has("startIn")) {
        const QString s = textOf(o.value("startIn"), at("startIn"));
        if (s != QLatin1String("application") && s != QLatin1String("bootloader"))
            fail(at("startIn"), QStringLiteral("must be \"application\" or \"bootloader\""));
        // Any value other than the two words has already failed, so startInBootloader is true only
        // for exactly "bootloader".
        m.startInBootloader = s == QLatin1String("bootloader");
    }
    if (has("applicationValid")) {
        // Only JSON true or false is accepted; strings and the numbers 0 and 1 are rejected.
        if (!o.value("applicationValid").isBool())
            fail(at("applicationValid"), QStringLiteral("must be true or false"));
        m.applicationValid = o.value("applicationValid").toBool();
    }
    if (has("eraseMs"))
        m.eraseMs = int(integer(o.value("eraseMs"), at("eraseMs"), 0, 600000));
    if (has("moduleInfoDelayMs"))
        m.moduleInfoDelayMs = int(integer(o.value("moduleInfoDelayMs"), at("moduleInfoDelayMs"), 0, 600000));
    if (has("logEntryDelayMs"))
        m.logEntryDelayMs = int(integer(o.value("logEntryDelayMs"), at("logEntryDelayMs"), 0, 60000));
    if (has("accessLevel"))
        m.accessLevel = uint8_t(integer(o.value("accessLevel"), at("accessLevel"), 1, 3));
    const QJsonArray errors = has("errorFields") ? array(o.value("errorFields"), at("errorFields")) : QJsonArray();
    // The length of the list is checked before any entry is read.
    if (errors.size() > 8)
        fail(at("errorFields"), QStringLiteral("holds at most 8 entries"));
    // Each entry accepts either a signed or an unsigned 32-bit spelling and keeps its bit pattern,
    // so 0xFFFFFFFF and -1 both become -1.
    for (int i = 0; i < errors.size(); ++i)
        m.errorFields << int32_t(uint32_t(integer(errors[i], at("errorFields") + QStringLiteral("[%1]").arg(i),
                                                  -0x80000000LL, 0xFFFFFFFFLL)));
    const QJsonArray events = has("events") ? array(o.value("events"), at("events")) : QJsonArray();
    for (int i = 0; i < events.size(); ++i) {
        const QString p = at("events") + QStringLiteral("[%1]").arg(i);
        m.events << event(object(events[i], p), p);
    }
    const QJsonArray generators = has("generators") ? array(o.value("generators"), at("generators")) : QJsonArray();
    for (int i = 0; i < generators.size(); ++i) {
        const QString p = at("generators") + QStringLiteral("[%1]").arg(i);
        m.generators << generator(object(generators[i], p), p);
    }
    const QJsonObject values = has("values") ? object(o.value("values"), at("values")) : QJsonObject();
    // Each key names an object address, and each value accepts the same signed-or-unsigned 32-bit
    // range as the error fields.
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QString p = at("values") + QLatin1Char('.') + it.key();
        Address a;
        if (!ScenarioParser::parseAddress(it.key(), a))
            fail(p, QStringLiteral("must look like \"2006sub0\""));
        m.values.insert(a, integer(it.value(), p, -0x80000000LL, 0xFFFFFFFFLL));
    }
    return m;
}

} // namespace

uint32_t ScenarioParser::packSerial(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a << 28) | (b << 21) | (c << 14) | d;
}

bool ScenarioParser::parseSerial(const QString& text, uint32_t& serial)
{
    const QStringList parts = text.split('.');
    if (parts.size() != 4)
        return false;
    // Each limit is the largest value of its field's width: 2^4−1, 2^7−1, 2^7−1 and 2^14−1.
    const uint32_t limits[4] = {15, 127, 127, 16383};
    uint32_t v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Empty parts, signs and non-digits fail the conversion, as does any field above its
        // limit.
        v[i] = parts[i].toUInt(&ok);
        if (!ok || v[i] > limits[i])
            return false;
    }
    serial = packSerial(v[0], v[1], v[2], v[3]);
    return true;
}

bool ScenarioParser::parseAddress(const QString& text, Address& address)
{
    // Lower-casing makes both "sub" and the hex digits case-insensitive; "6401sub0A" splits into
    // "6401" and "0a", giving index 0x6401 and subindex 0x0A. A text with no "sub", or with more
    // than one, fails the part count.
    const QStringList parts = text.toLower().split(QStringLiteral("sub"));
    if (parts.size() != 2)
        return false;
    bool ok1 = false, ok2 = false;
    const uint index = parts[0].toUInt(&ok1, 16);
    const uint sub = parts[1].toUInt(&ok2, 16);
    // The range checks keep the index within 16 bits and the subindex within 8 before the values
    // are narrowed.
    if (!ok1 || !ok2 || index > 0xFFFF || sub > 0xFF)
        return false;
    address = Address(uint16_t(index), uint8_t(sub));
    return true;
}

QStringList ScenarioParser::shippedScenarios()
{
    // load() resolves these names to Qt resources rather than to files.
    return {"standalone", "system", "diagnostic", "bootloader"};
}

bool ScenarioParser::load(const QString& nameOrPath, Scenario& scenario, QString& error)
{
    // A shipped name such as "system" becomes ":/scenarios/system.json" in the Qt resource system;
    // any other text is taken as a file path, so a local file that shares a shipped name needs a
    // path such as "./system".
    const QString path = shippedScenarios().contains(nameOrPath)
                             ? QStringLiteral(":/scenarios/%1.json").arg(nameOrPath)
                             : nameOrPath;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot read the scenario: %2").arg(path, file.errorString());
        return false;
    }
    return parse(file.readAll(), path, scenario, error);
}

bool ScenarioParser::parse(const QByteArray& text, const QString& fileName, Scenario& scenario, QString& error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    // A syntax error carries only a byte offset, which is turned into a line number for the
    // message.
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("%1:%2: not valid JSON: %3")
                    .arg(fileName)
                    .arg(JsonLocator::lineOfOffset(text, parseError.offset))
                    .arg(parseError.errorString());
        return false;
    }
    try {
        if (!doc.isObject())
            fail(QString(), QStringLiteral("the scenario must be a JSON object"));
        const QJsonObject root = doc.object();
        checkKeys(root, QString(), {"name", "description", "modules"});
        // The scenario is built in a local and copied out only when every check passes, so the
        // caller's scenario is left untouched on any error.
        Scenario s;
        // Without a name, the scenario takes the file name or resource path it was loaded from.
        s.name = root.contains("name") ? textOf(root.value("name"), "name") : fileName;
        if (root.contains("description"))
            s.description = textOf(root.value("description"), "description");
        const QJsonArray modules = array(root.value("modules"), "modules");
        // An absent modules field reaches array() as undefined and fails with "must be a list"; an
        // empty list fails as well.
        if (modules.isEmpty())
            fail("modules", QStringLiteral("lists no module"));
        QSet<int> nodes;
        for (int i = 0; i < modules.size(); ++i) {
            const QString p = QStringLiteral("modules[%1]").arg(i);
            ModuleSpec m = module(object(modules[i], p), p);
            // Node ids must be unique across modules, and the second use is reported at its own
            // nodeId path.
            if (nodes.contains(m.nodeId))
                fail(p + ".nodeId", QStringLiteral("node %1 is used twice").arg(m.nodeId));
            nodes.insert(m.nodeId);
            s.modules << m;
        }
        scenario = s;
        return true;
    } catch (const FieldError& e) {
        // The locator maps the failing field's path back to a line of the text; document-level
        // errors, whose path is empty, leave out the "field ..." prefix.
        const JsonLocator locator(text);
        error = QStringLiteral("%1:%2: %3%4")
                    .arg(fileName)
                    .arg(locator.line(e.path))
                    .arg(e.path.isEmpty() ? QString() : QStringLiteral("field %1: ").arg(e.path), e.message);
        return false;
    }
}

} // namespace vehiclesim
