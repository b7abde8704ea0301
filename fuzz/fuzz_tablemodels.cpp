// Filter, search and sort inputs of the table models against a real SQLite
// file: whatever a value holds (quotes, wildcards, backslashes, NUL, any
// character), the rows the model selects must be exactly the rows whose
// column holds that value (a filter), or contains it ignoring ASCII case (a
// search). A column name from the screens either names a real column or is
// refused; the statement never fails.
//
// Input: byte 0 picks the entry point (bits 0-2) and whether rows are selected
// distinct (bit 3); byte 1 whether the value is also used as the name to sort
// by (bit 0) and the direction (bit 1); the rest is the value as UTF-8.

#include "fuzz_quiet.h"

#include "standardtablemodel.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

// Values kept in the table besides those made from each input.
const char* const fixedValues[] = {"plain",  "O'Brien", "100%",   "a_b",  "a!b",  "back\\slash", "\"quoted\"",
                                   "SELECT", "Äpfel",   "äpfel",  "PLAIN", "",    "  spaced  ",  "%", "_", "!"};

struct Rig {
    QTemporaryDir folder;
    QSqlDatabase db;
    std::unique_ptr<StandardTableModel> model;

    Rig()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(folder.filePath(QStringLiteral("fuzz.db")));
        if (!db.open())
            std::abort();
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
        query.exec(QStringLiteral("PRAGMA synchronous=OFF"));
        query.exec(QStringLiteral("CREATE TABLE item (iditem INTEGER PRIMARY KEY, name TEXT, note TEXT, amount int)"));
        for (const char* value : fixedValues)
            insert(QString::fromUtf8(value));
        insert(QStringLiteral("nul") + QChar(0) + QStringLiteral("inside"));
    }

    void insert(const QString& name)
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("INSERT INTO item (name, note, amount) VALUES (?, 'x', 1)"));
        query.addBindValue(name);
        query.exec();
    }

    // Every row as (id, the UTF-8 bytes SQLite holds for its name): the truth
    // to compare with. Read as hex, since SQLite hands noncharacters such as
    // U+FFFF back as U+FFFD when it converts to UTF-16.
    std::map<qlonglong, QByteArray> allRows() const
    {
        std::map<qlonglong, QByteArray> rows;
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT iditem, hex(name) FROM item"));
        while (query.next())
            rows[query.value(0).toLongLong()] = QByteArray::fromHex(query.value(1).toByteArray());
        return rows;
    }

    std::set<qlonglong> selectedIds() const
    {
        std::set<qlonglong> ids;
        const LQSqlTableModel* read = model->readModel();
        for (int row = 0; row < read->rowCount(); ++row)
            ids.insert(read->record(row).value(QStringLiteral("iditem")).toLongLong());
        return ids;
    }

    // A model of its own for each input: nothing one input set stays for the next.
    void renew()
    {
        model = std::make_unique<StandardTableModel>(QStringLiteral("item"), db, QList<dbrelation*>());
        model->setPageSize(0); // every row in one read
    }
};

QByteArray asciiLower(const QByteArray& text)
{
    QByteArray lower = text;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    }
    return lower;
}

[[noreturn]] void fail(const char* what, const QString& value, const QString& filter)
{
    std::fprintf(stderr, "%s\nvalue: %s\nfilter: %s\n", what, value.toUtf8().toHex().constData(),
                 filter.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_tablemodels";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Rig rig;
    silence_diagnostics();
    if (size < 2)
        return 0;

    const int entry = data[0] & 7;
    const bool distinct = data[0] & 8;
    const bool sortByValue = data[1] & 1;
    const bool ascending = data[1] & 2;
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), int(size - 2));

    // Rows that hold the value, hold it inside other text, in other case, or
    // hold what a careless escaping would turn it into; undone after the input.
    rig.db.transaction();
    for (const QString& row : {value, QStringLiteral("<") + value + QStringLiteral(">"), value.toUpper(),
                               QString(value).remove(QChar(0)), value.section(QChar(0), 0, 0)})
        rig.insert(row);

    rig.renew();
    rig.model->setDistinctAll(distinct);
    const QByteArray bytes = value.toUtf8();
    std::optional<std::function<bool(const QByteArray&)>> expected;
    switch (entry) {
    case 0:
        rig.model->filterByColumn(QStringLiteral("name"), value);
        if (!value.isEmpty())
            expected = [&](const QByteArray& name) { return name == bytes; };
        break;
    case 1:
        rig.model->searchByColumn(QStringLiteral("name"), value);
        if (!value.isEmpty()) {
            const QByteArray needle = asciiLower(bytes);
            expected = [needle](const QByteArray& name) { return asciiLower(name).contains(needle); };
        }
        break;
    case 2: {
        // A condition with the value as a quoted literal, written as a caller would.
        rig.model->filterByQuery(QStringLiteral("name = '") + QString(value).replace(QLatin1Char('\''), QStringLiteral("''"))
                                 + QLatin1Char('\''));
        expected = [&](const QByteArray& name) { return name == bytes; };
        break;
    }
    case 3:
        rig.model->filterByColumnRelation(QStringLiteral("note"), QStringLiteral("="), value);
        break;
    case 4:
        rig.model->filterByColumnRelation(QStringLiteral("amount"), QStringLiteral(">="), value);
        break;
    case 5:
        rig.model->filterByQuery(value);
        break;
    case 6:
        rig.model->searchByColumn(value, QStringLiteral("a"));
        break;
    default:
        rig.model->filterByColumn(value, QStringLiteral("plain"));
        break;
    }
    if (sortByValue)
        rig.model->sortByColumn(value, ascending);
    rig.model->refreshChain();
    // The count is only taken anew when the filter text changes; rows of this input are new.
    rig.model->updateNumberOfRows();

    const QString filter = rig.model->filterText();
    const bool failed = rig.model->readModel()->lastError().isValid();
    // A condition handed over whole may be refused, or be no valid SQL; everything else must run.
    if (failed && entry != 5)
        fail("the statement failed", value, filter + QStringLiteral(" / ") + rig.model->readModel()->lastError().text());
    if (!failed && !distinct && rig.model->numberOfRows() != rig.model->readModel()->rowCount())
        fail("the row count differs from the rows read", value, filter);
    if (expected) {
        std::set<qlonglong> want;
        for (const auto& [id, name] : rig.allRows()) {
            if ((*expected)(name))
                want.insert(id);
        }
        if (rig.selectedIds() != want)
            fail("the rows selected are not the rows that match the value", value, filter);
    }

    rig.db.rollback();
    drop_silenced_output();
    return 0;
}
