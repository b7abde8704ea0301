#include "startup.h"

#include "commons.h"
#include "databaseinstance.h"
#include "firmwareupdater.h"
#include "logevent.h"
#include "pagecatalogue.h"
#include "standardtablemodel.h"
#include "vantor.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QtQml>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const char* const defaultMediatorHost = "mediator.vantor.example";

int signalPipe[2] = {-1, -1};

void forwardSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void Startup::setupLook()
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/HeadingFont.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/materialdesignicons-webfont.ttf"));
    QApplication::setFont(QFont(QStringLiteral("Roboto")));

    // Without a display there is no OpenGL: draw the scene in software instead.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

bool Startup::loadMainWindow(QQmlApplicationEngine& engine, Vantor& vantor)
{
    vantor.setContextProperties(engine.rootContext());
    engine.rootContext()->setContextProperty(QStringLiteral("pageCatalogue"), new PageCatalogue(&engine));
    engine.load(QUrl(QStringLiteral("qrc:/qmlVantor/main.qml")));
    return !engine.rootObjects().isEmpty();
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
    for (const auto& entry : commonsModules)
        qmlRegisterType<Commons>(entry.module, 1, 0, entry.name);
    qmlRegisterType<LogEvent>("LogEventsEnum", 1, 0, "LogEvents");
    qmlRegisterType<FirmwareUpdater>("DiagModeStateEnum", 1, 0, "DiagModeState");
    qmlRegisterUncreatableType<DatabaseInstance>("DbTablesEnum", 1, 0, "DbTables",
                                                 QStringLiteral("the database is the controller's"));
    // Models the screens get from the database by table.
    qRegisterMetaType<StandardTableModel*>("StandardTableModel*");
}

void Startup::seedSettings(Commons& commons)
{
    commons.setDefaultSetting(QStringLiteral("logDir"),
                              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    commons.setDefaultSetting(QStringLiteral("username"), QString());
    commons.setDefaultSetting(QStringLiteral("hash"), QByteArray(), true, Commons::settingsKey);
    commons.setDefaultSetting(QStringLiteral("language"), QStringLiteral("en"));
    commons.setDefaultSetting(QStringLiteral("theme"), 0);
    commons.setDefaultSetting(QStringLiteral("enable3d"), true);
    commons.setDefaultSetting(QStringLiteral("interfaces/slowFlashing"), false);
    commons.setDefaultSetting(QStringLiteral("interfaces/autoConnect"), false);
    commons.setDefaultSetting(QStringLiteral("interfaces/lastSelected"), QString());
    commons.setDefaultSetting(QStringLiteral("databaseVersion"), 0);
    commons.setSetting(QStringLiteral("RemoteBranch"), QStringLiteral("master"));
    commons.setDefaultSetting(QStringLiteral("MediatorAddress"), QString::fromLatin1(defaultMediatorHost));
    commons.setDefaultSetting(QStringLiteral("VantorVersion"), QStringLiteral("v0"));
}

void Startup::quitOnTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        qWarning() << "WARNING: cannot watch termination signals";
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        qInfo() << "termination signal received, shutting down";
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });

    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}
