#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// What several modules (or CPUs) hold of one entry: a value shows as theirs only
// when every one of them answered with the same number.
struct ValueAgreement {
    bool complete = false; // every one answered with a number
    bool agreed = false;   // complete, and all the same
    QVariant first;        // the first number answered, invalid when none

    // Unanswered values are invalid or null; "" and other text are no numbers either.
    static ValueAgreement of(const QVariantList& values);
};

// The rule for the screens (singleton "ValueAgreement" of Vantor.Controllers):
// of(values) gives {complete, agreed, value}, value being the first number
// answered, 0 when there is none.
class ValueAgreementRule : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    Q_INVOKABLE QVariantMap of(const QVariantList& values) const;
};
