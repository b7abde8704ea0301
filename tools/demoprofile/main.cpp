// vantor-demo-profile: prepares the settings of a demonstration profile so the
// program logs in by itself (stored credentials), reaches a local mediator
// server and connects to the simulator's bus. Run it with XDG_CONFIG_HOME
// pointing at the demo profile: a user's own settings are never touched.
#include "commons.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

// Parses the options, refuses a bad port or an unreadable CA file with exit code 2 before anything
// is written, then stores each setting through Commons and prints one summary line.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the settings of a demonstration profile."));
    parser.addHelpOption();
    // All options except --mediator-ca carry a default, so parser.value() yields a usable value
    // for them even when they are not given.
    const QCommandLineOption userOption(QStringLiteral("user"), QStringLiteral("User who logs in."),
                                        QStringLiteral("name"), QStringLiteral("expert"));
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("The user's password."),
                                            QStringLiteral("password"), QStringLiteral("demo"));
    const QCommandLineOption portOption(QStringLiteral("mediator-port"), QStringLiteral("Port of the mediator server."),
                                        QStringLiteral("port"), QStringLiteral("22221"));
    const QCommandLineOption caOption(QStringLiteral("mediator-ca"), QStringLiteral("CA certificate the server's is signed by."),
                                      QStringLiteral("file"));
    const QCommandLineOption interfaceOption(QStringLiteral("interface"), QStringLiteral("Interface to connect by itself."),
                                             QStringLiteral("name"), QStringLiteral("virtualcan:can0"));
    parser.addOptions({userOption, passwordOption, portOption, caOption, interfaceOption});
    parser.process(app);

    bool portValid = false;
    const uint port = parser.value(portOption).toUInt(&portValid);
    // toUInt fails on text that is no number; 0 and values above 65535 are refused as well, e.g.
    // "70000" parses but is larger than 0xFFFF and ends the program with 2.
    if (!portValid || port == 0 || port > 0xFFFF) {
        std::fprintf(stderr, "vantor-demo-profile: error: invalid --mediator-port\n");
        return 2;
    }
    const QString ca = parser.value(caOption);
    // Left empty means no CA was given; only a given path has to be readable.
    if (!ca.isEmpty() && !QFileInfo(ca).isReadable()) {
        std::fprintf(stderr, "vantor-demo-profile: error: cannot read %s\n", qPrintable(ca));
        return 2;
    }

    Commons& commons = *Commons::instance();
    // Set before the first setSetting call below, so every setting that follows is written with
    // this application name in place.
    commons.setSettingsApplicationName(QStringLiteral("Vantor"));
    commons.setSetting(QStringLiteral("username"), parser.value(userOption));
    // The password is passed as its UTF-8 bytes, not as the QString, with the extra flag set.
    commons.setSetting(QStringLiteral("hash"), parser.value(passwordOption).toUtf8(), true);
    commons.setSetting(QStringLiteral("MediatorAddress"), QStringLiteral("localhost"));
    commons.setSetting(QStringLiteral("MediatorPort"), port);
    if (!ca.isEmpty())
        commons.setSetting(QStringLiteral("MediatorCaFile"), QFileInfo(ca).absoluteFilePath());
    commons.setSetting(QStringLiteral("interfaces/autoConnect"), true);
    commons.setSetting(QStringLiteral("interfaces/lastSelected"), parser.value(interfaceOption));
    commons.setSetting(QStringLiteral("interfaces/canPlugins"), QStringList{QStringLiteral("virtualcan")});
    std::printf("demo profile: %s logs in, connects to %s\n", qPrintable(parser.value(userOption)),
                qPrintable(parser.value(interfaceOption)));
    return 0;
}
