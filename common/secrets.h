#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

// Passwords, password hashes and the stored login never reach a log line or
// the database's action log: wherever rows, answers or bound values are
// logged, the values of secret names are replaced by a mask.
namespace Secrets {

inline const QString mask = QStringLiteral("********");

// Column, member or setting names that carry a secret ("password", "hash", ...).
bool isSecretName(const QString& name);

// The value as text for a log, masked when the name is secret.
QString loggable(const QString& name, const QVariant& value);

// A copy with the values of every secret member masked, nested ones included.
QJsonObject redacted(const QJsonObject& object);
QJsonValue redacted(const QJsonValue& value);

} // namespace Secrets
