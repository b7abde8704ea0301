#pragma once

// Drives the real main window as a user would: the program's controller and
// screens, the vehicle simulator as a process of its own on a private virtual
// bus port, and the reference mediator server over TLS. Controls are found by
// objectName; QML warnings printed meanwhile are collected so a test can fail
// on them.

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <memory>

class MediatorServer;
class QQmlApplicationEngine;
class QQuickItem;
class TestPki;
class Vantor;

class UiHarness
{
public:
    UiHarness();
    ~UiHarness();

    // Points the program at the server and the bus and starts collecting QML
    // warnings; call once, from initTestCase, before anything else.
    bool setUp();

    // The reference mediator server with its demo users (password "demo").
    bool startServer();
    void stopServer();

    // The simulator with a scenario ("standalone", "system", "diagnostic", ...).
    // Started before the program connects it hosts the bus, so killing it takes
    // the bus away from the program.
    bool startSimulator(const QString& scenario);
    // Ends the simulator and the empty bus.
    void killSimulator();
    bool simulatorCommand(const QString& line);
    // A bus with nobody on it (as an adapter on a vehicle that is off), hosted by
    // a process of its own: Qt's bus server must not live in the test process,
    // whose controllers (and their threads) come and go.
    bool startEmptyBus();
    // Sends a control line and returns the simulator's answer ("ok ..." or "error: ..."; empty on time-out).
    QString simulatorQuery(const QString& line, int ms = 5000);

    // The controller and the main window, as the program makes them; true once
    // the window is complete.
    bool openWindow();
    void closeWindow();
    // Forgets the stored login, then opens the window: a case starts at "Not logged in".
    bool openWindowLoggedOut();
    // Ends a case: a screenshot <prefix><case> when it failed, then window and
    // simulator go; returns the QML warnings printed meanwhile.
    QStringList endCase(const QString& failedPrefix = QStringLiteral("failed-"));
    QQuickWindow* window() const { return m_window; }
    Vantor* vantor() const { return m_vantor.get(); }
    MediatorServer* server() const { return m_server.get(); }

    // Controls by objectName, anywhere in the window, its pages and its dialogs.
    QObject* find(const QString& objectName) const;
    QQuickItem* item(const QString& objectName) const;
    // A control the user can see (itself and every parent visible, in an open dialog).
    bool isShown(const QString& objectName) const;
    // Not on screen: hidden, or a dialog that has finished closing.
    bool isGone(const QString& objectName) const;
    QString text(const QString& objectName) const;

    bool click(const QString& objectName);
    // Scrolls the page that holds the control so the control stands at its top,
    // as a user does before looking at it; false when no page holds it.
    bool scrollTo(const QString& objectName);
    // Clicks the shown button or list entry whose text is `text` (menus, combo box lists).
    bool clickText(const QString& text);
    bool pressAndHold(const QString& objectName, int ms);
    // Holds a button that repeats its click while held until `reached` is
    // true, then for `further` repeats more; false if it never gets there.
    bool holdUntil(const QString& objectName, const std::function<bool()>& reached, int further);
    // Clicks into a text field, selects what it holds and types over it.
    bool type(const QString& objectName, const QString& text);

    bool waitFor(const std::function<bool()>& condition, int ms = 10000);
    bool waitShown(const QString& objectName, int ms = 10000);
    bool waitHidden(const QString& objectName, int ms = 10000);

    // Logs in through the account dialog; false when the window does not show the login.
    bool login(const QString& user, const QString& password);
    // Connects the simulator's bus through the connect dialog.
    bool connectBus();

    // Saves what the window shows as build/screenshots/<name>.png.
    QImage screenshot(const QString& name);
    // Both themes of what the window shows now: <name>-light.png and <name>-dark.png.
    void screenshots(const QString& name);
    void setDarkTheme(bool dark);

    // The program's module at `node` has finished enumerating.
    bool moduleReady(int node) const;
    // Rows of the program's SQLite file, read through a connection of their own.
    static QList<QVariantMap> localRows(const QString& sql, const QVariantList& values = {});

    QStringList takeQmlWarnings();
    QString busInterface() const { return QStringLiteral("virtualcan:can0"); }

private:
    // Starts a helper process and waits until its output holds `ready`.
    bool startProcess(std::unique_ptr<QProcess>& process, const QString& program, const QStringList& arguments,
                      const QByteArray& ready);
    QObject* findFirst(const std::function<bool(QObject*)>& test) const;
    bool dialogsSettled() const;
    QQuickItem* shownButtonWithText(QQuickItem* root, const QString& text) const;

    QTemporaryDir m_dir;
    std::unique_ptr<TestPki> m_pki;
    QString m_serverCertificate;
    QString m_serverKey;
    quint16 m_busPort = 0;
    quint16 m_serverPort = 0;
    std::unique_ptr<MediatorServer> m_server;
    std::unique_ptr<QProcess> m_simulator;
    std::unique_ptr<QProcess> m_busHost;
    std::unique_ptr<Vantor> m_vantor;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    bool m_collectingWarnings = false;
};
