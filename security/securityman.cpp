/*
 * Wraps PasswordHash for the screens: generateHash turns a hashing Error into a log line, a toast,
 * the hashFailed signal and an empty string, while checkPassword passes straight through to
 * PasswordHash::check.
 */
#include "securityman.h"

#include "commons.h"

#include <QtDebug>

SecurityMan::SecurityMan(QObject* parent) : QObject(parent)
{
}

QString SecurityMan::generateHash(const QString& password)
{
    try {
        return PasswordHash::generate(password, m_random);
    } catch (const PasswordHash::Error& error) {
        const QString message = QString::fromUtf8(error.what());
        qCritical().noquote() << "ERROR: " + message;
        emit Commons::instance()->onShowToast(tr("Password not saved: %1").arg(message), Commons::LONG);
        emit hashFailed(message);
        return QString();
    }
}

bool SecurityMan::checkPassword(const QString& password, const QString& hash)
{
    return PasswordHash::check(password, hash);
}
