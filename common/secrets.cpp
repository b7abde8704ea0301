/*
 * Decides which names are secret and masks their values: loggable masks one named value, and the
 * redacted overloads do it recursively for JSON, where only object keys can mark a value as
 * secret.
 */
#include "secrets.h"

#include <QJsonArray>

namespace Secrets {

bool isSecretName(const QString& name)
{
    // Trimmed and lower-cased, so " PassWord " and "userPassword" match through contains, while
    // hash, pw, pwd and passwd must be the whole name, so "hashValue" does not match.
    const QString lower = name.trimmed().toLower();
    return lower.contains(QLatin1String("password")) || lower == QLatin1String("hash")
           || lower == QLatin1String("pw") || lower == QLatin1String("pwd") || lower == QLatin1String("passwd");
}

QString loggable(const QString& name, const QVariant& value)
{
    return isSecretName(name) ? mask : value.toString();
}

QJsonValue redacted(const QJsonValue& value)
{
    if (value.isObject())
        return redacted(value.toObject());
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray())
            array.append(redacted(element));
        return array;
    }
    return value;
}

QJsonObject redacted(const QJsonObject& object)
{
    QJsonObject copy;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        copy.insert(it.key(), isSecretName(it.key()) ? QJsonValue(mask) : redacted(it.value()));
    return copy;
}

} // namespace Secrets
