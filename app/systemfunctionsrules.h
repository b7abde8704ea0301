#pragma once

#include "valueagreement.h"

#include <QMap>
#include <QVariantMap>
#include <QVector>

#include <optional>

// The rules of the CPUs' system functions: the function switches and the gas
// limit, numbered 1 to 7 as the CPUs keep them, each with an access mode that
// says whether it is shown and may be changed. Choices and saved values are
// kept as the CPUs' numbers (0/1 for a switch, percent x 300 for the gas limit).
namespace SystemFunctionsRules {

// Access modes of a function.
constexpr int accessHidden = 0;
constexpr int accessReadOnly = 1;
constexpr int accessReadWrite = 3;

constexpr int firstFunction = 1;
constexpr int lastFunction = 7;
// The gas limit; the others are switches.
constexpr int gasLimitFunction = 5;

// Whether a function with this access mode is shown, and whether this user may
// change it. Modes the CPUs do not agree on show the function, read-only.
bool shown(const ValueAgreement& mode);
bool editable(const ValueAgreement& mode, bool needsExpert, bool isExpert);

// The gas limit is stored as percent x 300; it is offered from 20 % to 100 % in steps of 10.
constexpr int gasLimitScale = 300;
int gasLimitPercent(double raw);
qlonglong gasLimitRaw(double percent);
QVector<int> gasLimitSteps();

// The CPUs' number for what the user chose of a function (on/off as 1/0 for a
// switch, percent for the gas limit), and back.
qlonglong moduleValue(int function, double choice);
double choiceOf(int function, qlonglong value);

// What the page shows as not yet in the CPUs: the user's pending choice, else
// the value saved until every CPU reports it. Empty when there is none.
std::optional<qlonglong> outstanding(std::optional<qlonglong> pending, std::optional<qlonglong> saved,
                                     const ValueAgreement& current);
// The same in the user's terms (on/off, percent for the gas limit).
std::optional<double> shownChoice(int function, std::optional<qlonglong> pending, std::optional<qlonglong> saved,
                                  const ValueAgreement& current);

// What Save does: `chosen` (sub-index as text -> the CPUs' number) are the
// values the user set or saved before and the CPUs do not report yet, to be
// written in place of what the CPUs hold; `saved` is what each function holds
// once the writes arrive.
struct SavePlan {
    QVariantMap chosen;
    QMap<int, qlonglong> saved;
};
// `current` holds the CPUs' agreement on each function's value.
SavePlan savePlan(const QMap<int, qlonglong>& pending, const QMap<int, qlonglong>& saved,
                  const QMap<int, ValueAgreement>& current);

} // namespace SystemFunctionsRules
