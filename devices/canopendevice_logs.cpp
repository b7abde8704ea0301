// Read-outs on request of the network manager: a CPU's module information, the
// pre-defined error field, and the event logs of CPUs and standalone modules.
#include "canopendevice.h"

#include "devicetypes.h"
#include "canopenwrapper.h"
#include "logentry.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

// Only a CPU carries this read-out. The status at 0x3200 sub 0 is polled until bit 0x80 is set,
// and its low seven bits then give the number of PCBs, each described by one object from 0x3201
// on. Each PCB yields one gotNewModuleInfo, which the wrapper turns into a model behind this CPU,
// and the read-out ends with moduleInfoFinished.
void CanOpenDevice::readCpuModuleInformation()
{
    if (m_deviceType != Commons::DEVTYPE_CPU) {
        qWarning().noquote() << "FATAL: attempted to read CPU module info from device type "
                                    + DeviceTypes::name(m_deviceType);
        return;
    }
    quint32 status = 0;
    // There are at most 50 reads with 200 ms between them, so the CPU gets roughly ten seconds to
    // set bit 0x80. A failed read counts as a miss, just like a clear bit.
    for (int attempt = 1;; ++attempt) {
        if (fetchUnsigned(0x3200, 0, status) && (status & 0x80))
            break;
        if (m_retired)
            return; // the node is gone; nobody waits for its list any more
        // The time-out still ends with moduleInfoFinished, so the wrapper's
        // handleModuleInfoFinished runs and clears its attaching flag as it does after a full
        // read-out.
        if (attempt >= 50) {
            emit Commons::instance()->onShowToast(QCoreApplication::translate("CanOpenDevice",
                                                                              "Failed to read Module Information!"),
                                                  Commons::LONG);
            emit moduleInfoFinished(m_nodeID);
            return;
        }
        QThread::msleep(200);
    }
    // Example: a status of 0x83 has bit 0x80 set and gives count 3, so objects 0x3201 to 0x3203
    // are read. The count can reach 127 at most.
    const int count = int(status & 0x7F);
    qDebug().noquote() << "CPU ModuleInformation of " + QString::number(count) + " pcbs:";
    for (int i = 1; i <= count; ++i) {
        const quint16 object = quint16(0x3200 + i);
        // Subs 1 to 5 are first fetched from the bus into the local copies, which localUnsigned
        // below then reads.
        for (quint8 sub = 1; sub <= 5; ++sub)
            updateProperty(object, sub);
        quint32 values[7] = {};
        for (quint8 sub = 1; sub <= 6; ++sub)
            localUnsigned(object, sub, values[sub]);
        const Commons* commons = Commons::instance();
        qDebug().noquote() << "got module info " + QString::number(i) + ":" + "deviceType: "
                                  + DeviceTypes::name(values[1]) + " moduleSerialNumber: "
                                  + commons->serial32ToString(values[2]) + " pcbSerialNumber: "
                                  + commons->serial32ToString(values[3])
                                  + " fwVersion: " + commons->getFwVersionString(int(values[4]))
                                  + " nodeID: " + QString::number(values[5] & 0xFF)
                                  + " configCRC: " + QString::number(values[6] & 0xFFFF);
        // The serials go out in the order handleNewModuleInformation takes them: the PCB serial
        // (sub 3) comes before the module serial (sub 2). The node ID is cut to its low byte and
        // the config CRC to its low 16 bits.
        emit gotNewModuleInfo(m_nodeID, quint8(values[5] & 0xFF), values[1], values[3], values[2], values[4],
                              quint16(values[6] & 0xFFFF));
    }
    emit moduleInfoFinished(m_nodeID);
}

// The list is rebuilt on each call, with sub 0 giving the count and subs 1 to n the entries, all
// read from the bus. If the count cannot be read it stays 0, and an empty list is published.
void CanOpenDevice::readErrorFields()
{
    quint32 count = 0;
    fetchUnsigned(0x1003, 0, count);
    m_errorFields.clear();
    // The count is a byte; anything else read back is not a count.
    const int n = int(qint32(count)) > 0 && count <= 0xFE ? int(count) : 0;
    for (int i = 1; i <= n; ++i) {
        quint32 entry = 0;
        // An entry that cannot be read is left out, so the list may hold fewer than n items.
        // Entries are shown as signed decimals, so 0x80000001 becomes -2147483647.
        if (fetchUnsigned(0x1003, quint8(i), entry))
            m_errorFields.append(QString::number(qint32(entry)));
    }
    qDebug().noquote() << "Error Fields for nodeID: " + QString::number(m_nodeID) + ": " + m_errorFields.join(", ");
    emit errorFieldsChanged(m_nodeID, m_errorFields);
}

// Under CANopen, writing 0 to sub 0 of the pre-defined error field clears it. The re-read then
// publishes whatever the node reports afterwards.
void CanOpenDevice::clearErrorFields()
{
    setProperty(0x1003, 0, 0u, kaco::WriteAccessMethod::use_default);
    readErrorFields();
}

// Entries are read from index count-1 down to 0, each with one loadSdEntry selection and four
// field reads, and all are collected before anything is handed on. With count 4 the progress goes
// 0.0, 0.25, 0.5, 0.75, 1.0.
void CanOpenDevice::uploadLogSD(QString moduleSerial)
{
    // The count as the CPU has it now: entries logged since the enumeration count too.
    quint32 count = 0;
    // A failed read, or a count below 1 as qint32 (0, or anything from 0x80000000 up), ends the
    // upload at once with progress 1.0. This lets the wrapper's system-wide average still complete
    // for this CPU.
    if (!fetchUnsigned(0x3001, 1, count) || qint32(count) < 1) {
        emit eventLogUploadProgress(moduleSerial, 1.0);
        return;
    }
    quint32 legValue = 0;
    localUnsigned(0x200E, 0, legValue);
    emit eventLogUploadProgress(moduleSerial, 0.0);
    QElapsedTimer stopwatch;
    stopwatch.start();
    QList<LogEntry*> entries;
    // k is signed and 64-bit so the loop can step to -1 and stop; a quint32 counter would wrap to
    // 0xFFFFFFFF instead.
    for (qint64 k = qint64(count) - 1; k >= 0; --k) {
        quint32 pcbSerial = 0, time = 0, event = 0, starts = 0;
        // Every field comes from the bus: an old text copy would repeat the previous entry.
        const bool read = loadSdEntry(quint32(k)) && fetchUnsigned(0x3001, 3, pcbSerial)
                          && fetchUnsigned(0x3001, 5, time) && fetchUnsigned(0x3001, 4, event)
                          && fetchUnsigned(0x3001, 6, starts);
        if (!read) {
            qWarning().noquote() << "uploadLogSD() aborting due to timeout!";
            emit Commons::instance()->onShowToast(
                "[" + QString::number(m_nodeID) + "]: " + QCoreApplication::translate("CanOpenDevice", "Log upload timeout!"),
                Commons::LONG);
            emit eventLogUploadFailed(moduleSerial);
            emit eventLogUploadProgress(moduleSerial, 1.0);
            // Nothing of an interrupted upload is handed on.
            qDeleteAll(entries);
            return;
        }
        const QString pcbText = Commons::instance()->serial32ToString(pcbSerial);
        qDebug().noquote() << "got log from serial: " + pcbText;
        emit eventLogUploadProgress(moduleSerial, double(qint64(count) - k) / count);
        // The event word splits into the ID (upper 16 bits) and the argument (lower 16 bits). The
        // start count is cut to 16 bits.
        entries.append(new LogEntry(time, quint8(legValue), starts & 0xFFFF, quint16(event >> 16),
                                    quint16(event & 0xFFFF), pcbText, moduleSerial));
    }
    const qint64 elapsed = qMax<qint64>(1, stopwatch.elapsed());
    qDebug().noquote() << "took " + QString::number(elapsed) + "milliseconds for " + QString::number(entries.size())
                              + " entries: " + QString::number(entries.size() * 1000.0 / elapsed) + "entries/s";
    // moveToThread must be called from the thread the objects live in, here the handler's, so the
    // entries are moved before the list leaves it.
    for (LogEntry* entry : qAsConst(entries))
        entry->moveToThread(m_wrapper->thread());
    emit newEventLogs(entries);
    emit eventLogUploadProgress(moduleSerial, 1.0);
}

// Selects entry k by writing k to sub 2, then polls sub 2 until it reads back k with the top bit
// set; for example, k = 5 waits for 0x80000005. The polls follow each other without a pause, so
// the wait is bounded only by the 500 bus reads before false is returned.
bool CanOpenDevice::loadSdEntry(quint32 k)
{
    const quint32 wanted = k | 0x80000000u;
    setProperty(0x3001, 2, uint(k), kaco::WriteAccessMethod::use_default);
    for (int attempt = 0; attempt < 500; ++attempt) {
        quint32 readBack = 0;
        if (fetchUnsigned(0x3001, 2, readBack) && readBack == wanted)
            return true;
        qDebug().noquote() << "log not ready yet, trying again...";
        // Another entry shown as loaded: the request of this one was lost on the way.
        if ((readBack & 0x80000000u) && readBack != wanted)
            setProperty(0x3001, 2, uint(k), kaco::WriteAccessMethod::use_default);
    }
    return false;
}

namespace {

constexpr quint16 eventStartUp = 0x1001;
constexpr quint16 eventRuntimeHigh = 0x1020;
constexpr quint16 eventRuntimeLow = 0x1021;

struct RawEvent {
    quint32 ticks;
    quint16 eventID;
    quint16 argument;
};

} // namespace

// The count comes from 0x2008 sub 5, then the same pair is read once per entry: sub 2 for the
// event word and sub 3 for the ticks. The entries are reordered around the first start marker and
// replayed, so each event's time is the last boot's base plus its ticks.
void CanOpenDevice::uploadLogAcStandalone()
{
    const QString pcbSerial = localText(0x2002, 1);
    const QString moduleSerial = localText(0x2001, 1);
    emit eventLogUploadProgress(moduleSerial, 0.0);
    const auto fail = [&] {
        qWarning().noquote() << "uploadLogAcStandalone() aborting: the event memory did not answer";
        emit Commons::instance()->onShowToast(
            "[" + QString::number(m_nodeID) + "]: " + QCoreApplication::translate("CanOpenDevice", "Log upload timeout!"),
            Commons::LONG);
        emit eventLogUploadFailed(moduleSerial);
        emit eventLogUploadProgress(moduleSerial, 1.0);
    };
    // Every value comes from the bus: an old text copy would repeat an entry or invent a count.
    quint32 countValue = 0;
    if (!fetchUnsigned(0x2008, 5, countValue)) {
        fail();
        return;
    }
    // Only the low 16 bits count, so 0x00030005 gives 5 entries.
    const int n = int(countValue & 0xFFFF);

    // Until the first marker is seen, every event goes to beforeFirstStart; from that marker on,
    // everything goes to fromFirstStart. Example: events A, B, boot, C are replayed below as boot,
    // C, A, B.
    QList<RawEvent> fromFirstStart, beforeFirstStart;
    for (int j = 0; j < n; ++j) {
        quint32 event = 0, ticks = 0;
        if (!fetchUnsigned(0x2008, 2, event) || !fetchUnsigned(0x2008, 3, ticks)) {
            fail();
            return;
        }
        const RawEvent raw{ticks, quint16(event >> 16), quint16(event & 0xFFFF)};
        const bool marksStart = raw.eventID == eventStartUp || raw.eventID == eventRuntimeHigh
                                || raw.eventID == eventRuntimeLow;
        if (fromFirstStart.isEmpty() && !marksStart)
            beforeFirstStart.append(raw);
        else
            fromFirstStart.append(raw);
        emit eventLogUploadProgress(moduleSerial, double(j) / n);
    }

    quint32 runtime = 0;
    bool haveHigh = false, haveLow = false, started = false;
    quint64 base = 0;
    QList<LogEntry*> kept;
    for (const RawEvent& raw : fromFirstStart + beforeFirstStart) {
        if (raw.eventID == eventRuntimeHigh) {
            runtime = (runtime & 0xFFFF) | (quint32(raw.argument) << 16);
            haveHigh = true;
            continue;
        }
        if (raw.eventID == eventRuntimeLow) {
            runtime = (runtime & 0xFFFF0000u) | raw.argument;
            haveLow = true;
            continue;
        }
        if (raw.eventID == 0)
            continue;
        if (raw.eventID == eventStartUp) {
            // If both halves were seen since the last boot, base is the assembled runtime times
            // 1000; otherwise it is the boot's own argument times 1000. Example: high 0x0001 and
            // low 0x0002 give runtime 65538 and base 65538000.
            base = (haveHigh && haveLow) ? quint64(runtime) * 1000 : quint64(raw.argument) * 1000;
            haveHigh = haveLow = false;
            qDebug().noquote() << "found boot at total runtime: " + QString::number(base);
            started = true;
        } else if (!started) {
            continue;
        }
        const quint64 time = raw.ticks + base;
        qDebug().noquote() << "about to save event\t ticks\t" + QString::number(raw.ticks) + "\t"
                                  + Commons::formatDuration(time / 1000) + "\t"
                                  + Commons::instance()
                                        ->getLogEntry(LogEvent::LogEvents(raw.eventID), raw.argument)
                                        .value(QStringLiteral("text"))
                                        .toString();
        auto* entry = new LogEntry(time, 0, 0, raw.eventID, raw.argument, pcbSerial, moduleSerial);
        entry->moveToThread(m_wrapper->thread());
        kept.append(entry);
    }
    emit newEventLogs(kept);
    emit eventLogUploadProgress(moduleSerial, 1.0);
}
