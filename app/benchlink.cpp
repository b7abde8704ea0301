#include "benchlink.h"

#include "master/master.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

enum Status : quint8 { idle = 0, busy = 1, done = 2, refused = 3 };

std::vector<uint8_t> le32(quint32 value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

quint32 fromLe(const std::vector<uint8_t>& bytes)
{
    quint32 value = 0;
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        value |= quint32(bytes[i]) << (8 * i);
    return value;
}

} // namespace

BenchLink::BenchLink(kaco::Master* master, QObject* parent)
    : QObject(parent)
    , m_master(master)
{
}

void BenchLink::measure(int command, quint32 argument)
{
    kaco::SDO& sdo = m_master->core.sdo;
    try {
        sdo.download(controllerNode, commandObject, 2, 4, le32(argument));
        sdo.download(controllerNode, commandObject, 1, 1, {uint8_t(command)});
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const quint32 status = fromLe(sdo.upload(controllerNode, commandObject, 3));
            if (status == done)
                break;
            if (status == refused) {
                emit measured(false, 0, tr("The bench controller refused command %1").arg(command));
                return;
            }
            if (waited.elapsed() > measureTimeoutMs) {
                emit measured(false, 0, tr("The bench controller did not finish command %1").arg(command));
                return;
            }
            QThread::msleep(20);
        }
        emit measured(true, qint32(fromLe(sdo.upload(controllerNode, commandObject, 4))), QString());
    } catch (const std::exception& e) {
        emit measured(false, 0, tr("No answer from the bench controller: %1").arg(QString::fromUtf8(e.what())));
    }
}
