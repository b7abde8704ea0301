/*
 * Routes every event through Qt's dispatch, but a std::exception from any receiver is logged
 * critically and the event reported unhandled.
 */
#include "vantorapp.h"

#include <QtDebug>

#include <exception>

VantorApp::VantorApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool VantorApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        qCritical() << "Exception thrown:" << e.what();
        return false;
    }
}
