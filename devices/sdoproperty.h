#pragma once

#include <QObject>
#include <QString>

// The handler's text copy of one dictionary entry: "?" until read.
class SDOproperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString value READ value WRITE setValue)

public:
    SDOproperty(const QString& name, QObject* parent);

    QString name() const { return m_name; }
    // The text up to, not including, the first NUL (string entries come padded).
    QString value() const;
    void setValue(const QString& value) { m_value = value; }

private:
    const QString m_name;
    QString m_value = QStringLiteral("?");
};
