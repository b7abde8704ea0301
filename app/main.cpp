#include "commons.h"
#include "logsink.h"
#include "startup.h"
#include "vantor.h"
#include "vantorapp.h"

#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QtDebug>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    VantorApp app(argc, argv);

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
    Startup::seedSettings(commons);

    commons.setLanguage(commons.getSetting(QStringLiteral("language")).toString());

    // The controller outlives the window: the screens never see it go.
    Vantor vantor;
    QQmlApplicationEngine engine;
    commons.setEngine(&engine);
    qInfo().noquote() << "starting" << commons.branding() << commons.appName() << commons.getSoftwareVersion();
    if (!Startup::loadMainWindow(engine, vantor))
        return -1;

    // Start-up measurements end the program once the first frame is on screen.
    if (qEnvironmentVariableIsSet("VANTOR_QUIT_AFTER_FIRST_FRAME")) {
        if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()))
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    qInfo() << "main window loaded";
    return app.exec();
}
