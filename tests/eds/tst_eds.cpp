// The module dictionaries the program carries: each loads through the stack's
// EDS reader without a warning, and holds the objects the program reads and
// writes for its kind of module, with the types the program converts them to.
#include "core/core.h"
#include "core/device.h"

#include <QtTest>

#include <iostream>
#include <sstream>

namespace {

// One row of what a dictionary must hold: the entry at index and sub, the type the stack reports
// for it, and the access type found when the entry is looked up by its name. dictionary() checks
// every row with has_entry, get_entry_type and get_entry_access_type.
struct Expected {
    uint16_t index;
    uint8_t sub;
    kaco::Type type;
    kaco::AccessType access;
};

using T = kaco::Type;
using A = kaco::AccessType;

// Objects every module of the system (not the stand-alone one) offers.
const QVector<Expected> systemModule = {
    {0x1000, 0, T::uint32, A::read_only},     {0x1003, 0, T::uint8, A::read_write},
    {0x1003, 1, T::int32, A::read_only},      {0x1010, 1, T::uint32, A::read_write},
    {0x1017, 0, T::uint16, A::read_write},    {0x2001, 1, T::uint16, A::read_write},
    {0x2001, 4, T::uint16, A::read_write},    {0x2002, 2, T::uint16, A::read_write},
    {0x2002, 3, T::uint16, A::read_write},    {0x2004, 1, T::uint8, A::read_only},
    {0x2004, 2, T::uint8, A::read_write},     {0x2004, 3, T::uint16, A::read_write},
    {0x2005, 1, T::uint16, A::read_write},    {0x2005, 4, T::uint16, A::read_write},
    {0x2006, 3, T::uint16, A::read_write},    {0x2007, 0, T::int32, A::read_only},
    {0x2009, 0, T::uint32, A::read_only},     {0x200A, 1, T::uint32, A::read_only},
    {0x200A, 2, T::uint32, A::read_only},     {0x200B, 5, T::uint16, A::read_only},
    {0x200D, 0, T::uint32, A::write_only},    {0x200E, 0, T::uint8, A::read_write},
    {0x2010, 1, T::uint32, A::read_write},    {0x2010, 2, T::uint32, A::read_write},
    {0x2011, 2, T::uint32, A::read_write},    {0x2012, 2, T::uint32, A::read_write},
    {0x2013, 1, T::uint32, A::read_only},     {0x2013, 2, T::uint32, A::read_only},
    {0x2013, 3, T::uint32, A::read_only},
};

// Shared by the "bootloader" and "bootloader cpu" rows; the second row appends two boolean entries
// to it through joined().
const QVector<Expected> bootloader = {
    {0x1000, 0, T::uint32, A::read_only},       {0x1018, 3, T::uint32, A::read_only},
    {0x1F50, 1, T::octet_string, A::write_only}, {0x1F51, 1, T::uint8, A::read_write},
    {0x1F56, 1, T::uint32, A::read_only},
};

// The first list is taken by value, so a shared list such as systemModule stays unchanged. For
// example, joined(systemModule, one row) returns its 29 rows plus that row, 30 in all.
QVector<Expected> joined(QVector<Expected> a, const QVector<Expected>& b)
{
    a += b;
    return a;
}

// The CPU dictionary must hold everything in systemModule as well as CPU-only entries and a
// generated block of entries.
QVector<Expected> cpu()
{
    QVector<Expected> e = systemModule;
    e += {{0x1002, 0, T::uint32, A::read_only}, {0x3000, 2, T::boolean, A::read_write},
          {0x3001, 1, T::uint32, A::read_write}, {0x3001, 2, T::uint32, A::read_write},
          {0x3001, 6, T::uint32, A::read_only},  {0x3002, 1, T::uint32, A::read_write},
          {0x3002, 2, T::uint32, A::read_write}, {0x3002, 3, T::uint16, A::read_write},
          {0x3003, 1, T::uint32, A::read_only},  {0x3003, 3, T::uint32, A::read_only},
          {0x3030, 5, T::uint16, A::read_write}, {0x3031, 7, T::uint8, A::read_only},
          {0x3120, 1, T::uint32, A::read_only},  {0x3120, 3, T::uint8, A::read_only},
          {0x3130, 0x0D, T::uint8, A::read_only}, {0x3200, 0, T::uint32, A::read_only},
          {0x3210, 1, T::int32, A::read_only},   {0x3210, 9, T::int32, A::read_only},
          {0x1301, 0, T::uint8, A::read_only},   {0x1301, 1, T::uint8, A::read_write},
          {0x1301, 5, T::uint32, A::read_write}, {0x1312, 6, T::uint32, A::read_write},
          {0x1381, 0, T::uint8, A::read_write},  {0x1392, 8, T::uint32, A::read_write}};
    // Adds indexes 0x3201 to 0x320F with subs 1 to 6, all uint32 and read-only: 15 × 6 = 90 rows,
    // the last being 0x320F sub 6. 0x3200 sub 0 is listed explicitly above because i starts at 1.
    for (uint16_t i = 1; i <= 15; ++i)
        for (uint8_t sub = 1; sub <= 6; ++sub)
            e += {uint16_t(0x3200 + i), sub, T::uint32, A::read_only};
    return e;
}

// Built from scratch rather than from systemModule, because shared indexes differ here. For
// example, 0x2001 sub 1 is a read-only uint32 in this list but a read-write uint16 in
// systemModule.
QVector<Expected> standalone()
{
    QVector<Expected> e = {
        {0x1000, 0, T::uint32, A::read_only},  {0x1003, 0, T::uint8, A::read_write},
        {0x1003, 5, T::int32, A::read_only},   {0x100A, 0, T::int32, A::read_only},
        {0x1010, 1, T::uint32, A::read_write}, {0x1017, 0, T::uint16, A::read_write},
        {0x2001, 1, T::uint32, A::read_only},  {0x2001, 2, T::uint32, A::read_only},
        {0x2002, 1, T::uint32, A::read_only},  {0x2002, 2, T::uint32, A::read_only},
        {0x2004, 1, T::uint8, A::read_only},   {0x2004, 2, T::uint8, A::read_write},
        {0x2006, 0, T::uint16, A::read_write}, {0x2007, 3, T::uint8, A::read_write},
        {0x2008, 2, T::uint32, A::read_only},  {0x2008, 3, T::uint32, A::read_only},
        {0x2008, 4, T::uint8, A::read_write},  {0x2008, 5, T::uint32, A::read_write},
        {0x200A, 0, T::uint8, A::read_write},  {0x2100, 6, T::uint16, A::read_write},
        {0x2101, 9, T::uint16, A::read_write}, {0x2103, 6, T::uint16, A::read_write},
        {0x6000, 1, T::uint8, A::read_only},   {0x6002, 1, T::uint8, A::read_write},
        {0x6003, 1, T::uint8, A::read_only},   {0x6401, 0x0E, T::int16, A::read_only},
    };
    // Three rows for each n from 0 to 5, 18 rows in all: 0x1800+n sub 1, and 0x1A00+n subs 0 and
    // 8, reaching up to 0x1805 and 0x1A05.
    for (uint16_t n = 0; n < 6; ++n) {
        e += {uint16_t(0x1800 + n), 1, T::uint32, A::read_write};
        e += {uint16_t(0x1A00 + n), 0, T::uint8, A::read_write};
        e += {uint16_t(0x1A00 + n), 8, T::uint32, A::read_write};
    }
    return e;
}

QVector<Expected> hmi()
{
    QVector<Expected> e = systemModule;
    // Four indexes, each with a read-only uint16 at sub 1.
    for (uint16_t index : {0x3001, 0x3003, 0x3101, 0x3103})
        e += {index, 1, T::uint16, A::read_only};
    e += {{0x3005, 1, T::int16, A::read_only}, {0x3105, 1, T::int16, A::read_only},
          {0x3007, 4, T::uint16, A::read_write}};
    return e;
}

QVector<Expected> accelerator()
{
    QVector<Expected> e = systemModule;
    // Nine read-write uint16 rows: subs 1 to 3 of each of the three indexes.
    for (uint16_t index : {0x3010, 0x3020, 0x3030})
        for (uint8_t sub = 1; sub <= 3; ++sub)
            e += {index, sub, T::uint16, A::read_write};
    // The paired indexes each add one read-only count at sub 0.
    for (uint16_t index : {0x3011, 0x3021, 0x3031})
        e += {index, 0, T::uint16, A::read_only};
    e += {0x3001, 3, T::uint8, A::read_write};
    return e;
}

// Captures warnings and the stack's error lines on standard error.
struct WarningCapture {
    // A function-local static, because the handler passed to qInstallMessageHandler is a plain
    // function pointer and its lambda cannot capture the object.
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    WarningCapture()
    {
        // Clears what an earlier capture left, so every row starts counting from nothing.
        lines().clear();
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            // Debug and info output is not counted as a warning; any other message type is.
            if (type != QtDebugMsg && type != QtInfoMsg)
                lines() << text;
        });
        // rdbuf returns the buffer it replaces; it is kept so the destructor can put it back.
        // Until then, everything written to std::cerr goes into m_captured.
        m_cerr = std::cerr.rdbuf(m_captured.rdbuf());
    }
    ~WarningCapture()
    {
        // Undoes the constructor in reverse order, so output after the capture's scope reaches the
        // real stream and handler again.
        std::cerr.rdbuf(m_cerr);
        qInstallMessageHandler(m_previous);
    }
    // The Qt messages come first, then the captured error stream split into lines. Empty pieces
    // are skipped, so a trailing newline adds no blank warning.
    QStringList all() const { return lines() + QString::fromStdString(m_captured.str()).split('\n', Qt::SkipEmptyParts); }

    QtMessageHandler m_previous;
    std::ostringstream m_captured;
    std::streambuf* m_cerr;
};

} // namespace

// Needed so QTest::addColumn and QFETCH can carry a QVector<Expected> as a test-data column.
Q_DECLARE_METATYPE(QVector<Expected>)

class TestEds : public QObject
{
    Q_OBJECT

private slots:
    // One row per dictionary file: the file name, the entries it must hold, and entry names that
    // must resolve with has_entry(name).
    void dictionary_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVector<Expected>>("expected");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("minimal") << "minimal.eds"
                                 << QVector<Expected>{{0x1000, 0, T::uint32, A::read_only},
                                                      {0x1018, 1, T::uint32, A::read_only}}
                                 << QStringList{"device_type", "identity_object/vendor_id"};
        QTest::newRow("static") << "hx3_0_Static.eds"
                                << joined(systemModule, {{0x2003, 0, T::uint32, A::read_write}})
                                << QStringList{"device_type_setting"};
        QTest::newRow("cpu") << "hx3_0_CPU_CAN2.eds" << cpu() << QStringList();
        QTest::newRow("hmi") << "hx3_0_HMI.eds" << hmi() << QStringList();
        QTest::newRow("mc") << "hx3_0_MC.eds" << systemModule << QStringList();
        QTest::newRow("ac") << "hx3_0_AC.eds" << accelerator() << QStringList();
        // Eleven names, from egas_adaptation_curve/y0 to egas_adaptation_curve/y100 in steps of
        // 10.
        QStringList curve;
        for (int y = 0; y <= 100; y += 10)
            curve << QStringLiteral("egas_adaptation_curve/y%1").arg(y);
        QTest::newRow("standalone") << "ds401_3p_AC_c1.eds" << standalone() << curve;
        QTest::newRow("ci") << "hx3_0_CI.eds" << systemModule << QStringList();
        QTest::newRow("battery") << "helmix_3.0_Battery.eds" << systemModule << QStringList();
        const QStringList program{"program_control/program_control_1",
                                  "application_identification/application_information_1"};
        QTest::newRow("bootloader") << "bootloader.eds" << bootloader << program;
        QTest::newRow("bootloader cpu")
            << "bootloader_CPU.eds"
            << joined(bootloader, {{0x3000, 2, T::boolean, A::read_write}, {0x3000, 4, T::boolean, A::read_write}})
            << program;
    }

    void dictionary()
    {
        QFETCH(QString, file);
        QFETCH(QVector<Expected>, expected);
        QFETCH(QStringList, names);

        kaco::Core core;
        kaco::Device device(core, 5);
        QStringList warnings;
        {
            WarningCapture capture;
            // The files are read from the Qt resource prefix ":/eds/", so each one must be listed
            // in the test's resources.
            QVERIFY(device.read_eds((":/eds/" + file).toStdString()));
            warnings = capture.all();
        }
        // Any captured line fails the row, and every line is shown in the failure message.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));

        for (const Expected& e : expected) {
            // Labels each failure; arg(e.index, 4, 16) prints the index as four hex digits, for
            // example "minimal.eds 1018sub1".
            const QString where = QStringLiteral("%1 %2sub%3").arg(file).arg(e.index, 4, 16).arg(e.sub);
            QVERIFY2(device.has_entry(e.index, e.sub), qPrintable(where + " missing"));
            QVERIFY2(device.get_entry_type(e.index, e.sub) == e.type, qPrintable(where + " type"));
            // The access type is fetched by name, so this also checks that the entry's name leads
            // back to an entry of the expected access.
            const std::string name = device.get_entry_name(e.index, e.sub).toStdString();
            QVERIFY2(device.get_entry_access_type(name) == e.access, qPrintable(where + " access"));
        }
        for (const QString& name : names)
            QVERIFY2(device.has_entry(name.toStdString()), qPrintable(name));

        // No two entries share a name: the stack would silently drop the second.
        int entries = 0;
        // Probes indexes 0x1000 to 0x6FFF with subs 0 to 0x1F, which is 0x6000 × 32 = 786432
        // lookups. An entry outside this range would make the name list longer than the count, and
        // the comparison below would fail.
        for (uint32_t index = 0x1000; index <= 0x6FFF; ++index)
            for (unsigned sub = 0; sub < 0x20; ++sub)
                entries += device.has_entry(uint16_t(index), uint8_t(sub)) ? 1 : 0;
        // Names may collapse but entries may not, so a shared name makes the name list shorter
        // than the count.
        QCOMPARE(device.get_entry_names().size(), entries);
    }
};

// A core application without a GUI is enough for the test.
QTEST_GUILESS_MAIN(TestEds)
#include "tst_eds.moc"
