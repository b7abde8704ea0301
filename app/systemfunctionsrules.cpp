/*
 * Pure rules behind SystemFunctions: visibility and editability from the access mode the CPUs
 * agree on, conversion between the page's choices and the CPUs' numbers, and the value still
 * outstanding for a function. savePlan() applies outstanding() to every function and separates
 * what Save must write from what each function holds afterwards.
 */
#include "systemfunctionsrules.h"

#include <cmath>

namespace SystemFunctionsRules {

namespace {

// A reading's value: the first number answered, 0 when none.
double valueOf(const ValueAgreement& a)
{
    return a.first.isValid() ? a.first.toDouble() : 0;
}

// Turns a map entry into an optional that is empty when the key is absent, so that pending and
// saved values reach outstanding() alike.
template <typename T>
std::optional<T> lookup(const QMap<int, T>& map, int key)
{
    const auto it = map.constFind(key);
    return it == map.cend() ? std::nullopt : std::optional<T>(*it);
}

} // namespace

// A function is hidden only when all CPUs agree on the hidden mode.
bool shown(const ValueAgreement& mode)
{
    return !mode.agreed || valueOf(mode) != accessHidden;
}

// Requires an agreed read-write mode; an agreed read-only mode, or any other value, refuses.
bool editable(const ValueAgreement& mode, bool needsExpert, bool isExpert)
{
    return mode.agreed && valueOf(mode) == accessReadWrite && (!needsExpert || isExpert);
}

// Rounds half away from zero: raw 21150 is 70.5 % and gives 71.
int gasLimitPercent(double raw)
{
    return int(std::lround(raw / gasLimitScale));
}

// Rounds the percent first and then scales it: 69.6 becomes 70, then 21000.
qlonglong gasLimitRaw(double percent)
{
    return qlonglong(std::lround(percent)) * gasLimitScale;
}

QVector<int> gasLimitSteps()
{
    QVector<int> steps;
    for (int p = 20; p <= 100; p += 10)
        steps << p;
    return steps;
}

qlonglong moduleValue(int function, double choice)
{
    if (function == gasLimitFunction)
        return gasLimitRaw(choice);
    return choice != 0 ? 1 : 0;
}

double choiceOf(int function, qlonglong value)
{
    return function == gasLimitFunction ? gasLimitPercent(double(value)) : double(value);
}

// A pending choice always wins. A saved value stays outstanding until the CPUs agree on exactly
// that number. For example, saved 1 is still returned while the agreed reading is 0 or the CPUs
// disagree, and it is dropped once they agree on 1.
std::optional<qlonglong> outstanding(std::optional<qlonglong> pending, std::optional<qlonglong> saved,
                                     const ValueAgreement& current)
{
    if (pending)
        return pending;
    if (saved && !(current.agreed && valueOf(current) == double(*saved)))
        return saved;
    return std::nullopt;
}

std::optional<double> shownChoice(int function, std::optional<qlonglong> pending, std::optional<qlonglong> saved,
                                  const ValueAgreement& current)
{
    const std::optional<qlonglong> value = outstanding(pending, saved, current);
    return value ? std::optional<double>(choiceOf(function, *value)) : std::nullopt;
}

SavePlan savePlan(const QMap<int, qlonglong>& pending, const QMap<int, qlonglong>& saved,
                  const QMap<int, ValueAgreement>& current)
{
    SavePlan plan;
    for (int f = firstFunction; f <= lastFunction; ++f) {
        const ValueAgreement reading = current.value(f);
        const std::optional<qlonglong> value = outstanding(lookup(pending, f), lookup(saved, f), reading);
        if (value) {
            // A switch is written as on or off, whatever number it was kept as.
            const qlonglong v = f == gasLimitFunction ? *value : (*value != 0 ? 1 : 0);
            plan.chosen.insert(QString::number(f), v);
            plan.saved.insert(f, v);
        } else {
            // With nothing outstanding, nothing is written for the function; the rounded current
            // reading, 0 when none was read, is kept as its saved value.
            plan.saved.insert(f, qlonglong(std::llround(valueOf(reading))));
        }
    }
    return plan;
}

} // namespace SystemFunctionsRules
