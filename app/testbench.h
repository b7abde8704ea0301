#pragma once

#include "testcases.h"

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QVariantList>

class BenchLink;
class CanOpenWrapper;

// The production test bench: the end-of-line check of a new board. A run
// writes the board's identity to the module in the socket (the protected
// identity write), reads it back, then runs the board's test cases one after
// another through the bench controller module, each judged against its
// limits; the summary can be exported as a table.
class TestBench : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList boards READ boards CONSTANT)
    Q_PROPERTY(QString board READ board NOTIFY casesChanged)
    Q_PROPERTY(QVariantList cases READ cases NOTIFY casesChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY runningChanged)
    Q_PROPERTY(int identityState READ identityState NOTIFY identityStateChanged)
    Q_PROPERTY(QString identityError READ identityError NOTIFY identityStateChanged)
    Q_PROPERTY(int passedCount READ passedCount NOTIFY casesChanged)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY casesChanged)
    Q_PROPERTY(QString lastExport READ lastExport NOTIFY exported)

public:
    enum IdentityState { IdentityNone = 0, IdentityWriting = 1, IdentityConfirmed = 2, IdentityFailed = 3 };
    Q_ENUM(IdentityState)

    static constexpr int identityTimeoutMs = 10000;

    TestBench(CanOpenWrapper* canOpen, QObject* parent = nullptr);
    ~TestBench() override;

    QStringList boards() const { return TestCases::boards(); }
    QString board() const { return m_board; }
    QVariantList cases() const;
    bool running() const { return m_running; }
    bool finished() const { return m_finished; }
    int identityState() const { return m_identityState; }
    QString identityError() const { return m_identityError; }
    int passedCount() const { return countOf(Commons::STATE_PASSED); }
    int failedCount() const { return countOf(Commons::STATE_FAILED); }
    QString lastExport() const { return m_lastExport; }

    // The module in the socket: the one module on the bus besides the bench
    // controller (which stays silent); 0 when there is none.
    Q_INVOKABLE int boardNode() const;

public slots:
    // Shows the cases of a board, all pending; the low-cost accelerator skips
    // the cases of functions it does not have.
    void prepare(const QString& board, bool lowCost);
    // Keys "ModuleSerial", "ModuleVersion", "PcbSerial", "PcbVersion" and
    // optionally "Leg"; false when no board is in the socket or a run is on.
    bool start(const QVariantMap& identity);
    // The active case and every case still open end as aborted.
    void abort();
    // Writes the summary into `folder` (the documents folder when empty);
    // returns the file's path, empty when it could not be written.
    QString exportSummary(const QString& folder);

signals:
    void casesChanged();
    void runningChanged();
    void identityStateChanged();
    void exported();
    void requestMeasurement(int command, quint32 argument);

private:
    struct Case {
        TestCaseSpec spec;
        Commons::TestCaseState state = Commons::STATE_PENDING;
        bool hasValue = false;
        qint32 value = 0;
        QString error;
    };

    int countOf(Commons::TestCaseState state) const;
    void readBack(quint8 node, int index, int subindex, const QString& value);
    void identityDone(bool ok, const QString& error);
    void nextCase();
    void measured(bool ok, qint32 value, const QString& error);
    void finish();
    void setIdentityState(IdentityState state, const QString& error = QString());

    CanOpenWrapper* m_canOpen;
    QThread m_linkThread;
    BenchLink* m_link = nullptr;
    QString m_board;
    bool m_lowCost = false;
    QVector<Case> m_cases;
    int m_active = -1;
    bool m_measuring = false;
    bool m_running = false;
    bool m_finished = false;
    IdentityState m_identityState = IdentityNone;
    QString m_identityError;
    QVariantMap m_identity;
    quint8 m_boardNode = 0;
    // Identity entries still to be read back, and the values they must hold.
    QHash<quint32, quint32> m_expected;
    QTimer m_identityTimer;
    QString m_lastExport;
};
