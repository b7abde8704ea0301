/*
 * Starts the application: it installs logging and signal handling, sets the icon, organization and
 * look, registers the screen types, and applies the stored settings and language. It then loads
 * the main window and runs the event loop.
 */
#include "commons.h"
#include "logsink.h"
#include "startup.h"
#include "vantor.h"
#include "vantorapp.h"

#include <QIcon>
#include <QQmlApplicationEngine>
#include <QtDebug>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    VantorApp app(argc, argv);

    // This is logged before the sink is installed, so it reaches only the default output.
    qDebug().noquote().nospace() << "about to redirect all stdout to " << LogSink::logFilePath();
    LogSink::install();
    Startup::quitOnTerminationSignals();

    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.ico")));
    QCoreApplication::setOrganizationName(QStringLiteral("Ardeno"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("vantor.example"));

    Startup::setupLook();
    Startup::registerQmlTypes();

    Commons& commons = *Commons::instance();
    commons.setSettingsApplicationName(QStringLiteral("Vantor"));
    Startup::useSettingDefaults(commons);

    commons.setLanguage(commons.getSetting(QStringLiteral("language")).toString());

    // The controller, made once the window shows its first frame, outlives the
    // window: the screens never see it go.
    std::unique_ptr<Vantor> vantor;
    // The engine is declared after the controller, so at the end of main the engine is destroyed
    // first.
    QQmlApplicationEngine engine;
    commons.setEngine(&engine);
    qInfo().noquote() << "starting" << commons.branding() << commons.appName() << commons.getSoftwareVersion();
    // If the window fails to load, the process returns -1 before the event loop starts.
    if (!Startup::loadMainWindow(engine, vantor))
        return -1;
    return app.exec();
}
