/*
 * Decides whether several answers for one entry agree and hands the outcome to the screens.
 * number() turns each answer into a double, ValueAgreement::of folds the whole list into complete,
 * agreed and the first number, and ValueAgreementRule::of wraps that result as a map whose value
 * falls back to 0.
 */
#include "valueagreement.h"

namespace {

bool number(const QVariant& v, double& out)
{
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    // Text is trimmed before conversion, so " 12 " counts as 12 while "" or "abc" fails; other
    // types use QVariant's own conversion.
    out = v.type() == QVariant::String ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok;
}

} // namespace

ValueAgreement ValueAgreement::of(const QVariantList& values)
{
    ValueAgreement a;
    // An empty list is never complete, so it never agrees either.
    a.complete = !values.isEmpty();
    bool same = true;
    double firstValue = 0;
    for (const QVariant& v : values) {
        double d = 0;
        if (!number(v, d)) {
            a.complete = false;
            // The loop goes on past a non-number, so first still takes a later number: {null, 5,
            // 5} gives complete false, agreed false, first 5.
            continue;
        }
        if (!a.first.isValid()) {
            a.first = d;
            firstValue = d;
        } else if (d != firstValue) {
            same = false;
        }
    }
    a.agreed = a.complete && same;
    return a;
}

QVariantMap ValueAgreementRule::of(const QVariantList& values) const
{
    const ValueAgreement a = ValueAgreement::of(values);
    return {{QStringLiteral("complete"), a.complete}, {QStringLiteral("agreed"), a.agreed},
            {QStringLiteral("value"), a.first.isValid() ? a.first : QVariant(0)}};
}
