#pragma once

#include <QApplication>

// The application object. Keeps the program alive when an event handler throws:
// the exception is logged and the event counts as not handled.
class VantorApp : public QApplication
{
    Q_OBJECT

public:
    VantorApp(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
