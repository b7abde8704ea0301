#pragma once

#include <QObject>
#include <QString>

// One choice of a combo box built from a related table: the text shown and
// the id stored. Handed to QML without a parent, so QML owns it.
class ComboBoxEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString displayText READ displayText CONSTANT)
    Q_PROPERTY(int id READ id CONSTANT)

public:
    ComboBoxEntry(const QString& displayText, int id, QObject* parent = nullptr)
        : QObject(parent), m_displayText(displayText), m_id(id)
    {
    }

    QString displayText() const { return m_displayText; }
    int id() const { return m_id; }

private:
    const QString m_displayText;
    const int m_id;
};
