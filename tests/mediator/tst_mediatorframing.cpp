// Framing of mediator messages: binary JSON documents separated by "|||".
#include "mediatorcommon.h"
#include "mediatorframing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {
// Parses with QJsonDocument::Validate, so bytes that fail validation give a null document and an
// empty object; the deprecation warnings for the binary JSON API are silenced only around this
// call.
QJsonObject decode(const QByteArray& message)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument::fromBinaryData(message, QJsonDocument::Validate).object();
    QT_WARNING_POP
}

// Builds an answer-shaped object whose UID and AnswerString vary per test; the text defaults to an
// empty string.
QJsonObject answer(const QString& uid, const QString& text = QString())
{
    return {{"UID", uid}, {"CommandCode", 104}, {"AnswerCode", 1}, {"AnswerString", text}};
}
} // namespace

class TestMediatorFraming : public QObject
{
    Q_OBJECT

private slots:
    void twoInOneRead()
    {
        MediatorFraming framing;
        // Both frames arrive in one read, so a single feed call must return both messages in
        // order.
        const QVector<QByteArray> messages =
            framing.feed(MediatorFraming::encode(answer("a")) + MediatorFraming::encode(answer("b")));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(decode(messages[0]).value("UID").toString(), QStringLiteral("a"));
        QCOMPARE(decode(messages[1]).value("UID").toString(), QStringLiteral("b"));
        // After two complete frames, no partial bytes may remain buffered.
        QCOMPARE(framing.bufferedBytes(), 0);
    }

    void splitAtEveryByte()
    {
        const QByteArray wire = MediatorFraming::encode(answer("split", "some text"));
        // Cuts run from 1 to size-1, so both halves are non-empty; a 40-byte frame gives 39
        // splits. A fresh framing object per cut keeps leftovers from one split out of the next.
        for (int cut = 1; cut < wire.size(); ++cut) {
            MediatorFraming framing;
            // The first half alone, even when it ends mid-delimiter, must yield nothing.
            QVERIFY(framing.feed(wire.left(cut)).isEmpty());
            const QVector<QByteArray> messages = framing.feed(wire.mid(cut));
            QCOMPARE(messages.size(), 1);
            QCOMPARE(decode(messages[0]).value("AnswerString").toString(), QStringLiteral("some text"));
        }
    }

    void delimiterInsideDocument()
    {
        // Text with the delimiter in it must not cut the document.
        const QJsonObject object = answer("pipes", "a|||b||||||c");
        // Guards the test's premise that the encoded bytes really contain the delimiter.
        QVERIFY(MediatorFraming::encode(object).count(MediatorFraming::delimiter) >= 2);
        MediatorFraming framing;
        const QVector<QByteArray> messages = framing.feed(MediatorFraming::encode(object) + MediatorFraming::encode(answer("next")));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(decode(messages[0]).value("AnswerString").toString(), QStringLiteral("a|||b||||||c"));
        QCOMPARE(decode(messages[1]).value("UID").toString(), QStringLiteral("next"));
    }

    void foreignBytes()
    {
        MediatorFraming framing;
        // garbage and a forged header with an absurd length are split at the delimiter
        QByteArray forged = QByteArray("qbjs\x01\x00\x00\x00\xff\xff\xff\x7f", 12) + "junk";
        const QVector<QByteArray> messages =
            framing.feed("garbage|||" + forged + "|||" + MediatorFraming::encode(answer("ok")));
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[0], QByteArray("garbage"));
        // The forged header fails validation, so it decodes to an empty object.
        QVERIFY(decode(messages[1]).isEmpty());
        QCOMPARE(decode(messages[2]).value("UID").toString(), QStringLiteral("ok"));
    }

    void bufferIsBounded()
    {
        MediatorFraming framing;
        const QByteArray chunk(1024 * 1024, 'x');
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("mediator message exceeds"));
        // Runs maxMessageSize / 1 MiB + 1 times, so the total fed is always above the limit; with
        // a 16 MiB limit, 17 MiB is fed.
        for (int i = 0; i <= MediatorFraming::maxMessageSize / chunk.size(); ++i)
            framing.feed(chunk);
        QVERIFY(framing.bufferedBytes() <= MediatorFraming::maxMessageSize);
        // After overflow, a delimiter still ends the junk and the next frame parses, giving two
        // messages.
        QCOMPARE(framing.feed("|||" + MediatorFraming::encode(answer("after"))).size(), 2);
    }

    void stateTexts()
    {
        QCOMPARE(MediatorCommon::commandStateToString(0), QStringLiteral("Pending"));
        QCOMPARE(MediatorCommon::commandStateToString(1), QStringLiteral("Success"));
        QCOMPARE(MediatorCommon::commandStateToString(2), QStringLiteral("Failed"));
        // Any state outside 0 to 2 maps to "Unknown".
        QCOMPARE(MediatorCommon::commandStateToString(7), QStringLiteral("Unknown"));
    }
};

QTEST_GUILESS_MAIN(TestMediatorFraming)
#include "tst_mediatorframing.moc"
