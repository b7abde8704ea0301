// Every text of the program and its screens is translated: the translation
// sources, brought up to date from the code as a developer would, hold no
// unfinished, empty or obsolete entry in any language.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void complete_data()
    {
        QTest::addColumn<QString>("file");
        QDirIterator it(QStringLiteral(VANTOR_SOURCE_DIR "/resources/translations"), {"*.ts"});
        while (it.hasNext()) {
            const QString file = it.next();
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
        }
    }

    void complete()
    {
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QString copy = dir.filePath(QFileInfo(file).fileName());
        QVERIFY(QFile::copy(file, copy));
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(VANTOR_SOURCE_DIR));
        lupdate.start(QStringLiteral(VANTOR_LUPDATE),
                      {"-locations", "none", "app", "common", "qml", "-ts", copy});
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);

        QFile updated(copy);
        QVERIFY(updated.open(QIODevice::ReadOnly));
        const QString ts = QString::fromUtf8(updated.readAll());
        const QRegularExpression open(
            QStringLiteral("<source>([^<]*)</source>\\s*<translation( type=\"(unfinished|vanished|obsolete)\")?>([^<]*)<"));
        QStringList faults;
        auto match = open.globalMatch(ts);
        int messages = 0;
        while (match.hasNext()) {
            const auto m = match.next();
            ++messages;
            if (!m.captured(3).isEmpty() || m.captured(4).isEmpty())
                faults << m.captured(1) + " (" + (m.captured(3).isEmpty() ? "empty" : m.captured(3)) + ")";
        }
        // Plural texts hold one form per number class; none may be left empty.
        if (ts.contains(QLatin1String("<numerusform></numerusform>")))
            faults << QStringLiteral("a plural text with an empty form");
        QVERIFY(messages > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
