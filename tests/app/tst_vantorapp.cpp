// The application object survives exceptions thrown by event handlers.
#include "vantorapp.h"

#include <QtTest>

#include <stdexcept>

class Thrower : public QObject
{
    Q_OBJECT

public:
    int calls = 0;

public slots:
    void fail()
    {
        ++calls;
        throw std::runtime_error("slot gave up");
    }
    void succeed() { ++calls; }
};

class TestVantorApp : public QObject
{
    Q_OBJECT

private slots:
    void exceptionFromQueuedSlotIsLoggedOnce()
    {
        Thrower thrower;
        QTest::ignoreMessage(QtCriticalMsg, "Exception thrown: slot gave up");
        QMetaObject::invokeMethod(&thrower, "fail", Qt::QueuedConnection);
        QMetaObject::invokeMethod(&thrower, "succeed", Qt::QueuedConnection);
        QTRY_COMPARE(thrower.calls, 2); // the loop went on after the exception

        // a timer event keeps being delivered too
        bool fired = false;
        QTimer::singleShot(0, &thrower, [&fired] { fired = true; });
        QTRY_VERIFY(fired);
    }
};

int main(int argc, char** argv)
{
    VantorApp app(argc, argv);
    TestVantorApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vantorapp.moc"
