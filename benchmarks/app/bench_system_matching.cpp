// Time from selecting the interface to the recorded two-leg system matched, with
// the simulated vehicle paced as a 1 Mbit/s bus. The baseline is the time until
// every module of both legs is known (discovery, which the bus and the modules
// dictate); the ratio shows what the controller adds on top. Also the cost of
// one matching run on its own. Runs in a temporary profile.
#include "abstractdevice.h"
#include "benchutil.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "databaseinstance.h"
#include "freeport.h"
#include "scenario.h"
#include "simvehicle.h"
#include "systemrecords.h"
#include "vantor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
constexpr int systemModules = 10; // two CPUs, four modules on leg A, four on leg B

struct Round {
    double discoveredMs = -1;
    double matchedMs = -1;
};

// Connects, waits (1 ms resolution) for all modules known and for the match.
Round connectAndMatch(Vantor& vantor, bool waitForMatch)
{
    Round round;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer poll;
    QTimer giveUp;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (round.discoveredMs < 0 && readyBusDevices(vantor.canOpen()).size() == systemModules)
            round.discoveredMs = double(clock.nsecsElapsed()) / 1e6;
        if (round.matchedMs < 0 && vantor.isSystemMatching())
            round.matchedMs = double(clock.nsecsElapsed()) / 1e6;
        if (round.discoveredMs >= 0 && (!waitForMatch || round.matchedMs >= 0))
            loop.quit();
    });
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(1);
    giveUp.setSingleShot(true);
    giveUp.start(120000);
    clock.start();
    vantor.selectInterface(QStringLiteral("virtualcan:can0"));
    loop.exec();
    return round;
}

void disconnect(Vantor& vantor)
{
    vantor.disconnectInterface();
    QElapsedTimer clock;
    clock.start();
    while (vantor.isConnected() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
} // namespace

int main(int argc, char** argv)
{
    const bench::TemporaryProfile profile;
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    const QString busServer = QStringLiteral("tcp://127.0.0.1:%1").arg(freePort());
    simvehicle::BusHost busHost(busServer + "/");
    Commons* commons = Commons::instance();
    commons->setSettingsApplicationName("VantorBench");
    commons->setSetting("MediatorPort", freePort()); // offline
    commons->setSetting("interfaces/canPlugins", QStringList{"virtualcan"});
    commons->setSetting("interfaces/virtualCanServer", busServer);

    vehiclesim::Scenario scenario;
    QString error;
    if (!vehiclesim::ScenarioParser::load("system", scenario, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    Vantor vantor;
    vantor.database()->setupLocalUser({{"iduser", 7}, {"idrole", 3}, {"firstname", "Bench"}, {"surname", "User"},
                                       {"username", "bench"}, {"idstate", 1}, {"lastmodified", 1}, {"password", ""}});
    vantor.setIduser(7);
    vantor.refreshInterfaces();
    QElapsedTimer listed;
    listed.start();
    while (!vantor.interfaces().contains("virtualcan:can0") && listed.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    std::vector<double> discovered, matched, ratios;
    constexpr int rounds = 5;
    for (int i = 0; i <= rounds; ++i) {
        simvehicle::SimVehicle vehicle(scenario, busServer + "/");
        if (!vehicle.ok || !vehicle.control([](vehiclesim::Vehicle& v, QString&) {
                v.bus()->setPaced(true);
                return true;
            }))
            return 1;
        // The first round defines the system from the bus.
        const Round round = connectAndMatch(vantor, i > 0);
        if (round.discoveredMs < 0 || (i > 0 && round.matchedMs < 0)) {
            std::fprintf(stderr, "round %d: the system was not %s\n", i, round.discoveredMs < 0 ? "found" : "matched");
            return 1;
        }
        if (i == 0 && !recordSystemFromBus(1, "Bench rig", 7, readyBusDevices(vantor.canOpen())))
            return 1;
        if (i > 0) {
            discovered.push_back(round.discoveredMs);
            matched.push_back(round.matchedMs);
            ratios.push_back(round.matchedMs / round.discoveredMs);
        }
        disconnect(vantor);
    }

    // One matching run on its own, against the connected system.
    simvehicle::SimVehicle vehicle(scenario, busServer + "/");
    if (!vehicle.ok || connectAndMatch(vantor, true).matchedMs < 0)
        return 1;
    const double matchingSeconds = bench::medianSeconds(200, [&] { vantor.checkAttachedSystem(); });
    disconnect(vantor);

    bench::report("modules of both legs known after connecting (median)", bench::median(discovered), "ms");
    bench::report("system matched after connecting (median)", bench::median(matched), "ms");
    bench::report("matched / known (median of the rounds' ratios)", bench::median(ratios), "x");
    bench::report("one matching run, 9 modules (median of 200)", matchingSeconds * 1e6, "us");
    return 0;
}
