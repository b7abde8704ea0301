// bcrypt hashes: fresh hashes, hashes made by another implementation, near
// misses that must never match, and failures that must not end the program.
#include "commons.h"
#include "passwordhash.h"
#include "securityman.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

class TestPasswordHash : public QObject
{
    Q_OBJECT

private slots:
    // Registers ToastDuration so the QSignalSpy on onShowToast in failuresReachTheScreen can
    // record its arguments. The settings name is set before any SecurityMan is made.
    void initTestCase()
    {
        Commons::instance()->setSettingsApplicationName(QStringLiteral("VantorTest"));
        qRegisterMetaType<Commons::ToastDuration>();
    }

    void freshHashes()
    {
        SecurityMan security;
        const QString password = QStringLiteral("Geheim 123");
        const QString first = security.generateHash(password);
        const QString second = security.generateHash(password);
        // Seven characters of prefix and cost 12, then 53 from the bcrypt alphabet: 22 of salt and
        // 31 of hash, 60 in all. That total must equal PasswordHash::hashLength.
        const QRegularExpression form("^\\$2a\\$12\\$[./A-Za-z0-9]{53}$");
        QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
        QVERIFY2(form.match(second).hasMatch(), qPrintable(second));
        QCOMPARE(first.size(), PasswordHash::hashLength);
        // The first 29 characters are the prefix plus the 22-character salt.
        QVERIFY(first.left(29) != second.left(29)); // a fresh salt each time
        // Both hashes check out, since each carries its own salt.
        QVERIFY(SecurityMan::checkPassword(password, first));
        QVERIFY(SecurityMan::checkPassword(password, second));
    }

    // Vectors from the crypt_blowfish test suite and from bcryptjs, an
    // independent implementation in JavaScript.
    void foreignHashes_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("hash");
        QTest::newRow("2a U*U") << "U*U" << "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
        QTest::newRow("2a U*U*") << "U*U*" << "$2a$05$CCCCCCCCCCCCCCCCCCCCC.VGOzA784oUp/Z0DY336zx7pLYAy0lwK";
        QTest::newRow("2a empty password") << "" << "$2a$05$CCCCCCCCCCCCCCCCCCCCC.7uG0VCzI2bS7j6ymqJi9CdcdxiRTWNy";
        QTest::newRow("2a bcryptjs") << "U*U" << "$2a$05$jBUPtoo8jACgxm7.pNwcW./Muj2N2z/c/gS2EOPTPVvW7V44SXTDW";
        QTest::newRow("2b bcryptjs") << "U*U" << "$2b$05$YfkMd15t/SmzzfJSBekcYe0I1SN0klQFxaFbIIxF2yqTtQeEiQKoK";
        QTest::newRow("2y bcryptjs") << "U*U" << "$2y$05$/ZV1F8qdZNH0ZnByUhBgxObDohx/6vVV5GR4j0PfB.H/FqdIuht2C";
        QTest::newRow("2b phrase") << "correct horse battery staple"
                                   << "$2b$05$CV5J.EA9ROhEfMdRVpx1ReKvrbenKmX5IGXiXHQH8cwB3u.mQe.Yi";
        QTest::newRow("2y phrase") << "correct horse battery staple"
                                   << "$2y$05$SVNCg.90299BAhaHeMXj/.AoF3XiG12KYwhEhih878aIFVZNg2u4m";
        // Non-ASCII text counts by its UTF-8 bytes.
        QTest::newRow("2a utf-8") << QString::fromUtf8("Pässwörd €😀")
                                  << "$2a$05$o3yNSbJDAAWZckYQcPvAVeJE2HnAGsngbZMffIx3N8F4rFe9US55u";
        QTest::newRow("2b utf-8") << QString::fromUtf8("Pässwörd €😀")
                                  << "$2b$05$nwT/DN0TgLg5XaUZn6Rppuo9lUN0.86iesoo5HwiWiMLqDBmfIvtq";
        QTest::newRow("2y utf-8") << QString::fromUtf8("Pässwörd €😀")
                                  << "$2y$05$cH6N88b2l.SNGvKrgDphf.ctVtlYY5vCFjFoJTF523kz2sy0pCI3e";
        QTest::newRow("2b one umlaut") << QString::fromUtf8("ä")
                                       << "$2b$04$r7TNgWzeALFAvLNgDve4Wu8zjuHXgR54KrOHh/fV6llFwoIP/Ad4u";
    }
    void foreignHashes()
    {
        QFETCH(QString, password);
        QFETCH(QString, hash);
        // Costs 4 and 5 keep these vectors fast. check must accept the 2a, 2b and 2y prefixes
        // alike.
        QVERIFY(PasswordHash::check(password, hash));
    }

    void nearMisses_data()
    {
        // In good, positions 0 to 6 hold the prefix and cost, 7 to 28 the salt, and 29 to 59 the
        // hash.
        const QString good = "$2b$05$YfkMd15t/SmzzfJSBekcYe0I1SN0klQFxaFbIIxF2yqTtQeEiQKoK"; // "U*U"
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("hash");
        QTest::newRow("last character of password") << "U*V" << good;
        QTest::newRow("password one longer") << "U*U " << good;
        QTest::newRow("password one shorter") << "U*" << good;
        QTest::newRow("empty password") << "" << good;
        QTest::newRow("hash shortened by one") << "U*U" << good.chopped(1);
        QTest::newRow("hash one longer") << "U*U" << good + "K";
        QString lastChanged = good;
        // good[59] is 'K', so writing 'L' changes the last hash character.
        lastChanged[59] = 'L';
        QTest::newRow("last hash character") << "U*U" << lastChanged;
        QString middleChanged = good;
        // The ternary picks 'b' when the character already is 'a', so the character always
        // changes; position 40 lies in the hash part.
        middleChanged[40] = middleChanged[40] == 'a' ? 'b' : 'a';
        QTest::newRow("middle hash character") << "U*U" << middleChanged;
        QString saltChanged = good;
        // Position 10 lies in the salt part.
        saltChanged[10] = saltChanged[10] == 'a' ? 'b' : 'a';
        QTest::newRow("salt character") << "U*U" << saltChanged;
        // left(29) keeps the prefix and salt without the hash.
        QTest::newRow("setting only") << "U*U" << good.left(29);
        QTest::newRow("empty stored hash") << "" << "";
        QTest::newRow("empty stored hash, password") << "U*U" << "";
        // replace(0, 4, ...) swaps the whole prefix; the replace(4, 2, ...) rows below swap the
        // two cost digits, giving cost 99 here and 3 further down.
        QTest::newRow("unknown prefix") << "U*U" << QString(good).replace(0, 4, "$2c$");
        QTest::newRow("cost out of range") << "U*U" << QString(good).replace(4, 2, "99");
        QTest::newRow("clear text stored") << "U*U" << "U*U";
        QTest::newRow("failure token") << "U*U" << "*0";
        QTest::newRow("trailing newline") << "U*U" << good + "\n";
        // Position 50 lies in the hash part.
        QTest::newRow("character outside the alphabet") << "U*U" << QString(good).replace(50, 1, "$");
        QTest::newRow("cost below 4") << "U*U" << QString(good).replace(4, 2, "03");
    }

    // Settings the system's crypt would take and match: only bcrypt counts.
    void otherSchemesNeverMatch_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("hash");
        // A DES hash of "password" would match anything sharing its first eight characters.
        QTest::newRow("DES, same password") << "password" << "abJnggxhB/yWI";
        // The same DES text with a longer password must fail as well.
        QTest::newRow("DES, longer password") << "password-and-more" << "abJnggxhB/yWI";
        QTest::newRow("MD5") << "U*U" << "$1$saltsalt$eCO9Xe85XuPs3sRCW8ErV1";
        QTest::newRow("SHA-256") << "U*U" << "$5$saltsalt$OMy5aWo4z28SrY9VJsycnRm.r3aGU2qS9f1uej2OER/";
        QTest::newRow("SHA-512") << "U*U"
                                 << "$6$saltsalt$Gyietdg4VSA4kbw1r9MQ8NoH4SzUJHgYu8xH9KHTcCsOXSDz/q8rT2Q.7TpFVRt0wLu3QHCmBZyrUH6EKsZ3./";
        // The 2x prefix reuses the salt and hash of the first "2a U*U" vector, so only the prefix
        // decides the outcome.
        QTest::newRow("2x compatibility variant") << "U*U" << "$2x$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
    }
    void otherSchemesNeverMatch()
    {
        QFETCH(QString, password);
        QFETCH(QString, hash);
        // Both PasswordHash::check and SecurityMan::checkPassword must refuse every one of these
        // settings.
        QVERIFY(!PasswordHash::check(password, hash));
        QVERIFY(!SecurityMan::checkPassword(password, hash));
    }
    void nearMisses()
    {
        QFETCH(QString, password);
        QFETCH(QString, hash);
        // Each near miss must be refused.
        QVERIFY(!PasswordHash::check(password, hash));
    }

    void constantTimeEquals_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        // The cases cover equal, empty, a difference at either end, unequal lengths, and a single
        // differing bit (0x01 against 0x03).
        QTest::newRow("same") << QByteArray("abcdef") << QByteArray("abcdef") << true;
        QTest::newRow("empty") << QByteArray() << QByteArray() << true;
        QTest::newRow("first differs") << QByteArray("xbcdef") << QByteArray("abcdef") << false;
        QTest::newRow("last differs") << QByteArray("abcdeg") << QByteArray("abcdef") << false;
        QTest::newRow("prefix") << QByteArray("abc") << QByteArray("abcdef") << false;
        QTest::newRow("one bit") << QByteArray("\x01") << QByteArray("\x03") << false;
    }
    void constantTimeEquals()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QCOMPARE(PasswordHash::constantTimeEquals(a, b), equal);
    }

    void failuresReachTheScreen_data()
    {
        QTest::addColumn<bool>("randomWorks");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        // The first row fails at salt generation. The second has random bytes available and fails
        // at hashing 600 characters.
        QTest::newRow("no random bytes") << false << "secret" << "bcrypt: can not generate salt";
        QTest::newRow("password too long to hash") << true << QString(600, 'x') << "bcrypt: can not generate hash";
    }
    void failuresReachTheScreen()
    {
        QFETCH(bool, randomWorks);
        QFETCH(QString, password);
        QFETCH(QString, message);
        // When randomWorks is false, the source reports failure without calling systemRandom.
        // Otherwise it passes systemRandom's result through.
        const PasswordHash::RandomSource random = [randomWorks](unsigned char* buffer, std::size_t length) {
            return randomWorks && PasswordHash::systemRandom(buffer, length);
        };

        // PasswordHash::generate must throw an Error whose what() is the message.
        bool thrown = false;
        try {
            PasswordHash::generate(password, random);
        } catch (const PasswordHash::Error& error) {
            thrown = true;
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        QVERIFY(thrown);

        // Given the same failing source, SecurityMan::generateHash must not throw. It must return
        // an empty string, emit hashFailed once with the message, and show one toast prefixed
        // "Password not saved: ". It must also log "ERROR: " plus the message as a critical
        // message, which ignoreMessage expects and fails the test without.
        SecurityMan security;
        security.setRandomSource(random);
        QSignalSpy failed(&security, &SecurityMan::hashFailed);
        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        QTest::ignoreMessage(QtCriticalMsg, qPrintable("ERROR: " + message));
        QCOMPARE(security.generateHash(password), QString());
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), message);
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), "Password not saved: " + message);
    }
};

QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
