// vantor-mediator: a reference mediator server for development, tests and
// demonstrations. Not the product's server.

#include "mediatorserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Exits with 2 on missing or invalid arguments and with 1 when the store, the identity or the
// listening socket fails; otherwise it serves until the event loop ends.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Must come before the options are built: the default database path below asks for
    // AppDataLocation, which is derived from the application name.
    QCoreApplication::setApplicationName(QStringLiteral("vantor-mediator"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Reference mediator server (TLS, port 22221)."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                                        QStringLiteral("port"), QString::number(MediatorServer::defaultPort));
    const QCommandLineOption listenOption(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                          QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption databaseOption(
        QStringLiteral("database"), QStringLiteral("SQLite store; created with demo data when missing."),
        QStringLiteral("file"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/mediator.db"));
    const QCommandLineOption certOption(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                                        QStringLiteral("file"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Server private key (PEM, RSA)."),
                                       QStringLiteral("file"));
    parser.addOptions({portOption, listenOption, databaseOption, certOption, keyOption});
    parser.process(app);

    if (!parser.isSet(certOption) || !parser.isSet(keyOption)) {
        qCritical("ERROR: --cert and --key are required (see scripts/mediator-demo-cert)");
        return 2;
    }
    bool portValid = false;
    // Unlike the demo profile, port 0 passes here, and QTcpServer then listens on a port of its
    // own choosing, which listen() logs.
    const uint port = parser.value(portOption).toUInt(&portValid);
    // QHostAddress takes only a literal address and resolves no names, so "--listen localhost"
    // gives a null address and is refused.
    const QHostAddress address(parser.value(listenOption));
    if (!portValid || port > 0xFFFF || address.isNull()) {
        qCritical("ERROR: invalid --port or --listen");
        return 2;
    }

    const QString database = parser.value(databaseOption);
    // The store's directory may not exist yet on a first run, so it is created before the store is
    // opened there.
    QDir().mkpath(QFileInfo(database).absolutePath());
    MediatorServer server;
    // Short-circuit order: the identity is only loaded once the store opened, and the port is only
    // taken once both succeeded.
    if (!server.openStore(database) || !server.loadIdentity(parser.value(certOption), parser.value(keyOption))
        || !server.listen(address, quint16(port)))
        return 1;
    return app.exec();
}
