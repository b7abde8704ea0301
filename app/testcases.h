#pragma once

#include "commons.h"

#include <QString>
#include <QVector>

// The end-of-line test cases of a board: each sends one command to the bench
// controller, which drives the board under test, and judges the measured
// answer against its limits (inclusive).
struct TestCaseSpec {
    QString name;
    Commons::DutCommandID command = Commons::CMD_NONE;
    quint32 argument = 0;
    qint32 min = 0;
    qint32 max = 0;
    QString unit;
    // Boards without the function (the low-cost accelerator) skip the case.
    bool skippedOnLowCost = false;
};

namespace TestCases {

// Board kinds as the bench screens name them: "AC", "CI", "BAT".
QStringList boards();
QVector<TestCaseSpec> forBoard(const QString& board);

} // namespace TestCases
