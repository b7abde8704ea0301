// checkPassword at cost 12 against one bare crypt_rn call with the same
// setting: the program's own share of a local login check.
#include "benchutil.h"
#include "passwordhash.h"

#include <QCoreApplication>

#include <crypt.h>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int runs = 7;
    const QString password = QStringLiteral("Geheim 123");
    const QString hash = PasswordHash::generate(password);
    const QByteArray utf8 = password.toUtf8();
    // The stored hash serves as crypt_rn's setting, so the bare call uses the same method, cost
    // and salt as the check.
    const QByteArray setting = hash.toUtf8();

    bool matched = true;
    // matched stays true only while every check succeeds; one failure sticks, marks the printed
    // line and makes the exit code 1.
    const double checkMs =
        1000 * bench::medianSeconds(runs, [&] { matched = matched && PasswordHash::check(password, hash); });
    auto data = std::make_unique<crypt_data>();
    const double bareMs = 1000 * bench::medianSeconds(runs, [&] {
        // The work area is cleared on each run so every call starts blank; it is allocated once,
        // outside the timer.
        std::memset(data.get(), 0, sizeof(crypt_data));
        crypt_rn(utf8.constData(), setting.constData(), data.get(), int(sizeof(crypt_data)));
    });
    std::printf("checkPassword, cost 12: median %.1f ms; bare crypt_rn: median %.1f ms; ratio %.3f%s\n", checkMs,
                bareMs, checkMs / bareMs, matched ? "" : " (MISMATCH)");
    return matched ? 0 : 1;
}
