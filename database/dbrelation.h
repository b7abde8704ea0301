#pragma once

#include <QObject>
#include <QString>

// One foreign-key relation of a table model: the key column of the model's
// table points to a related table (or view) with a column of the same name,
// whose display field is shown instead of the id.
class dbrelation : public QObject
{
    Q_OBJECT

public:
    enum Kind {
        KindShownAndJoined = 0, // combo box list and synchronisation join
        KindShown = 1,          // combo box list only
        KindJoined = 2,         // synchronisation join only
    };
    Q_ENUM(Kind)

    dbrelation(const QString& keyColumn, const QString& table, const QString& displayField, int kind,
               QObject* parent = nullptr);

    QString keyColumn() const { return m_keyColumn; }
    QString table() const { return m_table; }
    QString displayField() const { return m_displayField; }
    int kind() const { return m_kind; }

    bool isShown() const { return m_kind == KindShownAndJoined || m_kind == KindShown; }
    bool isJoined() const { return m_kind == KindShownAndJoined || m_kind == KindJoined; }

private:
    const QString m_keyColumn;
    const QString m_table;
    const QString m_displayField;
    const int m_kind;
};

QDebug operator<<(QDebug debug, const dbrelation* relation);
