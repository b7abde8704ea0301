/*
 * Registers the types that queued connections carry, and sets a transport up to run init() on its
 * own thread once that thread starts.
 */
#include "comminterface.h"

#include <QThread>

CommInterface::CommInterface(QObject* parent)
    : QObject(parent)
{
    kaco::register_message_type();
    qRegisterMetaType<CommInterface*>("CommInterface*");
}

void CommInterface::setThread(QThread* thread)
{
    m_thread = thread;
    moveToThread(thread);
    connect(thread, &QThread::started, this, &CommInterface::init);
}
