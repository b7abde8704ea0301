#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

// Light obfuscation of single settings values: optional zlib compression, an
// integrity check, one random byte and a chained XOR with a 64-bit key.
// Layout of a cipher text: version 3, flags, then the chained bytes.
class SettingsCipher
{
public:
    enum CompressionMode { CompressionAuto = 0, CompressionAlways = 1, CompressionNever = 2 };
    enum IntegrityProtectionMode { ProtectionNone = 0, ProtectionChecksum = 1, ProtectionHash = 2 };
    enum Error { ErrorNoError = 0, ErrorNoKeySet = 1, ErrorUnknownVersion = 2, ErrorIntegrityFailed = 3 };

    explicit SettingsCipher(quint64 key = 0);

    void setKey(quint64 key);
    void setCompressionMode(CompressionMode mode) { m_compressionMode = mode; }
    CompressionMode compressionMode() const { return m_compressionMode; }
    void setIntegrityProtectionMode(IntegrityProtectionMode mode) { m_protectionMode = mode; }
    IntegrityProtectionMode integrityProtectionMode() const { return m_protectionMode; }
    Error lastError() const { return m_lastError; }

    QByteArray encryptToByteArray(const QByteArray& plain);
    QByteArray decryptToByteArray(const QByteArray& cipher);

    // Text forms: UTF-8 before encryption, Base64 for the cipher text.
    QString encryptToString(const QString& plain);
    QString encryptToString(const QByteArray& plain);
    QString decryptToString(const QString& cipherBase64);
    QByteArray decryptToByteArray(const QString& cipherBase64);

    static constexpr char version = 3;

private:
    enum Flags : char { FlagCompressed = 0x01, FlagChecksum = 0x02, FlagHash = 0x04 };

    quint64 m_key = 0;
    char m_keyBytes[8] = {};
    CompressionMode m_compressionMode = CompressionAuto;
    IntegrityProtectionMode m_protectionMode = ProtectionChecksum;
    Error m_lastError = ErrorNoError;
    QRandomGenerator m_random;
};
