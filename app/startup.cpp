/*
 * Gathers the program's start-up steps: its look, the registration of its QML types, the settings
 * defaults and their seeding, the staged loading of the main window, and the handling of
 * termination signals. loadMainWindow() shows the window's frame first and makes the controller
 * only after a first frame was swapped, through a queued call that does its work at most once.
 * WhenWindowReady reports when the window sets its "ready" property. Termination signals reach the
 * event loop through a socket pair: the handler writes one byte, and a socket notifier reads it
 * and quits the application.
 */
#include "startup.h"

#include "commons.h"
#include "configurationsetstore.h"
#include "cpustatus.h"
#include "databaseinstance.h"
#include "devicetyperules.h"
#include "firmwareupdater.h"
#include "hmiaxiscalibration.h"
#include "logevent.h"
#include "pagecatalogue.h"
#include "parametersave.h"
#include "parametersession.h"
#include "pedalcalibration.h"
#include "settingscipher.h"
#include "standardtablemodel.h"
#include "systemfunctions.h"
#include "valueagreement.h"
#include "vantor.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QtQml>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Default of the MediatorAddress setting.
const char* const defaultMediatorHost = "mediator.vantor.example";

// Ends of the socket pair: the handler writes to the first and the notifier reads the second; both
// stay -1 until quitOnTerminationSignals() makes them.
int signalPipe[2] = {-1, -1};

// Runs in signal context, so one write() is all it does; its result is ignored because nothing can
// be done about a failure there.
void forwardSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void Startup::setupLook()
{
    // The style has to be chosen before the engine loads any QML for it to take effect.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/HeadingFont.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/materialdesignicons-webfont.ttf"));
    // The program's font is the Roboto family from the first file added.
    QApplication::setFont(QFont(QStringLiteral("Roboto")));

    // Without a display there is no OpenGL: draw the scene in software instead.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

namespace {
// Runs `done` once, when the main window's property "ready" turns true.
class WhenWindowReady : public QObject
{
    Q_OBJECT

public:
    // Parented to the window, so it is deleted with the window if "ready" never turns true.
    WhenWindowReady(QQuickWindow* window, std::function<void()> done) : QObject(window), m_done(std::move(done))
    {
        // readyChanged belongs to the property declared in QML, so it is connected by name.
        connect(window, SIGNAL(readyChanged()), this, SLOT(check()));
    }

private slots:
    void check()
    {
        // Each change is checked, and a change to false is ignored.
        if (!parent()->property("ready").toBool())
            return;
        // Disconnecting first keeps m_done from running a second time before deleteLater() takes
        // effect.
        disconnect(parent(), nullptr, this, nullptr);
        m_done();
        deleteLater();
    }

private:
    std::function<void()> m_done;
};
} // namespace

bool Startup::loadMainWindow(QQmlApplicationEngine& engine, std::unique_ptr<Vantor>& vantor)
{
    // The frame reads its title and theme from the settings, nothing else.
    engine.rootContext()->setContextProperty(QStringLiteral("commons"), Commons::instance());
    // The shared controls are the module Vantor.Controls in the resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The context property and the import path set above must be in place before load(), so the
    // frame's first bindings and imports find them.
    engine.load(QUrl(QStringLiteral("qrc:/qmlVantor/main.qml")));
    // Only the first root object is used, and only when it is a window.
    auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window)
        return false;

    // The helper needs no owner here: it deletes itself once "ready" is seen, or goes with the
    // window.
    new WhenWindowReady(window, [] {
        qInfo() << "main window loaded";
        if (qEnvironmentVariableIsSet("VANTOR_QUIT_WHEN_READY"))
            QCoreApplication::quit();
    });

    // The rest waits for the first frame: the settings' defaults written
    // where a first start has none, the controller (its threads, the
    // database, which a first start creates, the server client), then the
    // window's actions and body. The frame may be swapped again before the
    // queued call runs; only the first call counts, and the frames after it
    // post nothing more.
    auto started = std::make_shared<bool>(false);
    // Held in a shared pointer so the lambda can disconnect its own connection.
    auto firstFrame = std::make_shared<QMetaObject::Connection>();
    *firstFrame = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&engine, &vantor, window, started, firstFrame] {
            // Disconnecting stops new posts, but calls already queued by earlier frames can still
            // arrive; `started` turns those away.
            QObject::disconnect(*firstFrame);
            if (*started)
                return;
            *started = true;
            // Quits before the controller is made, so a measurement covers only the frame.
            if (qEnvironmentVariableIsSet("VANTOR_QUIT_AFTER_FIRST_FRAME")) {
                QCoreApplication::quit();
                return;
            }
            // Seeding comes first, so the controller reads a store that holds every default.
            seedSettings(*Commons::instance());
            // `vantor` is captured by reference, so it must still exist when this queued call
            // runs.
            vantor = std::make_unique<Vantor>();
            vantor->setContextProperties(engine.rootContext());
            // The page catalogue is owned by the engine.
            engine.rootContext()->setContextProperty(QStringLiteral("pageCatalogue"), new PageCatalogue(&engine));
            // Tells the QML side that the controller and its context properties are in place.
            window->setProperty("controllerReady", true);
        },
        Qt::QueuedConnection);
    return true;
}

void Startup::registerQmlTypes()
{
    const struct {
        const char* module;
        const char* name;
    } commonsModules[] = {
        {"InterfaceVersionCompatibilityEnum", "InterfaceVersionCompatibility"},
        {"GearsEnum", "Gears"},
        {"UserRoleEnum", "UserRoles"},
        {"HmiControlCommandsEnum", "HmiControlCommands"},
        {"ConfigParametersEnum", "ConfigParameters"},
        {"FSM_StateEnum", "FSM_State"},
        {"ModuleTypesEnum", "ModuleTypes"},
        {"SettingAccessModeEnum", "SettingAccessMode"},
        {"FirmwareUpdateStateEnum", "FwUpdateState"},
        {"ToastDurationEnum", "ToastDuration"},
        {"ChannelTypeEnum", "ChannelType"},
        {"FsmControlCommandsEnum", "FsmControlCommands"},
        {"DutCommandIDEnum", "DutCommandID"},
        {"LogLevelEnum", "LogLevel"},
        {"DeviceTypeEnum", "DeviceType"},
        {"HmiTypeEnum", "HmiType"},
        {"ModuleFlagsEnum", "ModuleFlags"},
        {"SystemFunctionsEnum", "SystemFunctions"},
        {"TestCaseStateEnum", "TestCaseState"},
        {"CarEnum", "Car"},
        {"SystemStatusEnum", "SystemStatus"},
        {"DbManControlTypeEnum", "DbManControlType"},
    };
    // The same Commons type is registered once per enum module, so QML reaches each enum under its
    // own import and name.
    for (const auto& entry : commonsModules)
        qmlRegisterType<Commons>(entry.module, 1, 0, entry.name);
    qmlRegisterType<LogEvent>("LogEventsEnum", 1, 0, "LogEvents");
    qmlRegisterType<FirmwareUpdater>("DiagModeStateEnum", 1, 0, "DiagModeState");
    // Controllers the pages make for the work they do.
    qmlRegisterType<PedalCalibration>("Vantor.Controllers", 1, 0, "PedalCalibration");
    qmlRegisterType<ParameterSession>("Vantor.Controllers", 1, 0, "ParameterSession");
    // Each singleton callback makes a new object, and the QML engine owns what it returns.
    qmlRegisterSingletonType<ValueAgreementRule>("Vantor.Controllers", 1, 0, "ValueAgreement",
                                                 [](QQmlEngine*, QJSEngine*) -> QObject* { return new ValueAgreementRule; });
    qmlRegisterSingletonType<DeviceTypeRules>("Vantor.Controllers", 1, 0, "DeviceTypeRules",
                                          [](QQmlEngine*, QJSEngine*) -> QObject* { return new DeviceTypeRules; });
    qmlRegisterSingletonType<CpuStatus>("Vantor.Controllers", 1, 0, "CpuStatus",
                                        [](QQmlEngine*, QJSEngine*) -> QObject* { return new CpuStatus; });
    qmlRegisterType<HmiAxisCalibration>("Vantor.Controllers", 1, 0, "HmiAxisCalibration");
    qmlRegisterType<SystemFunctions>("Vantor.Controllers", 1, 0, "SystemFunctions");
    qmlRegisterType<ConfigurationSetStore>("Vantor.Controllers", 1, 0, "ConfigurationSetStore");
    qmlRegisterType<ParameterSave>("Vantor.Controllers", 1, 0, "ParameterSave");
    // Not creatable in QML: only its enums are reached there, and an attempt to create one fails
    // with this message.
    qmlRegisterUncreatableType<DatabaseInstance>("DbTablesEnum", 1, 0, "DbTables",
                                                 QStringLiteral("the database is the controller's"));
    // Models the screens get from the database by table.
    qRegisterMetaType<StandardTableModel*>("StandardTableModel*");
}

namespace {
QVariantMap settingDefaults()
{
    // Shared by useSettingDefaults() and seedSettings(), so the defaults read before seeding equal
    // what is later written.
    return {
        {QStringLiteral("logDir"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)},
        {QStringLiteral("username"), QString()},
        {QStringLiteral("language"), QStringLiteral("en")},
        {QStringLiteral("theme"), 0},
        {QStringLiteral("enable3d"), true},
        {QStringLiteral("interfaces/slowFlashing"), false},
        {QStringLiteral("interfaces/autoConnect"), false},
        {QStringLiteral("interfaces/lastSelected"), QString()},
        {QStringLiteral("databaseVersion"), 0},
        {QStringLiteral("MediatorAddress"), QString::fromLatin1(defaultMediatorHost)},
        {QStringLiteral("VantorVersion"), QStringLiteral("v0")},
    };
}
} // namespace

void Startup::useSettingDefaults(Commons& commons)
{
    commons.setSettingDefaults(settingDefaults());
}

void Startup::seedSettings(Commons& commons)
{
    // All of it goes in with one write of the store: key by key, a first
    // start wrote the whole file a dozen times.
    const QVariantMap defaults = settingDefaults();
    {
        // The store lives only in this block, and its destruction at the closing brace writes the
        // changes in one go.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, commons.settingsOrganisationName(),
                           commons.settingsApplicationName());
        // Keys already present keep their values; only missing ones are added, compared
        // case-sensitively.
        const QStringList present = settings.allKeys();
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            if (!present.contains(it.key(), Qt::CaseSensitive))
                settings.setValue(it.key(), it.value());
        }
        // The stored password, empty, encrypted as Commons stores it.
        if (!present.contains(QStringLiteral("hash"), Qt::CaseSensitive))
            settings.setValue(QStringLiteral("hash"), SettingsCipher(Commons::settingsKey).encryptToByteArray(QByteArray()));
        // Forced, but written only when it differs: most starts write nothing.
        const QString branch = QStringLiteral("master");
        // Comparing first means a start whose value is already right writes nothing for this key.
        if (settings.value(QStringLiteral("RemoteBranch")).toString() != branch)
            settings.setValue(QStringLiteral("RemoteBranch"), branch);
    }
}

void Startup::quitOnTerminationSignals()
{
    // On failure no handler is installed, so SIGINT and SIGTERM keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        qWarning() << "WARNING: cannot watch termination signals";
        return;
    }
    // Parented to the application, so it lives as long as the event loop.
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte;
        // Reads the one byte so the socket stops reporting itself readable.
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        qInfo() << "termination signal received, shutting down";
        // Disabled after the first signal, so later signals trigger nothing more.
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

#include "startup.moc"
