// Settings store and the cipher of encrypted values.
#include "commons.h"
#include "settingscipher.h"

#include <QCoreApplication>
#include <QSettings>
#include <QtTest>

// Slots run in declaration order after initTestCase, so every Commons settings call below writes
// to the store renamed there.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    Commons* c = Commons::instance();

private slots:
    void initTestCase()
    {
        // Tests run with a private HOME; refuse to touch a real user's settings.
        QVERIFY2(!qEnvironmentVariableIsEmpty("VANTOR_TEST_TMP"), "run through ctest (private HOME)");
        // This runs before any other slot touches settings. settingsRoundTrip then relies on it by
        // checking the file name VantorTest.ini.
        c->setSettingsApplicationName(QStringLiteral("VantorTest"));
    }

    void roundTrip_data()
    {
        // Three compression modes times three integrity modes times four inputs gives 36 rows,
        // each tagged with the numeric mode values and the input kind.
        QTest::addColumn<int>("compression");
        QTest::addColumn<int>("integrity");
        QTest::addColumn<QByteArray>("plain");
        const QByteArray shortText = "pw";
        // The long text is 504 bytes, above the 100-byte limit that CompressionAuto applies, while
        // the other inputs stay below it.
        const QByteArray longText = QByteArray(500, 'a') + "tail";
        const QByteArray binary = QByteArray::fromHex("00ff10ef7f80");
        for (int compression : {SettingsCipher::CompressionAuto, SettingsCipher::CompressionAlways,
                                SettingsCipher::CompressionNever}) {
            for (int integrity : {SettingsCipher::ProtectionNone, SettingsCipher::ProtectionChecksum,
                                  SettingsCipher::ProtectionHash}) {
                const QByteArray tag = QByteArray::number(compression) + "/" + QByteArray::number(integrity);
                QTest::newRow(tag + " short") << compression << integrity << shortText;
                QTest::newRow(tag + " long") << compression << integrity << longText;
                QTest::newRow(tag + " binary") << compression << integrity << binary;
                QTest::newRow(tag + " empty") << compression << integrity << QByteArray();
            }
        }
    }
    void roundTrip()
    {
        QFETCH(int, compression);
        QFETCH(int, integrity);
        QFETCH(QByteArray, plain);
        SettingsCipher cipher(0x1122334455667788ULL);
        cipher.setCompressionMode(SettingsCipher::CompressionMode(compression));
        cipher.setIntegrityProtectionMode(SettingsCipher::IntegrityProtectionMode(integrity));
        const QByteArray encrypted = cipher.encryptToByteArray(plain);
        // Every mode writes 3 as the leading version byte.
        QCOMPARE(encrypted.at(0), char(3));
        // Bit 0 of the second byte flags compression. It must be set for CompressionAlways, and
        // for CompressionAuto only when the input exceeds 100 bytes: the 504-byte text is
        // compressed, "pw" is not.
        const bool compressed = encrypted.at(1) & 0x01;
        QCOMPARE(compressed, compression == SettingsCipher::CompressionAlways
                                 || (compression == SettingsCipher::CompressionAuto && plain.size() > 100));
        // A fresh instance with the same key shows that the cipher text and the key alone are
        // enough to decrypt, without state left in the writing object.
        SettingsCipher reader(0x1122334455667788ULL);
        QCOMPARE(reader.decryptToByteArray(encrypted), plain);
        QCOMPARE(reader.lastError(), SettingsCipher::ErrorNoError);
        QCOMPARE(reader.decryptToString(cipher.encryptToString(QString::fromUtf8(plain))), QString::fromUtf8(plain));
    }

    // Cipher texts built by hand from the algorithm with the default key:
    // random byte 0x5A, checksum mode, plain "secret"; random byte 0x11, SHA-1 mode, "hash me".
    void knownAnswer()
    {
        // Fixed vectors pin the format, so any change to the algorithm or to Commons::settingsKey
        // makes these comparisons fail.
        SettingsCipher cipher(Commons::settingsKey);
        QCOMPARE(cipher.decryptToByteArray(QByteArray::fromHex("03d43e3585f7f3d15fb223")), QByteArray("secret"));
        QCOMPARE(cipher.lastError(), SettingsCipher::ErrorNoError);
        QCOMPARE(cipher.decryptToByteArray(
                     QByteArray::fromHex("03049d7bbd86b0f077f5a83ba23e5bec2bd1e62ac0deb16e4e53b732600c")),
                 QByteArray("hash me"));
    }

    void damaged_data()
    {
        QTest::addColumn<QByteArray>("cipherText");
        QTest::addColumn<int>("error");
        SettingsCipher cipher(Commons::settingsKey);
        // This uses the default modes. Toggling bit 0x40 of one body byte must be caught by the
        // integrity check instead of yielding altered plain text.
        const QByteArray good = cipher.encryptToByteArray("a password");
        QByteArray flipped = good;
        flipped[6] = char(flipped[6] ^ 0x40);
        // The same cipher switches to hash protection for a second sample whose last byte is then
        // toggled.
        cipher.setIntegrityProtectionMode(SettingsCipher::ProtectionHash);
        QByteArray hashed = cipher.encryptToByteArray("a password");
        hashed[hashed.size() - 1] = char(hashed.at(hashed.size() - 1) ^ 1);
        QTest::newRow("flipped byte") << flipped << int(SettingsCipher::ErrorIntegrityFailed);
        QTest::newRow("flipped hash") << hashed << int(SettingsCipher::ErrorIntegrityFailed);
        // Inputs too short to hold the checksum or hash are reported as integrity failures.
        QTest::newRow("truncated checksum") << QByteArray::fromHex("030211") << int(SettingsCipher::ErrorIntegrityFailed);
        QTest::newRow("truncated hash") << QByteArray::fromHex("03041122") << int(SettingsCipher::ErrorIntegrityFailed);
        // A leading byte other than 3, whether version 2 or the letter of plain text, is rejected
        // as an unknown version.
        QTest::newRow("wrong version") << QByteArray::fromHex("02020000") << int(SettingsCipher::ErrorUnknownVersion);
        QTest::newRow("plain text") << QByteArray("hello world") << int(SettingsCipher::ErrorUnknownVersion);
        // A two-byte input decrypts to empty bytes while lastError stays ErrorNoError.
        QTest::newRow("too short") << QByteArray::fromHex("0302") << int(SettingsCipher::ErrorNoError);
    }
    void damaged()
    {
        QFETCH(QByteArray, cipherText);
        QFETCH(int, error);
        SettingsCipher cipher(Commons::settingsKey);
        // Only the unknown-version path emits this warning. QTest fails a test whose ignored
        // message never arrives, so the warning is registered just for those rows.
        if (error == SettingsCipher::ErrorUnknownVersion)
            QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        QCOMPARE(cipher.decryptToByteArray(cipherText), QByteArray());
        QCOMPARE(int(cipher.lastError()), error);
    }

    void garbageCompressedBody()
    {
        // A compressed flag over bytes that are not zlib data must not crash.
        SettingsCipher cipher(Commons::settingsKey);
        cipher.setCompressionMode(SettingsCipher::CompressionNever);
        // With compression and integrity checks off, nothing rejects the forged body before
        // decompression. Setting the second byte to 0x01 then marks it as compressed, so
        // qUncompress receives data that is not zlib, warns, and the result is empty.
        cipher.setIntegrityProtectionMode(SettingsCipher::ProtectionNone);
        QByteArray forged = cipher.encryptToByteArray("not zlib at all");
        forged[1] = 0x01;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("qUncompress"));
        QCOMPARE(cipher.decryptToByteArray(forged), QByteArray());
    }

    void noKey()
    {
        // A default-constructed cipher has no key, so both directions warn and return empty bytes.
        SettingsCipher cipher;
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QCOMPARE(cipher.encryptToByteArray("x"), QByteArray());
        QCOMPARE(cipher.lastError(), SettingsCipher::ErrorNoKeySet);
        QTest::ignoreMessage(QtWarningMsg, "No key set.");
        QCOMPARE(cipher.decryptToByteArray(QByteArray::fromHex("030200")), QByteArray());
    }

    void wrongKey()
    {
        SettingsCipher writer(0x1234);
        SettingsCipher reader(0x4321);
        // Decrypting with another key is reported as ErrorIntegrityFailed rather than returning
        // scrambled bytes.
        QCOMPARE(reader.decryptToByteArray(writer.encryptToByteArray("secret value")), QByteArray());
        QCOMPARE(reader.lastError(), SettingsCipher::ErrorIntegrityFailed);
    }

    void settingsRoundTrip()
    {
        // A missing key read without decryption gives an invalid QVariant.
        QCOMPARE(c->getSetting("absent"), QVariant());
        c->setSetting("plain", 42);
        QCOMPARE(c->getSetting("plain").toInt(), 42);
        // A default is written only when the key is absent, so "plain" keeps 42 while the new key
        // "Plain" takes 7.
        c->setDefaultSetting("plain", 7);
        QCOMPARE(c->getSetting("plain").toInt(), 42);
        c->setDefaultSetting("Plain", 7); // keys are case-sensitive
        QCOMPARE(c->getSetting("Plain").toInt(), 7);
        c->setDefaultSetting("group/key", "x");
        QCOMPARE(c->getSetting("group/key").toString(), QStringLiteral("x"));

        // the store is an INI file of the organisation and application names
        const QSettings raw(QSettings::IniFormat, QSettings::UserScope, "Pandor", "VantorTest");
        QVERIFY(raw.fileName().endsWith("Pandor/VantorTest.ini"));
        QCOMPARE(raw.value("plain").toInt(), 42);
    }

    void encryptedSettings()
    {
        // A key of 0 on write still decrypts with Commons::settingsKey, which shows that 0 selects
        // the default key.
        c->setSetting("hash", QByteArray("p4ssw0rd"), true, 0);
        QCOMPARE(c->getSetting("hash", true, Commons::settingsKey).toByteArray(), QByteArray("p4ssw0rd"));
        const QByteArray stored = c->getSetting("hash").toByteArray();
        QCOMPARE(stored.at(0), char(3));
        QVERIFY(!stored.contains("p4ssw0rd"));

        c->setSetting("own key", QByteArray("v"), true, 0xABCDEF);
        QCOMPARE(c->getSetting("own key", true, 0xABCDEF).toByteArray(), QByteArray("v"));
        // Reading with the default key fails for a value written under 0xABCDEF and yields empty
        // bytes.
        QCOMPARE(c->getSetting("own key", true).toByteArray(), QByteArray());

        // absent, foreign and plain values all read as empty bytes
        QCOMPARE(c->getSetting("absent", true), QVariant(QByteArray()));
        c->setSetting("foreign", QStringLiteral("typed by hand"));
        // A hand-typed plain string fails the version check, which both warns and returns empty
        // bytes.
        QTest::ignoreMessage(QtWarningMsg, "Invalid version or not a cyphertext.");
        QCOMPARE(c->getSetting("foreign", true).toByteArray(), QByteArray());
    }

    void missingTranslation()
    {
        // The spy counts languageChanged emissions from the singleton during setLanguage.
        QSignalSpy changed(c, &Commons::languageChanged);
        c->setLanguage(QStringLiteral("xx"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(c->getSetting("language").toString(), QStringLiteral("xx"));
        // With no translation for "xx", state texts fall back to the untranslated English strings.
        QCOMPARE(c->stateToString(8), QStringLiteral("Operational"));
        // Restoring "en" keeps the stored language from affecting later runs that share this
        // settings file.
        c->setLanguage(QStringLiteral("en"));
        QCOMPARE(c->getSetting("language").toString(), QStringLiteral("en"));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
