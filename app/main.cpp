#include "commons.h"
#include "logsink.h"
#include "startup.h"
#include "vantor.h"
#include "vantorapp.h"

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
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

    QQuickStyle::setStyle(QStringLiteral("Material"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-Regular.ttf"));
    QApplication::setFont(QFont(QStringLiteral("Roboto Regular")));

    // Without a display there is no OpenGL: draw the scene in software instead.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);

    Startup::registerQmlTypes();

    Commons& commons = *Commons::instance();
    commons.setSettingsApplicationName(QStringLiteral("Vantor"));
    Startup::seedSettings(commons);

    QQmlApplicationEngine engine;
    commons.setEngine(&engine);
    commons.setLanguage(commons.getSetting(QStringLiteral("language")).toString());

    Vantor vantor;
    vantor.setContextProperties(engine.rootContext());

    qInfo().noquote() << "starting" << commons.branding() << commons.appName() << commons.getSoftwareVersion();
    engine.load(QUrl(QStringLiteral("qrc:/qmlVantor/main.qml")));
    if (engine.rootObjects().isEmpty())
        return -1;

    // Start-up measurements end the program once the first frame is on screen.
    if (qEnvironmentVariableIsSet("VANTOR_QUIT_AFTER_FIRST_FRAME")) {
        if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst()))
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    qInfo() << "main window loaded";
    return app.exec();
}
