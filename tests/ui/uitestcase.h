#pragma once

// The frame every window test shares: harness and reference server start once;
// each case starts at "Not logged in" and fails on any QML warning it printed,
// leaving a screenshot <prefix><case> when it failed.
//
// A test that needs more at one of these steps declares a private slot of the
// same name, which hides this one, and calls the matching protected step first.

#include "uiharness.h"

#include <QObject>
#include <QtTest>

class UiTestCase : public QObject
{
    Q_OBJECT

protected:
    explicit UiTestCase(const QString& failedPrefix = QStringLiteral("failed-")) : m_failedPrefix(failedPrefix) {}

    void startTestCase()
    {
        QVERIFY(h.setUp());
        QVERIFY(h.startServer());
    }
    void startCase() { QVERIFY(h.openWindowLoggedOut()); }
    void finishCase()
    {
        const QStringList warnings = h.endCase(m_failedPrefix);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    UiHarness h;

private slots:
    void initTestCase() { startTestCase(); }
    void init() { startCase(); }
    void cleanup() { finishCase(); }

private:
    const QString m_failedPrefix;
};
