/*
 * Drives the program's real QML main window from tests. setUp points the shared settings at a
 * private TLS mediator server and at the bus, startServer and the process helpers bring up those
 * peers, and openWindow builds the engine and controller the way the program does. Controls are
 * found by a breadth-first walk over QObject children, Quick child items and popup content
 * properties. Clicks are sent as mouse events at an item's scene centre once opening or closing
 * dialogs have settled. A message handler, installed once by setUp and restored by the destructor,
 * gathers QML and Qt Quick warnings into a mutex-guarded list that endCase hands back.
 */
#include "uiharness.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "freeport.h"
#include "mediatorserver.h"
#include "startup.h"
#include "testpki.h"
#include "vantor.h"

#include <QDir>
#include <QHostInfo>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <deque>

namespace {
// Guards qmlWarnings: the message handler runs on whatever thread logs, while takeQmlWarnings
// drains the list from the test thread.
QMutex warningsMutex;
QStringList qmlWarnings;
// The handler that was in place before collectQmlWarnings; every message is passed on to it, and
// the destructor installs it again.
QtMessageHandler previousHandler = nullptr;

// Warnings of the QML engine name the document they come from; Qt Quick's
// own (layouts that cannot settle, say) name themselves.
void collectQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Debug and info output is never collected. A warning or worse counts when its text starts
    // with a qrc:/ or file: document URL or with Qt Quick, or when it was logged in the qml or js
    // category.
    if (type != QtDebugMsg && type != QtInfoMsg
        && (message.startsWith(QLatin1String("qrc:/")) || message.startsWith(QLatin1String("file:"))
            || message.startsWith(QLatin1String("Qt Quick"))
            || qstrcmp(context.category, "qml") == 0 || qstrcmp(context.category, "js") == 0)) {
        QMutexLocker locker(&warningsMutex);
        qmlWarnings << message;
    }
    // Chaining keeps the runner's own output, so collected warnings still reach the test log.
    if (previousHandler)
        previousHandler(type, context, message);
}

QPointF centreOf(const QQuickItem* item)
{
    // Maps the item's local centre into window coordinates, which is where the QTest mouse events
    // are aimed.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// Scrolls the page that holds the item so that the item is in view, as a user
// would before clicking it: a page laid out anew (a list that grew, panes made
// again) may have moved it out of view since a test scrolled to it.
QQuickItem* flickableOf(QQuickItem* item)
{
    // Starts at the parent, so an item that is itself a Flickable yields the one enclosing it;
    // null when no ancestor inherits QQuickFlickable.
    QQuickItem* flickable = item->parentItem();
    while (flickable && !flickable->inherits("QQuickFlickable"))
        flickable = flickable->parentItem();
    return flickable;
}

// Scrolls the page so the item stands at its top, as far as the page goes.
void showAtTop(QQuickItem* item, QQuickItem* flickable)
{
    auto* content = flickable->property("contentItem").value<QQuickItem*>();
    // Mapping against contentItem gives the item's position in content coordinates, whatever the
    // current scroll offset.
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    const qreal maxY = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
    // Leaves a 20-unit margin above the item, clamped to what the content allows. Example: item at
    // content y 500, contentHeight 800, flickable height 300 gives maxY 500 and y - 20 = 480, so
    // contentY becomes 480; an item at y 10 gives -10, clamped to 0.
    flickable->setProperty("contentY", qBound(0.0, y - 20, maxY));
}

void scrollIntoView(QQuickItem* item)
{
    QQuickItem* flickable = flickableOf(item);
    if (!flickable)
        return;
    // The flickable's own bounds in scene coordinates; an item whose centre already lies inside is
    // left where it is.
    const QRectF view = flickable->mapRectToScene(QRectF(0, 0, flickable->width(), flickable->height()));
    if (view.contains(centreOf(item)))
        return;
    showAtTop(item, flickable);
    // The outer flickable must now bring the inner page into view; the recursion stops when no
    // further flickable encloses it.
    scrollIntoView(flickable); // a page inside a page
}
} // namespace

UiHarness::UiHarness() = default;

bool UiHarness::scrollTo(const QString& objectName)
{
    QQuickItem* target = item(objectName);
    // Unlike click, this scrolls even when the item is already in view; false when the name is
    // unknown or no flickable holds the item.
    QQuickItem* flickable = target ? flickableOf(target) : nullptr;
    if (!flickable)
        return false;
    showAtTop(target, flickable);
    return true;
}

UiHarness::~UiHarness()
{
    // Window and simulator go as in endCase, then the server; the handler is restored last, so
    // messages logged during teardown still pass through the collecting handler.
    closeWindow();
    killSimulator();
    stopServer();
    if (m_collectingWarnings)
        qInstallMessageHandler(previousHandler);
}

bool UiHarness::setUp()
{
    // Installed here, not when the test object is made: the test runner puts
    // its own handler in place when it starts, and that one passes nothing on.
    if (!m_collectingWarnings) {
        previousHandler = qInstallMessageHandler(collectQmlWarnings);
        m_collectingWarnings = true;
    }
    // A function-static flag, so the look and the QML type registration happen once per process
    // even if setUp runs again.
    static bool lookSet = false;
    if (!lookSet) {
        Startup::setupLook();
        Startup::registerQmlTypes();
        lookSet = true;
    }
    // The PKI lives under the harness's temporary directory, so each run gets a fresh CA and
    // server identity.
    m_pki = std::make_unique<TestPki>(m_dir.filePath(QStringLiteral("pki")), QStringLiteral("UI"));
    const TestPki::Server identity = m_pki->issue(QStringLiteral("localhost"));
    // An invalid PKI or an empty certificate fails setUp before any setting is changed.
    if (!m_pki->isValid() || identity.certificate.isEmpty())
        return false;
    m_serverCertificate = identity.certificate;
    m_serverKey = identity.key;
    // Picked once here and written to MediatorPort below; startServer listens on this same port.
    m_serverPort = freePort();

    Commons& commons = *Commons::instance();
    commons.setSettingsApplicationName(QStringLiteral("Vantor"));
    // Defaults come first so the test values below override them.
    Startup::useSettingDefaults(commons);
    commons.setSetting(QStringLiteral("MediatorAddress"), QStringLiteral("localhost"));
    commons.setSetting(QStringLiteral("MediatorPort"), m_serverPort);
    commons.setSetting(QStringLiteral("MediatorCaFile"), m_pki->caCertificate());
    // Only the virtual CAN plugin is loaded, and auto-connect is turned off, so a window opens
    // unconnected until a test calls connectBus.
    commons.setSetting(QStringLiteral("interfaces/canPlugins"), QStringList{QStringLiteral("virtualcan")});
    commons.setSetting(QStringLiteral("interfaces/autoConnect"), false);
    return true;
}

bool UiHarness::startServer()
{
    // The server listens on the first address localhost resolves to, matching MediatorAddress;
    // when nothing resolves, the start fails.
    const QList<QHostAddress> addresses = QHostInfo::fromName(QStringLiteral("localhost")).addresses();
    if (addresses.isEmpty())
        return false;
    m_server = std::make_unique<MediatorServer>();
    // Store, identity and listen run in that order and stop at the first failure; m_server is then
    // made but not listening, and stopServer still clears it.
    return m_server->openStore(m_dir.filePath(QStringLiteral("mediator.db")))
           && m_server->loadIdentity(m_serverCertificate, m_serverKey)
           && m_server->listen(addresses.first(), m_serverPort);
}

void UiHarness::stopServer()
{
    if (m_server)
        m_server->close();
    // Reset even when already null, so a second call does nothing.
    m_server.reset();
}

namespace {
void stopProcess(std::unique_ptr<QProcess>& process)
{
    if (!process)
        return;
    // Killed rather than asked to quit; the wait of up to 5 seconds reaps the process before the
    // QProcess object is destroyed.
    process->kill();
    process->waitForFinished(5000);
    process.reset();
}
} // namespace

bool UiHarness::startProcess(std::unique_ptr<QProcess>& process, const QString& program,
                             const QStringList& arguments, const QByteArray& ready)
{
    // An earlier process in this slot is killed first, so starting twice never leaves two running.
    stopProcess(process);
    process = std::make_unique<QProcess>();
    // Merging puts stderr into the same stream, so the ready marker is found whichever channel
    // prints it, and the failure warning shows both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(program, arguments);
    if (!process->waitForStarted(5000))
        return false;
    QByteArray output;
    const bool said = waitFor(
        [&] {
            output += process->readAll();
            // Ends the wait early when the process exits, so a crashing helper is reported at once
            // instead of after the 10-second limit.
            return output.contains(ready) || process->state() != QProcess::Running;
        },
        10000);
    // A timeout fails, and so does output holding the marker from a process that is no longer
    // running.
    if (!said || process->state() != QProcess::Running) {
        qWarning().noquote() << program << "did not start:" << output;
        return false;
    }
    return true;
}

bool UiHarness::startSimulator(const QString& scenario)
{
    // Joins the bus on m_busPort, which openWindow chooses per window, so the simulator is started
    // after openWindow.
    return startProcess(m_simulator, QStringLiteral(VANTOR_SIM_EXECUTABLE),
                        {QStringLiteral("--scenario"), scenario, QStringLiteral("--port"), QString::number(m_busPort)},
                        "vantor-sim: ready");
}

void UiHarness::killSimulator()
{
    stopProcess(m_simulator);
    stopProcess(m_busHost);
}

bool UiHarness::simulatorCommand(const QString& line)
{
    // Commands go to the simulator's stdin, one per line; false when no simulator runs or nothing
    // was written.
    if (!m_simulator || m_simulator->state() != QProcess::Running)
        return false;
    return m_simulator->write((line + QLatin1Char('\n')).toUtf8()) > 0;
}

bool UiHarness::startEmptyBus()
{
    // Hosts the bus server on the port the program is set to, with the control tool running its
    // monitor quietly; the marker "listening" means the server is up.
    return startProcess(m_busHost, QStringLiteral(VANTOR_CTL_EXECUTABLE),
                        {QStringLiteral("--bus-server"), QStringLiteral("tcp://127.0.0.1:%1").arg(m_busPort),
                         QStringLiteral("monitor"), QStringLiteral("--quiet")},
                        "listening");
}

QString UiHarness::simulatorQuery(const QString& line, int ms)
{
    // Drops output from earlier commands, so an old ok or error line is not taken as this
    // command's answer.
    if (m_simulator)
        m_simulator->readAll(); // what it printed before
    if (!simulatorCommand(line))
        return QString();
    QByteArray output;
    QString answer;
    waitFor(
        [&] {
            output += m_simulator->readAll();
            // Each pass splits all output gathered so far; the last line starting with ok or
            // error: wins and is kept trimmed.
            for (const QByteArray& l : output.split('\n')) {
                if (l.startsWith("ok") || l.startsWith("error:"))
                    answer = QString::fromUtf8(l).trimmed();
            }
            return !answer.isEmpty();
        },
        ms);
    // Empty when the command could not be sent or no answer came within ms milliseconds.
    return answer;
}

bool UiHarness::openWindow()
{
    // Any previous window and controller are closed first, so each call builds both afresh.
    closeWindow();
    Commons& commons = *Commons::instance();
    // Every window gets a bus of its own: a bus server left by an earlier case
    // cannot get in the way.
    m_busPort = freePort();
    commons.setSetting(QStringLiteral("interfaces/virtualCanServer"), QStringLiteral("tcp://127.0.0.1:%1").arg(m_busPort));
    // The stored language is applied before the engine exists.
    commons.setLanguage(commons.getSetting(QStringLiteral("language")).toString());
    m_engine = std::make_unique<QQmlApplicationEngine>();
    commons.setEngine(m_engine.get());
    // loadMainWindow also fills m_vantor with the controller, which the final check requires to be
    // non-null.
    if (!Startup::loadMainWindow(*m_engine, m_vantor))
        return false;
    // The engine's first root object is taken as the window; a root that is not a QQuickWindow
    // leaves m_window null, and openWindow returns false.
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    // The controller comes after the window's first frame, the pages and
    // dialogs load after it: a case starts once all of it is there.
    return m_window && QTest::qWaitForWindowExposed(m_window.data())
           && waitFor([this] { return m_window->property("ready").toBool(); }, 20000) && m_vantor;
}

void UiHarness::closeWindow()
{
    // The window goes before the controller, as in the program.
    m_engine.reset();
    if (m_vantor) {
        // The bus goes first, so no thread is left delivering to a controller that is going.
        m_vantor->disconnectInterface();
        // Waits up to the default 10 seconds for the bus to report disconnected and every device
        // to be dropped; the controller is destroyed even if the wait times out.
        waitFor([this] { return !m_vantor->isConnected() && m_vantor->canOpen()->devices().isEmpty(); });
        m_vantor.reset();
    }
}

bool UiHarness::openWindowLoggedOut()
{
    // Both settings are cleared before openWindow, so the window starts without a stored login.
    Commons::instance()->setSetting(QStringLiteral("username"), QString());
    Commons::instance()->setSetting(QStringLiteral("hash"), QByteArray(), true);
    return openWindow();
}

QStringList UiHarness::endCase(const QString& failedPrefix)
{
    // Taken while the window still exists and named after the failing test function, for example
    // failed- followed by the function name.
    if (QTest::currentTestFailed())
        screenshot(failedPrefix + QString::fromLatin1(QTest::currentTestFunction()));
    closeWindow();
    killSimulator();
    // Warnings are drained after teardown, so messages printed while closing count against this
    // case.
    return takeQmlWarnings();
}

QObject* UiHarness::find(const QString& objectName) const
{
    // The breadth-first search returns the first match, so when several objects share a name, the
    // one fewest steps from the window wins.
    return findFirst([&](QObject* object) { return object->objectName() == objectName; });
}

namespace {

// Whether a popup is on the screen. Its `visible` turns false as soon as it is
// told to close, while its item (the parent of its content) stays on the
// screen, and its modal overlay takes the clicks, until the closing animation ends.
bool popupOnScreen(QObject* popup)
{
    // The content item's parent is the popup's on-screen item; its visibility is used when
    // present, and the popup's visible property otherwise.
    auto* content = popup->property("contentItem").value<QQuickItem*>();
    if (content && content->parentItem())
        return content->parentItem()->isVisible();
    return popup->property("visible").toBool();
}

} // namespace

bool UiHarness::dialogsSettled() const
{
    // A dialog that opens or closes is still animating.
    return !findFirst([](QObject* object) {
        // A popup is animating when being on screen and opened disagree: on screen but not yet
        // opened while opening, or opened false yet still on screen while closing.
        return object->inherits("QQuickPopup") && popupOnScreen(object) != object->property("opened").toBool();
    });
}

QObject* UiHarness::findFirst(const std::function<bool(QObject*)>& test) const
{
    if (!m_window)
        return nullptr;
    // Starts from both the window and its content item, since the window's QObject children do not
    // reach the item tree.
    std::deque<QObject*> queue{m_window, m_window->contentItem()};
    QSet<QObject*> seen;
    while (!queue.empty()) {
        QObject* object = queue.front();
        queue.pop_front();
        // The seen set tests each object once, even one reached as a QObject child, as a child
        // item and through a property; null property values are skipped.
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        if (test(object))
            return object;
        for (QObject* child : object->children())
            queue.push_back(child);
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems())
                queue.push_back(child);
        }
        // Dialogs keep their content in items of their own.
        for (const char* property : {"contentItem", "header", "footer", "popup"}) {
            const QVariant value = object->property(property);
            if (value.canConvert<QObject*>())
                queue.push_back(value.value<QObject*>());
        }
    }
    return nullptr;
}

QQuickItem* UiHarness::item(const QString& objectName) const
{
    // Null both when nothing has the name and when the match is not a QQuickItem, such as a
    // dialog.
    return qobject_cast<QQuickItem*>(find(objectName));
}

bool UiHarness::isShown(const QString& objectName) const
{
    QObject* object = find(objectName);
    if (!object)
        return false;
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item->isVisible() && item->window() == m_window && item->opacity() > 0;
    return object->property("opened").toBool(); // a dialog, fully open
}

bool UiHarness::isGone(const QString& objectName) const
{
    QObject* object = find(objectName);
    if (!object)
        return true;
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return !item->isVisible();
    return !popupOnScreen(object); // a dialog, done closing
}

QString UiHarness::text(const QString& objectName) const
{
    QObject* object = find(objectName);
    return object ? object->property("text").toString() : QString();
}

bool UiHarness::click(const QString& objectName)
{
    // The wait's result is ignored: after up to 10 seconds the click proceeds even if a dialog is
    // still animating.
    waitFor([this] { return dialogsSettled(); });
    QQuickItem* target = item(objectName);
    // A hidden or disabled control is refused with a warning instead of being clicked at its
    // centre.
    if (!target || !isShown(objectName) || !target->isEnabled()) {
        qWarning().noquote() << "cannot click" << objectName << (target ? "(hidden or disabled)" : "(not found)");
        return false;
    }
    scrollIntoView(target);
    // The centre is read after scrolling, because scrolling moves the item in the scene.
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, centreOf(target).toPoint());
    return true;
}

QQuickItem* UiHarness::shownButtonWithText(QQuickItem* root, const QString& text) const
{
    // Hidden subtrees are pruned, since nothing under a hidden item is visible.
    if (!root || !root->isVisible())
        return nullptr;
    const QList<QQuickItem*> children = root->childItems();
    // Children are searched before the item itself, so the deepest matching button is returned,
    // taking children in order.
    for (QQuickItem* child : children) {
        if (QQuickItem* found = shownButtonWithText(child, text))
            return found;
    }
    // Any control deriving from AbstractButton matches, which in Qt Quick Controls includes menu
    // items and item delegates.
    if (root->inherits("QQuickAbstractButton") && root->property("text").toString() == text)
        return root;
    return nullptr;
}

bool UiHarness::clickText(const QString& text)
{
    // Open popups sit in the window's overlay, above the pages.
    QQuickItem* target = nullptr;
    waitFor([this] { return dialogsSettled(); });
    // Polls for up to 3 seconds, storing each search result in target; unlike click, nothing is
    // scrolled first.
    waitFor([&] { return (target = shownButtonWithText(m_window->contentItem(), text)) != nullptr; }, 3000);
    if (!target) {
        qWarning().noquote() << "no shown button reads" << text;
        return false;
    }
    QTest::mouseClick(m_window.data(), Qt::LeftButton, Qt::NoModifier, centreOf(target).toPoint());
    return true;
}

bool UiHarness::pressAndHold(const QString& objectName, int ms)
{
    waitFor([this] { return dialogsSettled(); });
    QQuickItem* target = item(objectName);
    if (!target || !isShown(objectName))
        return false;
    const QPoint point = centreOf(target).toPoint();
    QTest::mousePress(m_window.data(), Qt::LeftButton, Qt::NoModifier, point);
    // The press is held for ms milliseconds while events are processed, so press-and-hold timers
    // fire in between.
    QTest::qWait(ms);
    QTest::mouseRelease(m_window.data(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

bool UiHarness::holdUntil(const QString& objectName, const std::function<bool()>& reached, int further)
{
    waitFor([this] { return dialogsSettled(); });
    QQuickItem* target = item(objectName);
    if (!target || !isShown(objectName))
        return false;
    scrollIntoView(target);
    // The spy counts the clicked() signals the button repeats while held; a target without that
    // signal gives a spy that never counts.
    QSignalSpy clicks(target, SIGNAL(clicked()));
    const QPoint point = centreOf(target).toPoint();
    QTest::mousePress(m_window.data(), Qt::LeftButton, Qt::NoModifier, point);
    bool ok = waitFor(reached);
    // Further repeats are counted from the moment reached became true, so further 0 releases at
    // once; both waits use the 10-second default.
    const int seen = clicks.count();
    ok = ok && waitFor([&] { return clicks.count() >= seen + further; });
    // The release is sent even after a failed wait, so the button is not left pressed for the next
    // step.
    QTest::mouseRelease(m_window.data(), Qt::LeftButton, Qt::NoModifier, point);
    return ok;
}

bool UiHarness::type(const QString& objectName, const QString& text)
{
    if (!click(objectName))
        return false;
    // Ctrl+A then Delete empties the field, so the result holds only the new text.
    QTest::keyClick(m_window.data(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window.data(), Qt::Key_Delete);
    for (const QChar c : text) // QTest types strings only into widgets
        QTest::keyClick(m_window.data(), c.toLatin1());
    // Succeeds only when the field's text property reads back exactly what was typed.
    return this->text(objectName) == text;
}

bool UiHarness::waitFor(const std::function<bool()>& condition, int ms)
{
    // qWaitFor processes events while polling, so the UI keeps running; at the timeout the
    // condition's last value is returned.
    return QTest::qWaitFor(condition, ms);
}

bool UiHarness::waitShown(const QString& objectName, int ms)
{
    // objectName is captured by reference, which stays valid because waitFor returns before this
    // function does.
    return waitFor([&] { return isShown(objectName); }, ms);
}

bool UiHarness::waitHidden(const QString& objectName, int ms)
{
    return waitFor([&] { return isGone(objectName); }, ms);
}

bool UiHarness::login(const QString& user, const QString& password)
{
    // A missing mediator connection is only warned about; the login is still attempted.
    if (!waitFor([this] { return m_vantor->isMediatorConnected(); }, 15000))
        qWarning() << "the mediator server is not connected";
    if (!click(QStringLiteral("actionUserSetup")) || !waitShown(QStringLiteral("userName")))
        return false;
    if (!type(QStringLiteral("userName"), user) || !type(QStringLiteral("password"), password))
        return false;
    // True once the button was clicked; whether the login succeeded is for the caller to check.
    return click(QStringLiteral("loginButton"));
}

bool UiHarness::connectBus()
{
    if (!click(QStringLiteral("actionConnect")) || !waitShown(QStringLiteral("connectDialog")))
        return false;
    // The radio button is named after the interface: interface_virtualcan:can0.
    const QString radio = QStringLiteral("interface_") + busInterface();
    return waitShown(radio) && click(radio) && click(QStringLiteral("connectOk"));
}

QImage UiHarness::screenshot(const QString& name)
{
    // Dialogs end their opening animation (slow on a loaded machine), then the frame after it.
    waitFor([this] { return dialogsSettled(); }, 3000);
    // A further 300 ms lets the frame after the animation render.
    QTest::qWait(300);
    QImage image = m_window->grabWindow();
    if (image.isNull()) // the software renderer of the offscreen platform
        image = m_window->screen()->grabWindow(m_window->winId()).toImage();
    const QString folder = QStringLiteral(VANTOR_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    // The folder comes from a build-time define and is created when missing; a failed save only
    // warns, and the image is still returned.
    if (!image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")))
        qWarning().noquote() << "cannot save screenshot" << name << image.size() << folder;
    return image;
}

void UiHarness::screenshots(const QString& name)
{
    setDarkTheme(false);
    screenshot(name + QStringLiteral("-light"));
    setDarkTheme(true);
    screenshot(name + QStringLiteral("-dark"));
    // Light is restored last, so later steps see the default theme.
    setDarkTheme(false);
}

void UiHarness::setDarkTheme(bool dark)
{
    // A property of the QML root window, where 1 selects dark and 0 light.
    m_window->setProperty("theme", dark ? 1 : 0);
}

QStringList UiHarness::takeQmlWarnings()
{
    QMutexLocker locker(&warningsMutex);
    // Copying and clearing under one lock means each warning is returned by exactly one call.
    const QStringList taken = qmlWarnings;
    qmlWarnings.clear();
    return taken;
}

bool UiHarness::moduleReady(int node) const
{
    // The node is cut to 8 bits; without a controller, or for a node the bus has no device for,
    // the module is not ready.
    const AbstractDevice* device = m_vantor ? m_vantor->canOpen()->device(quint8(node)) : nullptr;
    return device && device->isReady();
}

QList<QVariantMap> UiHarness::localRows(const QString& sql, const QVariantList& values)
{
    // The file behind the program's default connection, opened again under its own connection
    // name, so the program's connection is not touched.
    const QString file = QSqlDatabase::database().databaseName();
    const QString connection = QStringLiteral("harness-check");
    QList<QVariantMap> rows;
    {
        // The inner scope ends db and q before removeDatabase, which expects every handle of the
        // connection to be gone.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            // A failed prepare or exec gives no rows rather than an error.
            q.exec();
            while (q.next()) {
                QVariantMap row;
                for (int i = 0; i < q.record().count(); ++i)
                    row.insert(q.record().fieldName(i), q.value(i));
                rows << row;
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}
