// vantor-screenshot FILE: saves what the X display ($DISPLAY) shows as an image
// (the run script uses it on the virtual X server, where nobody can look).
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vantor-screenshot FILE.png\n");
        return 1;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "vantor-screenshot: error: no screen\n");
        return 2;
    }
    const QPixmap shot = screen->grabWindow(0);
    if (shot.isNull() || !shot.save(args[1])) {
        std::fprintf(stderr, "vantor-screenshot: error: cannot save %s\n", qPrintable(args[1]));
        return 2;
    }
    std::printf("screenshot %dx%d saved to %s\n", shot.width(), shot.height(), qPrintable(args[1]));
    return 0;
}
