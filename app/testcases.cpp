/*
 * Supplies the board kinds the bench knows and, for each kind, its end-of-line test cases as
 * TestCaseSpec rows built by brace initialisation in field order. forBoard compares the kind
 * exactly against the three names from boards() and gives an empty list for anything else. Each
 * case name goes through the local tr, so it is translated under the "TestCases" context.
 */
#include "testcases.h"

#include <QCoreApplication>

namespace TestCases {

namespace {

// Free functions have no class tr, so this helper gives them one fixed translation context for
// every case name.
QString tr(const char* text)
{
    return QCoreApplication::translate("TestCases", text);
}

} // namespace

QStringList boards()
{
    // Each name here has its own branch in forBoard; a name added here without a branch there
    // would yield no cases.
    return {QStringLiteral("AC"), QStringLiteral("CI"), QStringLiteral("BAT")};
}

QVector<TestCaseSpec> forBoard(const QString& board)
{
    const QString mA = QStringLiteral("mA");
    const QString mV = QStringLiteral("mV");
    const QString state = QString(); // 0 or 1: an output or input seen off or on
    if (board == QLatin1String("AC")) {
        // Fields follow TestCaseSpec: name, command, argument, min, max, unit, then
        // skippedOnLowCost where given. Limits are inclusive, so a case with min equal to max,
        // such as the horn at 1..1, passes only on that exact value.
        return {
            {tr("Supply current"), Commons::CMD_POWER_DUT, 1, 60, 140, mA},
            {tr("Reference voltages"), Commons::CMD_GET_ADC_VALUES, 0, 2450, 2550, mV},
            {tr("Pedal curve, mid travel"), Commons::CMD_HMI_CURVE, 50, 1950, 2050, mV},
            {tr("Pedal curve, overshoot"), Commons::CMD_HMI_CURVE_OVERSHOOT, 110, 2100, 2200, mV},
            {tr("Eco curve"), Commons::CMD_HMI_ECO, 50, 1150, 1250, mV, true},
            {tr("Horn output"), Commons::CMD_HMI_HORN, 1, 1, 1, state, true},
            {tr("Pedal value output"), Commons::CMD_HMI_VALUE, 2500, 2450, 2550, mV},
            {tr("Digital inputs"), Commons::CMD_GET_INPUTS, 0, 5, 5, state},
        };
    }
    if (board == QLatin1String("CI")) {
        return {
            {tr("Supply current"), Commons::CMD_POWER_DUT, 1, 60, 140, mA},
            {tr("Brake light output"), Commons::CMD_CAR_BRAKELIGHT, 1, 1, 1, state},
            {tr("Hill hold output"), Commons::CMD_CAR_HILLHOLD, 1, 1, 1, state},
            {tr("Digital inputs"), Commons::CMD_GET_INPUTS, 0, 5, 5, state},
        };
    }
    if (board == QLatin1String("BAT")) {
        return {
            {tr("Supply current"), Commons::CMD_POWER_DUT, 1, 60, 140, mA},
            {tr("Cell voltages"), Commons::CMD_GET_ADC_VALUES, 0, 2450, 2550, mV},
        };
    }
    // Any other text, including "ac" in lower case, matches no branch and yields no cases.
    return {};
}

} // namespace TestCases
