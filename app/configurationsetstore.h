#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class DatabaseInstance;
class StandardTableModel;

// Creates, copies and deletes the configuration sets of a user together with
// their parameter settings, and stores a set's accelerator curve. Every action
// runs in one transaction: it is done whole or not at all, and a failure says
// what went wrong (`error`, `failed`). Rows are stamped and logged as the table
// models stamp and log them, deletions only mark the rows, so the upward
// synchronisation carries every change. After a change the table models are
// refreshed and the database announces the user whose sets changed.
class ConfigurationSetStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    // The parameter a curve row holds and the module category of its row.
    static constexpr int curveParameter = 4;
    static constexpr int curveCategory = 13;

    explicit ConfigurationSetStore(QObject* parent = nullptr);

    QObject* database() const;
    void setDatabase(QObject* database);
    // What the last action that failed reported; empty after one that succeeded.
    QString error() const { return m_error; }

    // A curve as a set stores it: eleven whole percentages from 0 to 100,
    // separated by ",".
    static bool isCurve(const QString& text);

    // A new set of the user named `name` (trimmed, not empty); with a curve row
    // holding `curve` unless `curve` is empty. The new set's id, or "".
    Q_INVOKABLE QString create(int userID, const QString& name, const QString& curve);
    // A new set of the user with copies of the settings of `sourceSetID` (new
    // ids; a key made from the source's id is made from the new one). A curve
    // given replaces the copied curve, or is added when the source had none.
    Q_INVOKABLE QString duplicate(int userID, const QString& name, const QString& sourceSetID, const QString& curve);
    // Marks the set and all its settings deleted.
    Q_INVOKABLE bool remove(const QString& setID);
    // Stores `curve` in the curve row `settingID` of the set.
    Q_INVOKABLE bool saveCurve(const QString& setID, const QString& settingID, const QString& curve);

signals:
    void databaseChanged();
    void errorChanged();
    void failed(const QString& message);

private:
    class Transaction;

    // Why a new set cannot be made (`name` trimmed), empty when it can.
    QString newSetRefusal(int userID, const QString& name, const QString& curve) const;
    StandardTableModel* sets() const;
    StandardTableModel* settings() const;
    // Inserts the set row (and a curve row for a non-empty curve); shared by
    // create and duplicate, inside their transaction. Empty on failure.
    QString insertSet(int userID, const QString& name, const QVariant& car, QString& problem);
    bool insertSetting(const QString& id, const QString& value, const QVariant& parameter, const QVariant& category,
                       const QString& setID, QString& problem);
    bool fail(const QString& message);
    // fail() for the actions that give a set's id.
    QString refuse(const QString& message);
    void succeed(int userID);

    QPointer<DatabaseInstance> m_database;
    QString m_error;
};
