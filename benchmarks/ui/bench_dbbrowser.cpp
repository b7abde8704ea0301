// The database browser as a user pages through 100,000 event-log rows: from
// the click on "next page" to the frame that shows the new page, median of
// many pages. Baseline in the same run: the table model's own page switch
// (the select of the next 500 rows) without the screen, and one redraw of
// the unchanged window (what drawing alone costs on this display). Runs the real window
// on a display; use a virtual one: xvfb-run -a build/default/benchmarks/bench_dbbrowser
#include "benchutil.h"
#include "commons.h"
#include "eventlogrows.h"
#include "standardtablemodel.h"
#include "uiharness.h"
#include "vantor.h"

#include <QApplication>
#include <QAtomicInteger>
#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

namespace {

constexpr int rows = 100000;
constexpr int pages = 41;

} // namespace

int main(int argc, char** argv)
{
    const bench::TemporaryProfile profile;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_dbbrowser draws the real window: run it on a display (xvfb-run -a ...)\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    UiHarness h;
    if (!h.setUp() || !h.startServer() || !h.openWindow() || !fillEventLog(rows))
        return 1;
    if (!h.login("expert", "demo") || !h.waitFor([&] { return h.vantor()->loggedIn(); }, 15000))
        return 1;
    h.waitHidden("accountDialog");
    if (!h.click("actionDatabase") || !h.waitShown("databaseView")
        || !h.waitFor([&] { return !h.find("pageStack")->property("busy").toBool(); }) || !h.click("dbTable") || !h.clickText("logentry")
        || !h.waitFor([&] { return h.text("pageLabel") == "Page 1 of 200"; }, 20000)) {
        std::fprintf(stderr, "the browser did not open the event log\n");
        return 1;
    }

    QQuickWindow* window = h.window();
    QElapsedTimer clock;
    QAtomicInteger<qint64> drawnAt(-1);
    // Frames are swapped on the render thread: only the time is taken there.
    QObject::connect(window, &QQuickWindow::frameSwapped, window,
                     [&] { drawnAt.testAndSetOrdered(-1, clock.nsecsElapsed()); }, Qt::DirectConnection);

    QQuickItem* next = h.item("pageNext");
    const QPoint centre = next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint();
    std::vector<double> drawn;
    for (int page = 2; page <= pages + 1; ++page) {
        QTest::qWait(50); // idle, as between a user's clicks
        const QString expected = QString("Page %1 of 200").arg(page);
        drawnAt = -1;
        clock.start();
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        if (!h.waitFor([&] { return h.text("pageLabel") == expected && drawnAt >= 0; }, 10000)) {
            std::fprintf(stderr, "page %d was not drawn\n", page);
            return 1;
        }
        drawn.push_back(double(drawnAt) / 1e6);
    }

    // What drawing alone costs on this display: a redraw of the unchanged window.
    std::vector<double> redraw;
    for (int i = 0; i < pages; ++i) {
        QTest::qWait(50);
        drawnAt = -1;
        clock.start();
        window->update();
        if (!h.waitFor([&] { return drawnAt >= 0; }, 10000))
            return 1;
        redraw.push_back(double(drawnAt) / 1e6);
    }

    // The same page switches in the model alone, on the program's own model,
    // with the browser closed so that no view redraws.
    h.click("backButton");
    h.waitFor([&] { return !h.find("databaseView"); });
    auto* model = qobject_cast<StandardTableModel*>(
        qmlContext(window)->contextProperty("devicelogmodel").value<QObject*>());
    if (!model)
        return 1;
    std::vector<double> selectOnly;
    for (int i = 0; i < pages; ++i) {
        QElapsedTimer timer;
        timer.start();
        model->nextPage();
        selectOnly.push_back(double(timer.nsecsElapsed()) / 1e6);
    }

    const double medianDrawn = bench::median(drawn);
    const double medianSelect = bench::median(selectOnly);
    bench::report("next 500-row page of 100,000, click to drawn (median)", medianDrawn, "ms");
    bench::report("baseline: the model's page switch alone (median)", medianSelect, "ms");
    bench::report("baseline: one redraw of the unchanged window (median)", bench::median(redraw), "ms");
    const double medianRedraw = bench::median(redraw);
    bench::report("the browser's own share (drawn - redraw)", medianDrawn - medianRedraw, "ms");
    std::printf("%-55s %14.2f\n", "ratio drawn / model alone", medianDrawn / medianSelect);
    std::printf("%-55s %14.2f\n", "ratio drawn / redraw", medianDrawn / medianRedraw);
    h.closeWindow();
    return 0;
}
