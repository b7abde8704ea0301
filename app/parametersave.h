#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>

class CanOpenWrapper;

// Has modules store their parameters in their non-volatile memory and tells
// how the save went as a whole. A node handler writes in the order it was
// asked, so once a module's store command has an outcome, every value written
// to it before has one too: the save succeeded only if none failed. A module
// that does not answer within the limit fails the save; it takes its
// outstanding writes with it. A refused write outside a save is reported at once.
class ParameterSave : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* network READ network WRITE setNetwork NOTIFY networkChanged)
    Q_PROPERTY(int answerLimitMs READ answerLimitMs WRITE setAnswerLimitMs NOTIFY answerLimitMsChanged)

public:
    explicit ParameterSave(QObject* parent = nullptr);

    QObject* network() const;
    // The network manager that writes to the modules.
    void setNetwork(QObject* network);
    int answerLimitMs() const { return m_limit.interval(); }
    void setAnswerLimitMs(int ms);
    // Whether outcomes of store commands are still awaited.
    bool waiting() const { return !m_waiting.isEmpty(); }

    // `nodes`: one node id or a list of them. `successText` is reported when
    // every module stored what it was given (nothing is reported when empty).
    Q_INVOKABLE void store(const QVariant& nodes, const QString& successText = QString());

signals:
    void networkChanged();
    void answerLimitMsChanged();
    // What the user is told: the success text, or what went wrong first.
    void report(const QString& message);

private:
    void written(quint8 nodeID, int index, int subIndex, bool ok, const QString& error);
    void timedOut();
    void finish();

    QPointer<CanOpenWrapper> m_canOpen;
    QMetaObject::Connection m_written;
    QSet<int> m_waiting;
    QString m_failure;
    QString m_successText;
    QTimer m_limit;
};
