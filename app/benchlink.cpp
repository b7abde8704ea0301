/*
 * Sends one measurement command to the bench controller over SDO, then polls its status until the
 * controller reports it done or refused, or the time runs out. The result is always reported
 * through the measured signal, and no exception leaves this method.
 */
#include "benchlink.h"

#include "benchprotocol.h"
#include "master/master.h"

#include <QElapsedTimer>
#include <QThread>

using namespace benchprotocol;

BenchLink::BenchLink(kaco::Master* master, QObject* parent)
    : QObject(parent)
    , m_master(master)
{
}

void BenchLink::measure(int command, quint32 argument)
{
    kaco::SDO& sdo = m_master->core.sdo;
    try {
        sdo.download(controllerNode, commandObject, subArgument, 4, le32(argument));
        sdo.download(controllerNode, commandObject, subCommand, 1, {uint8_t(command)});
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const quint32 status = fromLe32(sdo.upload(controllerNode, commandObject, subStatus));
            if (status == done)
                break;
            if (status == refused) {
                emit measured(false, 0, tr("The bench controller refused command %1").arg(command));
                return;
            }
            // The timeout is checked only after a status read that was neither done nor refused.
            // With 3000 ms and 20 ms sleeps, this allows roughly 150 polls, plus the time the
            // uploads themselves take.
            if (waited.elapsed() > measureTimeoutMs) {
                emit measured(false, 0, tr("The bench controller did not finish command %1").arg(command));
                return;
            }
            QThread::msleep(20);
        }
        // The value arrives as an unsigned little-endian word and is reinterpreted as signed. For
        // example, 0xFFFFFFFF gives -1.
        emit measured(true, qint32(fromLe32(sdo.upload(controllerNode, commandObject, subMeasured))), QString());
    } catch (const std::exception& e) {
        // Any std::exception from a download or upload ends the measurement with ok false and
        // value 0. Status codes are never the cause of this branch.
        emit measured(false, 0, tr("No answer from the bench controller: %1").arg(QString::fromUtf8(e.what())));
    }
}
