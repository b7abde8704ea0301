#include "sqlvalues.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QStringList>

#include <cmath>

namespace SqlValues {

Kind kindOf(int metaType)
{
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Float;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return Kind::Other;
    }
}

QVariant convertForColumn(int metaType, const QVariant& value)
{
    switch (kindOf(metaType)) {
    case Kind::Integer:
        return value.toLongLong();
    case Kind::Float:
        return QString::number(value.toDouble(), 'g', 6).toDouble();
    case Kind::Text:
        return value.toString().trimmed();
    case Kind::Other:
        break;
    }
    return QVariant();
}

QString literal(const QSqlDriver* driver, const QString& value)
{
    QString text = value;
    text.remove(QChar(0));
    QSqlField field(QString(), QVariant::String);
    field.setValue(text.isNull() ? QStringLiteral("") : text);
    return driver->formatValue(field);
}

QString numberOrLiteral(const QSqlDriver* driver, const QString& value)
{
    const QString trimmed = value.trimmed();
    bool isInteger = false;
    const qlonglong integer = trimmed.toLongLong(&isInteger);
    if (isInteger)
        return QString::number(integer);
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    if (isNumber && std::isfinite(number))
        return QString::number(number, 'g', 17);
    return literal(driver, value);
}

bool isComparisonOperator(const QString& relation)
{
    static const QStringList operators = {
        QStringLiteral("="),  QStringLiteral("=="), QStringLiteral("!="),   QStringLiteral("<>"),
        QStringLiteral("<"),  QStringLiteral("<="), QStringLiteral(">"),    QStringLiteral(">="),
        QStringLiteral("LIKE"), QStringLiteral("NOT LIKE"),
    };
    return operators.contains(relation.simplified(), Qt::CaseInsensitive);
}

QVariant fromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double number = value.toDouble();
        if (std::floor(number) == number && std::fabs(number) < 9007199254740992.0)
            return qint64(number);
        return number;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return QVariant();
    }
}

QJsonValue toJson(int metaType, const QVariant& value)
{
    const Kind kind = kindOf(metaType);
    if (kind == Kind::Other)
        return QJsonValue(QJsonValue::Undefined);
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (kind) {
    case Kind::Integer: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        // Text that SQLite keeps in an integer column stays text rather than turning into 0.
        return ok ? QJsonValue(number) : QJsonValue(value.toString());
    }
    case Kind::Float:
        return value.toDouble();
    default:
        return value.toString();
    }
}

} // namespace SqlValues
