#pragma once

#include <QObject>
#include <QString>

#include "passwordhash.h"

// Password hashing for the screens ("securityMan" in QML) and the local
// login. Making a hash never ends the program: a failure comes back as an
// empty string, a toast and the signal hashFailed, so a screen that saves a
// password field shows that saving failed and stores nothing.
class SecurityMan : public QObject
{
    Q_OBJECT

public:
    explicit SecurityMan(QObject* parent = nullptr);

    // The random source is replaceable for tests of the failure path.
    void setRandomSource(PasswordHash::RandomSource source) { m_random = std::move(source); }

    // A new bcrypt hash of the password, or an empty string when none could
    // be made (never a valid hash, so it must not be stored).
    Q_INVOKABLE QString generateHash(const QString& password);

    // Thread-safe; the local login runs it on a pool thread.
    Q_INVOKABLE static bool checkPassword(const QString& password, const QString& hash);

signals:
    void hashFailed(const QString& message);

private:
    PasswordHash::RandomSource m_random = PasswordHash::systemRandom;
};
