/*
 * Turns byte strings into a keyed cipher text and back: optional compression, an optional CRC-16
 * or SHA-1 prefix, one random byte, then a chained XOR with the key, all behind clear version and
 * flag bytes. Decryption reads the flag byte to undo the same steps in reverse order. The string
 * overloads wrap the byte forms in UTF-8 and Base64, and lastError reports each call's outcome.
 */
#include "settingscipher.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QtDebug>

namespace {
constexpr int hashLength = 20; // SHA-1

// High byte first, e.g. 0x1234 gives 0x12 0x34; decryption rebuilds the value in that order.
QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

quint16 checksum(const QByteArray& bytes)
{
    return qChecksum(bytes.constData(), uint(bytes.size()));
}
} // namespace

SettingsCipher::SettingsCipher(quint64 key)
    : m_random(quint32(QDateTime::currentMSecsSinceEpoch() & 0xFFFF))
{
    setKey(key);
}

void SettingsCipher::setKey(quint64 key)
{
    m_key = key;
    // Little-endian split: key 0x0102 gives bytes 02 01 00 00 00 00 00 00.
    for (int i = 0; i < 8; ++i)
        m_keyBytes[i] = char((key >> (8 * i)) & 0xFF);
}

QByteArray SettingsCipher::encryptToByteArray(const QByteArray& plain)
{
    if (m_key == 0) {
        qWarning() << "No key set.";
        m_lastError = ErrorNoKeySet;
        return {};
    }

    QByteArray body = plain;
    char flags = 0;
    if (m_compressionMode != CompressionNever) {
        const QByteArray compressed = qCompress(body, 9);
        // In auto mode the compressed form is kept only when strictly smaller, so the flag records
        // whether decryption must uncompress.
        if (m_compressionMode == CompressionAlways || compressed.size() < body.size()) {
            body = compressed;
            flags |= FlagCompressed;
        }
    }

    if (m_protectionMode == ProtectionChecksum) {
        // The check covers the possibly compressed body, so decryption can verify it before
        // uncompressing.
        body.prepend(bigEndian16(checksum(body)));
        flags |= FlagChecksum;
    } else if (m_protectionMode == ProtectionHash) {
        body.prepend(QCryptographicHash::hash(body, QCryptographicHash::Sha1));
        flags |= FlagHash;
    }

    // The random byte goes first so the chaining spreads it into every later byte, making equal
    // inputs encrypt differently.
    body.prepend(char(m_random.generate() & 0xFF));

    char last = 0;
    for (int p = 0; p < body.size(); ++p) {
        // Each output byte is input ^ key byte ^ previous output byte; e.g. 0x41 with key byte
        // 0x10 after output 0x05 gives 0x54.
        body[p] = char(body[p] ^ m_keyBytes[p % 8] ^ last);
        last = body[p];
    }

    // Version and flags stay outside the XOR so decryption can read them first.
    body.prepend(flags);
    body.prepend(version);
    m_lastError = ErrorNoError;
    return body;
}

QByteArray SettingsCipher::decryptToByteArray(const QByteArray& cipher)
{
    if (m_key == 0) {
        qWarning() << "No key set.";
        m_lastError = ErrorNoKeySet;
        return {};
    }
    // A cipher text needs at least version, flags and the random byte.
    if (cipher.size() < 3)
        return {};
    if (cipher.at(0) != version) {
        qWarning() << "Invalid version or not a cyphertext.";
        m_lastError = ErrorUnknownVersion;
        return {};
    }

    const char flags = cipher.at(1);
    QByteArray body = cipher.mid(2);
    char last = 0;
    for (int p = 0; p < body.size(); ++p) {
        const char current = body[p];
        body[p] = char(current ^ last ^ m_keyBytes[p % 8]);
        // The chain uses the stored cipher byte, not the decoded one; 0x54 after 0x05 with key
        // byte 0x10 gives back 0x41.
        last = current;
    }
    body.remove(0, 1); // the random byte

    if (flags & FlagChecksum) {
        if (body.size() < 2) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        const quint16 stored = quint16((quint8(body.at(0)) << 8) | quint8(body.at(1)));
        body.remove(0, 2);
        if (stored != checksum(body)) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
    }
    if (flags & FlagHash) {
        if (body.size() < hashLength) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
        const QByteArray stored = body.left(hashLength);
        body.remove(0, hashLength);
        if (stored != QCryptographicHash::hash(body, QCryptographicHash::Sha1)) {
            m_lastError = ErrorIntegrityFailed;
            return {};
        }
    }

    if (flags & FlagCompressed)
        body = qUncompress(body);

    m_lastError = ErrorNoError;
    return body;
}

QString SettingsCipher::encryptToString(const QString& plain)
{
    return encryptToString(plain.toUtf8());
}

QString SettingsCipher::encryptToString(const QByteArray& plain)
{
    return QString::fromLatin1(encryptToByteArray(plain).toBase64());
}

QString SettingsCipher::decryptToString(const QString& cipherBase64)
{
    return QString::fromUtf8(decryptToByteArray(cipherBase64));
}

QByteArray SettingsCipher::decryptToByteArray(const QString& cipherBase64)
{
    return decryptToByteArray(QByteArray::fromBase64(cipherBase64.toLatin1()));
}
