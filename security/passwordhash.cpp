#include "passwordhash.h"

#include <QtGlobal>

#include <crypt.h>

#include <cerrno>
#include <cstring>
#include <memory>

#if defined(Q_OS_WIN)
#include <windows.h>
#include <wincrypt.h>
#else
#include <sys/random.h>
#endif

namespace PasswordHash {

namespace {

// libxcrypt asks for this much room for a setting, more than the 30 bytes a
// bcrypt setting takes.
constexpr int settingBufferSize = CRYPT_GENSALT_OUTPUT_SIZE;

// crypt_rn works in a caller-owned crypt_data (about 32 KiB: too large for
// the stack of a pool thread to take lightly).
QByteArray hashWithSetting(const QByteArray& password, const QByteArray& setting)
{
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* result = crypt_rn(password.constData(), setting.constData(), data.get(), int(sizeof(crypt_data)));
    QByteArray hash = result ? QByteArray(result) : QByteArray();
    std::memset(data.get(), 0, sizeof(crypt_data));
    return hash;
}

} // namespace

bool systemRandom(unsigned char* buffer, std::size_t length)
{
#if defined(Q_OS_WIN)
    HCRYPTPROV provider = 0;
    if (!CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return false;
    const bool generated = CryptGenRandom(provider, DWORD(length), buffer);
    const bool released = CryptReleaseContext(provider, 0);
    return generated && released;
#else
    std::size_t filled = 0;
    while (filled < length) {
        const ssize_t got = getrandom(buffer + filled, length - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += std::size_t(got);
    }
    return true;
#endif
}

QString generate(const QString& password, const RandomSource& random)
{
    unsigned char randomBytes[saltBytes];
    char setting[settingBufferSize];
    const bool salted = random && random(randomBytes, sizeof randomBytes)
                        && crypt_gensalt_rn(prefix, cost, reinterpret_cast<const char*>(randomBytes),
                                            int(sizeof randomBytes), setting, int(sizeof setting));
    std::memset(randomBytes, 0, sizeof randomBytes);
    if (!salted)
        throw Error("bcrypt: can not generate salt");

    const QByteArray hash = hashWithSetting(password.toUtf8(), QByteArray(setting));
    if (hash.isEmpty())
        throw Error("bcrypt: can not generate hash");
    return QString::fromUtf8(hash);
}

bool isBcryptHash(const QByteArray& stored)
{
    // "$2a$", "$2b$" or "$2y$", two cost digits, "$", 53 characters of salt and hash.
    if (stored.size() != hashLength || !stored.startsWith("$2") || stored.at(3) != '$' || stored.at(6) != '$')
        return false;
    const char variant = stored.at(2);
    if (variant != 'a' && variant != 'b' && variant != 'y')
        return false;
    const char tens = stored.at(4);
    const char ones = stored.at(5);
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return false;
    const int rounds = (tens - '0') * 10 + (ones - '0');
    if (rounds < 4 || rounds > 31)
        return false;
    for (int i = 7; i < stored.size(); ++i) {
        const char c = stored.at(i);
        const bool inAlphabet = c == '.' || c == '/' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')
                                || (c >= '0' && c <= '9');
        if (!inAlphabet)
            return false;
    }
    return true;
}

bool check(const QString& password, const QString& storedHash)
{
    const QByteArray stored = storedHash.toUtf8();
    // Only bcrypt: the system's crypt would also take DES, MD5 or SHA settings,
    // and a DES hash matches every password sharing its first eight characters.
    if (!isBcryptHash(stored))
        return false;
    const QByteArray computed = hashWithSetting(password.toUtf8(), stored);
    if (computed.isEmpty() || computed.size() != stored.size())
        return false;
    return constantTimeEquals(computed, stored);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace PasswordHash
