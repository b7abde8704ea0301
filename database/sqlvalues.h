#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <functional>

class QSqlDriver;

// How values cross between the program, SQL text and JSON. Values are bound
// wherever a statement allows it; the helpers here serve the few places
// (the filter text of a table model) where a value must be written into the
// SQL text itself, and the type rules shared by inserts, checks and JSON.
namespace SqlValues {

enum class Kind { Integer, Float, Text, Other };

// Kind of a column from its QMetaType id as the driver reports it.
Kind kindOf(int metaType);

// A value converted by the rules of its column: integers as numbers, floating
// point rounded to six significant digits, text trimmed. Invalid for columns
// of any other kind.
QVariant convertForColumn(int metaType, const QVariant& value);

// A quoted SQL string literal built by the driver's own escaping (quotes
// doubled, and backslashes escaped where the server treats them specially).
// A NUL character would end the statement text early: for SQLite the pieces
// around it are joined with char(0) (in a balanced tree of ||, so any number
// of NULs stays within SQLite's expression depth), so the value stays whole;
// other servers get the value without it.
QString literal(const QSqlDriver* driver, const QString& value);

// A condition true where the text of `column` contains `needle` as it is,
// ignoring the case of ASCII letters: for SQLite through instr and lower
// (which, unlike LIKE, read past a NUL); elsewhere LIKE '%needle%' with the
// needle's own %, _ (and the escape character !) escaped by an ESCAPE clause.
QString containsCondition(const QSqlDriver* driver, const QString& column, const QString& needle);

// The value of a relation filter: a plain number stays bare, anything else is
// written as a string literal, so it can only ever be compared.
QString numberOrLiteral(const QSqlDriver* driver, const QString& value);

// True for the comparison operators a relation filter may use.
bool isComparisonOperator(const QString& relation);

// A caller's condition (a filter query) rebuilt token by token: names that
// `column` maps to a real column name (written as it returns them), numbers,
// string literals (escaped again by the driver), comparison operators,
// AND/OR/NOT/IN/LIKE/IS/NULL/BETWEEN, parentheses and commas. Anything else
// (another name, a function, a semicolon, a comment, a quoted identifier)
// refuses the whole condition: the result is empty and *error says why.
QString condition(const QSqlDriver* driver, const QString& text,
                  const std::function<QString(const QString&)>& column, QString* error);

// JSON value as handed to the database: whole numbers as 64-bit integers
// (JSON itself does not tell 5 from 5.0, and text columns would keep "5.0"),
// other numbers as doubles, strings as strings, null and anything else as NULL.
QVariant fromJson(const QJsonValue& value);

// Column value as JSON by the column's kind; SQL NULL becomes JSON null.
// Undefined for columns of other kinds, which callers leave out.
QJsonValue toJson(int metaType, const QVariant& value);

} // namespace SqlValues
