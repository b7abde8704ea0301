/*
 * Runs a production test in two stages on this object's thread, while a BenchLink on its own
 * thread takes the measurements. start() resets the cases, records what each identity entry must
 * read back, asks the network manager to write the identity and then queues a read of each entry.
 * readBack() checks every answer; identityDone() then either aborts the open cases or starts
 * nextCase(). Each case sends requestMeasurement() across threads, and measured() judges the
 * answer against its limits and moves on, until finish() ends the run. exportSummary() writes the
 * outcome as a semicolon-separated table.
 */
#include "testbench.h"

#include "abstractdevice.h"
#include "benchlink.h"
#include "benchprotocol.h"
#include "canopenwrapper.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Index in the upper bits and sub-index in the low 8, e.g. index 0x2001 sub 3 gives 0x200103.
// start() unpacks it with >> 8 and & 0xFF.
quint32 key(int index, int subindex)
{
    return quint32(index) << 8 | quint32(subindex);
}

// Lower-case names for the log and the exported table; an unlisted value gives an empty text.
const char* stateName(Commons::TestCaseState state)
{
    switch (state) {
    case Commons::STATE_PENDING: return "pending";
    case Commons::STATE_ACTIVE: return "active";
    case Commons::STATE_FAILED: return "failed";
    case Commons::STATE_ABORTED: return "aborted";
    case Commons::STATE_PASSED: return "passed";
    case Commons::STATE_SKIPPED: return "skipped";
    }
    return "";
}

} // namespace

// The link has no parent so that it can move to its thread, and it is deleted once that thread
// finishes. Both directions use queued connections, so measure() runs on the link thread and
// measured() arrives back on this object's thread. The single-shot timer fails the identity if not
// every entry has been read back in time.
TestBench::TestBench(CanOpenWrapper* canOpen, QObject* parent)
    : QObject(parent)
    , m_canOpen(canOpen)
{
    m_linkThread.setObjectName(QStringLiteral("benchLinkThread"));
    m_link = new BenchLink(canOpen->master());
    m_link->moveToThread(&m_linkThread);
    connect(&m_linkThread, &QThread::finished, m_link, &QObject::deleteLater);
    connect(this, &TestBench::requestMeasurement, m_link, &BenchLink::measure, Qt::QueuedConnection);
    connect(m_link, &BenchLink::measured, this, &TestBench::measured, Qt::QueuedConnection);
    m_linkThread.start();

    connect(m_canOpen, &CanOpenWrapper::sdoChanged, this, &TestBench::readBack);
    m_identityTimer.setSingleShot(true);
    m_identityTimer.setInterval(identityTimeoutMs);
    connect(&m_identityTimer, &QTimer::timeout, this,
            [this] { identityDone(false, tr("The board did not confirm its identity")); });
}

// Quits the link thread and blocks until it has stopped.
TestBench::~TestBench()
{
    m_linkThread.quit();
    m_linkThread.wait();
}

QVariantList TestBench::cases() const
{
    QVariantList list;
    for (const Case& c : m_cases) {
        list.append(QVariantMap{{"name", c.spec.name},
                                {"command", int(c.spec.command)},
                                {"state", int(c.state)},
                                {"hasValue", c.hasValue},
                                {"value", c.value},
                                {"min", c.spec.min},
                                {"max", c.spec.max},
                                {"unit", c.spec.unit},
                                {"error", c.error}});
    }
    return list;
}

int TestBench::countOf(Commons::TestCaseState state) const
{
    return int(std::count_if(m_cases.cbegin(), m_cases.cend(), [state](const Case& c) { return c.state == state; }));
}

// Returns the first device, in the network manager's order, whose node is not the bench
// controller's.
int TestBench::boardNode() const
{
    for (AbstractDevice* device : m_canOpen->devices()) {
        if (device->nodeID() != benchprotocol::controllerNode)
            return device->nodeID();
    }
    return 0;
}

// Ignored while a run is on. The flag is only stored here; start() marks the skipped cases.
void TestBench::prepare(const QString& board, bool lowCost)
{
    if (m_running)
        return;
    m_board = board;
    m_lowCost = lowCost;
    m_cases.clear();
    for (const TestCaseSpec& spec : TestCases::forBoard(board)) {
        Case c;
        c.spec = spec;
        m_cases.append(c);
    }
    m_finished = false;
    setIdentityState(IdentityNone);
    emit casesChanged();
    emit runningChanged();
}

// Every case is reset, and the low-cost skips are marked, before the run is flagged as running.
bool TestBench::start(const QVariantMap& identity)
{
    m_boardNode = quint8(boardNode());
    if (m_running || m_measuring || m_cases.isEmpty() || m_boardNode == 0)
        return false;
    for (Case& c : m_cases) {
        c.state = Commons::STATE_PENDING;
        c.hasValue = false;
        c.value = 0;
        c.error.clear();
        if (m_lowCost && c.spec.skippedOnLowCost)
            c.state = Commons::STATE_SKIPPED;
    }
    m_identity = identity;
    m_running = true;
    m_finished = false;
    m_active = -1;
    emit casesChanged();
    emit runningChanged();

    // What the module must hold afterwards, as the identity write lays it out.
    m_expected.clear();
    // Splits a dotted identity text and expects part i at sub-index firstSub + i. Parts beyond
    // count are ignored, and a part that is not a number is expected as 0. For example, "12.3" for
    // ModuleVersion expects 12 at sub 2 and 3 at sub 3.
    const auto expectParts = [this, &identity](const char* name, int index, int firstSub, int count) {
        const QStringList parts = identity.value(QLatin1String(name)).toString().split(QLatin1Char('.'));
        for (int i = 0; i < count && i < parts.size(); ++i)
            m_expected.insert(key(index, firstSub + i), parts.at(i).toUInt());
    };
    expectParts("ModuleSerial", 0x2001, 1, 4);
    expectParts("ModuleVersion", 0x2002, 2, 2);
    expectParts("PcbSerial", 0x2005, 1, 4);
    m_expected.insert(key(0x2006, 3), identity.value(QStringLiteral("PcbVersion")).toUInt());

    QJsonObject write = QJsonObject::fromVariantMap(identity);
    write.insert(QStringLiteral("NodeID"), m_boardNode);
    setIdentityState(IdentityWriting);
    qInfo().noquote() << "Test bench: writing the identity of the" << m_board << "board on node" << m_boardNode;
    m_canOpen->writeModuleIdentity(write);
    // Read back on the node's own queue, so each read follows the writes.
    for (auto it = m_expected.cbegin(); it != m_expected.cend(); ++it)
        m_canOpen->updateProperty(m_boardNode, quint16(it.key() >> 8), quint8(it.key() & 0xFF));
    // The timer starts only after all reads are queued. With an empty expected set no answer can
    // confirm, so only the timeout ends the identity stage.
    m_identityTimer.start();
    return true;
}

// Acts only while the identity is being written, and only for the board node and entries still
// expected. take() removes each entry, so a repeated answer is ignored. Parsing with base 0 reads
// "0x10" and "16" both as 16. The first mismatch or unparsable text fails the identity; the last
// matching entry confirms it.
void TestBench::readBack(quint8 node, int index, int subindex, const QString& value)
{
    if (m_identityState != IdentityWriting || node != m_boardNode || !m_expected.contains(key(index, subindex)))
        return;
    bool ok = false;
    const quint32 read = value.toUInt(&ok, 0);
    const quint32 expected = m_expected.take(key(index, subindex));
    if (!ok || read != expected) {
        identityDone(false, tr("Entry %1 sub %2 reads %3 instead of %4")
                                .arg(index, 4, 16, QLatin1Char('0'))
                                .arg(subindex)
                                .arg(value)
                                .arg(expected));
        return;
    }
    if (m_expected.isEmpty())
        identityDone(true, QString());
}

// On failure the pending cases become aborted (skipped ones keep their state) and the run finishes
// without any measurement. On success the first pending case starts.
void TestBench::identityDone(bool ok, const QString& error)
{
    m_identityTimer.stop();
    m_expected.clear();
    if (!ok) {
        qWarning().noquote() << "Test bench: identity not confirmed:" << error;
        setIdentityState(IdentityFailed, error);
        for (Case& c : m_cases) {
            if (c.state == Commons::STATE_PENDING)
                c.state = Commons::STATE_ABORTED;
        }
        finish();
        return;
    }
    qInfo().noquote() << "Test bench: identity confirmed";
    setIdentityState(IdentityConfirmed);
    nextCase();
}

// Moves m_active past each case that is not pending, such as skipped ones. Past the end the run
// finishes; otherwise the case becomes active and its command and argument go to the link thread.
void TestBench::nextCase()
{
    while (++m_active < m_cases.size() && m_cases[m_active].state != Commons::STATE_PENDING) {
    }
    if (m_active >= m_cases.size()) {
        finish();
        return;
    }
    Case& c = m_cases[m_active];
    c.state = Commons::STATE_ACTIVE;
    emit casesChanged();
    m_measuring = true;
    emit requestMeasurement(int(c.spec.command), c.spec.argument);
}

// m_measuring is cleared first, so a late answer after an abort still lets start() run again. The
// answer is dropped unless the current case is still active. A case passes only when the
// measurement succeeded and the value lies within min and max inclusive, e.g. 5 with limits 5 to
// 10.
void TestBench::measured(bool ok, qint32 value, const QString& error)
{
    m_measuring = false;
    if (!m_running || m_active < 0 || m_active >= m_cases.size()
        || m_cases[m_active].state != Commons::STATE_ACTIVE)
        return; // aborted meanwhile
    Case& c = m_cases[m_active];
    c.hasValue = ok;
    c.value = value;
    c.error = error;
    c.state = ok && value >= c.spec.min && value <= c.spec.max ? Commons::STATE_PASSED : Commons::STATE_FAILED;
    qInfo().noquote() << "Test bench:" << c.spec.name << stateName(c.state)
                      << (ok ? QString::number(value) : error) << "limits" << c.spec.min << c.spec.max;
    nextCase();
}

// A measurement still under way later reaches measured() and is dropped there, because no case is
// active any more.
void TestBench::abort()
{
    if (!m_running)
        return;
    m_identityTimer.stop();
    for (Case& c : m_cases) {
        if (c.state == Commons::STATE_PENDING || c.state == Commons::STATE_ACTIVE)
            c.state = Commons::STATE_ABORTED;
    }
    qInfo().noquote() << "Test bench: run aborted";
    if (m_identityState == IdentityWriting)
        setIdentityState(IdentityFailed, tr("Aborted"));
    finish();
}

// Resetting m_active makes a late measured() answer fall outside the case range.
void TestBench::finish()
{
    m_running = false;
    m_finished = true;
    m_active = -1;
    qInfo().noquote() << "Test bench:" << m_board << "board" << passedCount() << "passed," << failedCount()
                      << "failed";
    emit casesChanged();
    emit runningChanged();
}

// The error is replaced on every change, so a state set without an error clears the previous one.
void TestBench::setIdentityState(IdentityState state, const QString& error)
{
    m_identityState = state;
    m_identityError = error;
    emit identityStateChanged();
}

// The file name joins the board, the module serial with each character other than letters, digits
// and dots turned into an underscore, and the local time. The result reads passed only for a
// finished run with no failed or aborted case and a confirmed identity.
QString TestBench::exportSummary(const QString& folder)
{
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    QDir().mkpath(dir);
    QString serial = m_identity.value(QStringLiteral("ModuleSerial")).toString();
    serial.replace(QRegularExpression(QStringLiteral("[^0-9A-Za-z.]")), QStringLiteral("_"));
    const QString path = QDir(dir).filePath(QStringLiteral("testbench_%1_%2_%3.csv")
                                                .arg(m_board, serial.isEmpty() ? QStringLiteral("unknown") : serial,
                                                     QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss")));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qWarning().noquote() << "Test bench: cannot write the summary to" << path << ":" << file.errorString();
        return QString();
    }
    QTextStream out(&file);
    // Values are written plainly: a text holding the separator or a quote is quoted.
    const auto field = [](QString text) {
        if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
            text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return text;
    };
    out << "board;" << m_board << '\n';
    for (const char* name : {"ModuleSerial", "ModuleVersion", "PcbSerial", "PcbVersion"})
        out << name << ';' << field(m_identity.value(QLatin1String(name)).toString()) << '\n';
    out << "identity;" << (m_identityState == IdentityConfirmed ? "confirmed" : "not confirmed") << '\n';
    out << "result;" << (m_finished && failedCount() == 0 && countOf(Commons::STATE_ABORTED) == 0
                                 && m_identityState == IdentityConfirmed
                             ? "passed"
                             : "failed")
        << '\n';
    out << "case;command;min;max;unit;measured;state\n";
    for (const Case& c : qAsConst(m_cases)) {
        out << field(c.spec.name) << ';' << int(c.spec.command) << ';' << c.spec.min << ';' << c.spec.max << ';'
            << c.spec.unit << ';' << (c.hasValue ? QString::number(c.value) : QString()) << ';'
            << stateName(c.state) << '\n';
    }
    // lastExport and exported() change only after a successful write; a failed write returns empty
    // and keeps the previous path.
    file.close();
    m_lastExport = path;
    emit exported();
    qInfo().noquote() << "Test bench: summary written to" << path;
    return path;
}
