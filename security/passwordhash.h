#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <stdexcept>

// bcrypt password hashes in the crypt_blowfish form: new hashes "$2a$" with
// cost 12 and a 16-byte salt from the operating system's CSPRNG; checking
// accepts only well-formed hashes with "$2a$", "$2b$" or "$2y$".
namespace PasswordHash {

constexpr int cost = 12;
constexpr int saltBytes = 16;
constexpr int hashLength = 60;
constexpr const char* prefix = "$2a$";

// Raised by generate(); what() is "bcrypt: can not generate salt" or
// "bcrypt: can not generate hash".
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Fills the buffer with cryptographically strong random bytes; false when
// the source fails.
using RandomSource = std::function<bool(unsigned char* buffer, std::size_t length)>;
bool systemRandom(unsigned char* buffer, std::size_t length);

// A new hash of the password's UTF-8 bytes. Throws Error.
QString generate(const QString& password, const RandomSource& random = systemRandom);

// True for a 60-character "$2a$", "$2b$" or "$2y$" hash with a cost of 4 to
// 31 in bcrypt's alphabet.
bool isBcryptHash(const QByteArray& stored);

// True when the password's UTF-8 bytes hash to the stored hash. A stored
// text that is no well-formed bcrypt hash never matches.
bool check(const QString& password, const QString& storedHash);

// Compares over the whole length without stopping at the first difference.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

} // namespace PasswordHash
