/*
 * Runs the firmware update of the modules on the CANopen bus and the diagnostic mode of the system
 * CPUs. m_records holds one record per node, kept current by the device-ready handlers and the
 * flash reports. startFirmwareUpdate moves the sequence through power-off, bootloader start, one
 * flash at a time and firmware start; stepFirmwareUpdate takes each step, from the step timer or a
 * queued requestStep. The flash and phase timers fail records that overrun, and failed nodes are
 * remembered so that their late reports are ignored. A separate state machine on the diag timer
 * toggles the ignition until the CPUs return in the wanted mode.
 */
#include "firmwareupdater.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "devicetypes.h"

#include <QFileInfo>
#include <QJsonObject>
#include <QMetaEnum>
#include <QUrl>

#include <limits>
#include <QtDebug>

namespace {
// Selects which supplies setCpusSupplyEnabled switches; the same mask turns them off before
// flashing and on again afterwards.
constexpr quint16 legSupplyMask = 0x1C;
constexpr int moduleTimeoutMs = 2500; // a running module's usual time-out

QString stateName(Commons::FwUpdateState state)
{
    return QString::fromLatin1(QMetaEnum::fromType<Commons::FwUpdateState>().valueToKey(state));
}
} // namespace

FirmwareUpdater::FirmwareUpdater(CanOpenWrapper* canOpen, QObject* parent)
    : QObject(parent)
    , m_canOpen(canOpen)
{
    m_stepTimer.setInterval(stepIntervalMs);
    connect(&m_stepTimer, &QTimer::timeout, this, &FirmwareUpdater::stepFirmwareUpdate);
    connect(&m_diagTimer, &QTimer::timeout, this, &FirmwareUpdater::checkDiagModeState);
    m_flashTimer.setSingleShot(true);
    connect(&m_flashTimer, &QTimer::timeout, this, &FirmwareUpdater::flashTimedOut);
    m_phaseTimer.setSingleShot(true);
    // Default limit for each bootloader-start or firmware-start phase; setSupervision can change
    // it.
    m_phaseTimer.setInterval(60000);
    connect(&m_phaseTimer, &QTimer::timeout, this, &FirmwareUpdater::phaseTimedOut);

    connect(&m_releases, &FirmwareReleases::channelLoaded, this, [this](const QString& channel) {
        // A refresh that works again ends a download error of an earlier one.
        if (m_fwUpdateState == Commons::STATE_ERROR && !isUpdateRunning())
            setFwUpdateState(Commons::STATE_IDLE);
        emit releaseChannelUpdated(channel);
    });
    // The release table changed, so the latest version may differ and every record is checked
    // again.
    connect(&m_releases, &FirmwareReleases::releasesChanged, this, [this] {
        emit hasUpdateChanged();
        checkHasUpdate();
    });
    connect(&m_releases, &FirmwareReleases::downloadError, this, &FirmwareUpdater::firmwareDownloadError);

    if (m_canOpen) {
        connect(m_canOpen, &CanOpenWrapper::firmwareUpdateDone, this, &FirmwareUpdater::firmwareUpdateDone);
        connect(m_canOpen, &CanOpenWrapper::abstractDeviceChanged, this, &FirmwareUpdater::handleDeviceReadyChanged);
    }
}

// ---------------------------------------------------------------------------
// Releases

bool FirmwareUpdater::refreshReleases(QString releaseChannel)
{
    return m_releases.refreshReleases(releaseChannel);
}

void FirmwareUpdater::setIsOnline(bool online)
{
    // Only the step from offline to online triggers a refresh, and only in the error or idle
    // state.
    const bool cameOnline = online && !m_releases.isOnline();
    m_releases.setOnline(online);
    if (cameOnline && (m_fwUpdateState == Commons::STATE_ERROR || m_fwUpdateState == Commons::STATE_IDLE))
        refreshReleases(QString());
}

void FirmwareUpdater::indexFileDownloaded(QString fileName, QVariant batchID)
{
    m_releases.indexFileDownloaded(fileName, batchID.toString());
}

void FirmwareUpdater::parseIndexFile(QString releaseChannel)
{
    m_releases.parseIndexFile(releaseChannel);
}

void FirmwareUpdater::releaseDownloaded(QString filePath)
{
    m_releases.releaseDownloaded(filePath);
}

void FirmwareUpdater::checkForLocalUpdateFiles()
{
    m_releases.checkForLocalUpdateFiles();
}

void FirmwareUpdater::firmwareDownloadError(QNetworkReply::NetworkError error)
{
    Q_UNUSED(error) // logged by the releases
    // A running update has its image already; its sequence must not stop.
    if (!isUpdateRunning())
        setFwUpdateState(Commons::STATE_ERROR);
    emit downloadError();
}

void FirmwareUpdater::checkHasUpdate()
{
    // Records are marked only in the idle, update-available and update-done states, so a running
    // sequence's record states are not overwritten.
    if (m_fwUpdateState != Commons::STATE_UPDATE_AVAILABLE && m_fwUpdateState != Commons::STATE_IDLE
        && m_fwUpdateState != Commons::STATE_UPDATE_DONE)
        return;
    // With no releases known, nothing is offered and hasUpdate keeps its value.
    if (m_releases.releases().isEmpty())
        return;
    const QString latest = m_releases.latestVersion();
    bool any = false;
    for (NodeRecord& record : m_records) {
        // The installed text reported by the device is compared as a string with the latest
        // version text, so both must use the same format.
        if (DeviceTypes::isKnownModule(record.type) && record.installed != latest) {
            // A failed flash stays on show until the next update starts.
            if (record.state != Commons::STATE_ERROR)
                record.state = Commons::STATE_UPDATE_AVAILABLE;
            any = true;
        }
    }
    emit firmwareNodesChanged();
    setHasUpdate(any);
}

void FirmwareUpdater::setHasUpdate(bool hasUpdate)
{
    // Only a change is signalled, so the update dialog appears once per switch from no update to
    // an update.
    if (m_hasUpdate == hasUpdate)
        return;
    m_hasUpdate = hasUpdate;
    emit hasUpdateChanged();
    if (hasUpdate)
        emit showUpdateDialog();
}

// ---------------------------------------------------------------------------
// Records

QJsonArray FirmwareUpdater::updateNodes() const
{
    QJsonArray nodes;
    for (const NodeRecord& record : m_records) {
        // Every value is sent as text, the numbers and the enabled flag included.
        nodes.append(QJsonObject{
            {"node", QString::number(record.nodeID)},
            {"state", QString::number(record.state)},
            {"type", QString::number(uint(record.type))},
            {"installed", record.installed},
            {"progress", QString::number(record.progress, 'g', 6)},
            {"enabled", record.enabled ? QStringLiteral("true") : QStringLiteral("false")},
        });
    }
    return nodes;
}

void FirmwareUpdater::setUpdateEnabled(int nodeID, bool enabled)
{
    qInfo() << "update enabled for node " << nodeID << ": " << enabled;
    const auto record = m_records.find(quint8(nodeID));
    if (record == m_records.end())
        return;
    record->enabled = enabled;
    emit firmwareNodesChanged();
}

void FirmwareUpdater::setDownloadProgress(quint8 nodeID, double progress)
{
    qDebug() << "update progress for node" << nodeID << ": " << progress;
    const auto record = m_records.find(nodeID);
    if (record == m_records.end())
        return;
    record->progress = progress;
    emit firmwareNodesChanged();
}

bool FirmwareUpdater::isPlainBootloader(Commons::DeviceType type)
{
    return type == Commons::DEVTYPE_BOOTLOADER || type == Commons::DEVTYPE_BOOTLOADER_HX3;
}

void FirmwareUpdater::handleDeviceReadyChanged(AbstractDevice* dev)
{
    if (!dev)
        return;
    const Commons::DeviceType type = dev->deviceType();
    qInfo().noquote() << "FirmwareUpdater: device with nodeID " << dev->nodeID() << " and device type "
                      << Commons::instance()->deviceTypeToString(type) << " is here: " << dev->isReady();
    // Batteries get no record and take no part in updates.
    if (type == Commons::DEVTYPE_BATTERY)
        return;

    // Kept to tell whether a node was added or removed, which devicesChanged reports apart from
    // changes to records.
    const QList<quint8> nodesBefore = m_records.keys();
    if (!dev->isReady())
        handleModuleGone(dev);
    else if (type == Commons::DEVTYPE_NOT_SET)
        handleGenericModule(dev);
    else if (DeviceTypes::isBootloader(type))
        handleBootloader(dev);
    else if (DeviceTypes::isKnownModule(type))
        handleKnownModule(dev);
    emit firmwareNodesChanged();
    if (m_records.keys() != nodesBefore)
        emit devicesChanged();
    // A device change may be what the running sequence is waiting for.
    requestStep();
}

void FirmwareUpdater::handleModuleGone(AbstractDevice* dev)
{
    const quint8 node = quint8(dev->nodeID());
    // Outside an update, a module that has gone simply loses its record.
    if (!isUpdateRunning()) {
        m_records.remove(node);
        return;
    }
    const auto record = m_records.find(node);
    // During an update, a module in the power-off state that goes away has switched off as wanted;
    // the power-off step waits for every record to leave that state.
    if (record != m_records.end() && record->state == Commons::STATE_POWER_OFF)
        record->state = Commons::STATE_BOOT_BOOTLOADER;
}

void FirmwareUpdater::handleGenericModule(AbstractDevice* dev)
{
    const quint8 node = quint8(dev->nodeID());
    const auto record = m_records.find(node);
    // A generic device on a node that last showed its CPU bootloader, or was generic already, is
    // recorded as done, with no installed text.
    if (record != m_records.end()
        && (record->type == Commons::DEVTYPE_BOOTLOADER_HX3 || record->type == Commons::DEVTYPE_NOT_SET)) {
        *record = NodeRecord{node, Commons::STATE_UPDATE_DONE, Commons::DEVTYPE_NOT_SET, QString(), 0, true};
        return;
    }
    handleKnownModule(dev);
}

void FirmwareUpdater::handleBootloader(AbstractDevice* dev)
{
    const quint8 node = quint8(dev->nodeID());
    qInfo() << "bootloader with nodeID " << node << " is ready!";
    const auto record = m_records.find(node);
    if (record != m_records.end()) {
        // A CPU that comes up in its bootloader takes the CPU-bootloader type, which the sequence
        // treats apart from plain bootloaders.
        if (record->type == Commons::DEVTYPE_CPU)
            record->type = Commons::DEVTYPE_BOOTLOADER_HX3_CPU;
        // A bootloader seen after its flash (boot-firmware) or after a failure keeps that state;
        // otherwise it waits to be flashed if enabled.
        if (record->state != Commons::STATE_BOOT_FIRMWARE && record->state != Commons::STATE_ERROR)
            record->state = record->enabled ? Commons::STATE_WAIT_FLASH : Commons::STATE_IDLE;
        return;
    }
    // A bootloader not known before is not added in the middle of an update.
    if (isUpdateRunning())
        return;
    m_records.insert(node, NodeRecord{node, Commons::STATE_IDLE, dev->deviceType(), QString(), 0, true});
    // Found outside an update, any bootloader but a CPU's asks the user to recover it.
    if (dev->deviceType() != Commons::DEVTYPE_BOOTLOADER_HX3_CPU)
        emit showFirmwareRecovery();
}

void FirmwareUpdater::handleKnownModule(AbstractDevice* dev)
{
    const quint8 node = quint8(dev->nodeID());
    auto record = m_records.find(node);
    if (record == m_records.end())
        record = m_records.insert(node, NodeRecord{node, Commons::STATE_IDLE, dev->deviceType(), QString(), 0, true});
    // A record made while the node ran its bootloader now takes the application's type.
    if (DeviceTypes::isBootloader(record->type))
        record->type = dev->deviceType();
    // A flashed module seen running again is how the firmware-start phase counts it as done.
    if (record->state == Commons::STATE_BOOT_FIRMWARE)
        record->state = Commons::STATE_UPDATE_DONE;
    record->installed = dev->fwVersionText();
    checkHasUpdate();
}

void FirmwareUpdater::firmwareUpdateDone(quint8 nodeID, bool success)
{
    qInfo() << "firmware update done for nodeID " << nodeID << ". success: " << success;
    const auto record = m_records.find(nodeID);
    if (record == m_records.end())
        return;
    // A node failed by a timer stays failed: its report came too late to count.
    if (m_givenUp.contains(nodeID)) {
        qWarning() << "ignoring the late flash report of node" << nodeID << ": it was failed for overrunning";
        return;
    }
    // The flash timer belongs only to the node being flashed.
    if (nodeID == m_flashingNode)
        m_flashTimer.stop();
    // A failure marks the record. A CPU in its bootloader is done at once, while other modules
    // must still be seen starting their new firmware.
    if (!success)
        record->state = Commons::STATE_ERROR;
    else if (record->type == Commons::DEVTYPE_BOOTLOADER_HX3_CPU)
        record->state = Commons::STATE_UPDATE_DONE;
    else
        record->state = Commons::STATE_BOOT_FIRMWARE;
    emit firmwareNodesChanged();
    requestStep(); // the next module's flash starts at once
}

// ---------------------------------------------------------------------------
// Diagnostic mode

void FirmwareUpdater::setDiagModeState(DiagModeState state)
{
    if (m_diagModeState == state)
        return;
    m_diagModeState = state;
    emit diagModeStateChanged(state);
}

bool FirmwareUpdater::enterDiagnosticMode(bool bootRecovery)
{
    m_bootRecovery = bootRecovery;
    // Entering is needed only while some CPU runs its application; without the CAN wrapper nothing
    // is done.
    if (!m_canOpen || m_canOpen->systemCPUs().isEmpty()) {
        qInfo() << "No need to enter diagnostic mode";
        return false;
    }
    setDiagModeState(STATE_ENTER);
    // The diag timer polls the CPUs every 200 ms while the ignition is switched off and on again.
    m_diagTimer.start(200);
    emit requestIgnitionToggle(false);
    return m_diagTimer.isActive();
}

bool FirmwareUpdater::exitDiagnosticMode()
{
    if (!m_canOpen || m_canOpen->systemCPUsDiagnostic().isEmpty()) {
        qInfo() << "No need to exit diagnostic mode";
        return false;
    }
    // The modules are prepared first; the ignition goes off only 2 s later, when the diag timer
    // starts.
    m_canOpen->prepareModuleShutdown();
    setDiagModeState(STATE_EXIT);
    QTimer::singleShot(2000, this, [this] {
        m_diagTimer.start(200);
        emit requestIgnitionToggle(false);
    });
    return true;
}

void FirmwareUpdater::finishEnterDiagnosticMode()
{
    m_diagTimer.stop();
    if (m_canOpen)
        m_canOpen->setBackDoorRunning(false);
    setDiagModeState(STATE_IDLE);
}

void FirmwareUpdater::checkDiagModeState()
{
    if (!m_canOpen)
        return;
    const bool anyCpu = !m_canOpen->systemCPUs().isEmpty();
    const bool anyDiagnosticCpu = !m_canOpen->systemCPUsDiagnostic().isEmpty();
    switch (m_diagModeState) {
    case STATE_ENTER:
        if (!anyCpu && !anyDiagnosticCpu) {
            // The system is off: keep the CPUs in their bootloaders when it comes back.
            m_canOpen->setBackDoorRunning(true);
            emit requestIgnitionToggle(true);
        } else if (anyDiagnosticCpu && m_canOpen->isBackDoorRunning()) {
            // Diagnostic CPUs are up while the back door is set. Unless this is a boot recovery,
            // the back door is cleared, and the wait phase begins.
            if (!m_bootRecovery)
                m_canOpen->setBackDoorRunning(false);
            setDiagModeState(STATE_WAIT);
            // The first wait check comes 3 s later; after that, the wait polls every 500 ms.
            m_diagTimer.setInterval(3000);
        }
        break;
    case STATE_WAIT:
        m_diagTimer.setInterval(500);
        // Finished once isAttaching reports false.
        if (!m_canOpen->isAttaching())
            finishEnterDiagnosticMode();
        break;
    case STATE_EXIT:
        // Exit powers the system on again after everything has gone, and starts waiting once a CPU
        // runs its application again.
        if (!anyCpu && !anyDiagnosticCpu) {
            emit requestIgnitionToggle(true);
        } else if (anyCpu) {
            setDiagModeState(STATE_WAIT);
            m_diagTimer.setInterval(3000);
        }
        break;
    case STATE_IDLE:
        break;
    }
}

// ---------------------------------------------------------------------------
// Update sequence

void FirmwareUpdater::setFwUpdateState(Commons::FwUpdateState state)
{
    // Because a repeated state returns here, setting the same state again does not restart the
    // phase timer.
    if (m_fwUpdateState == state)
        return;
    m_fwUpdateState = state;
    // Waiting for bootloaders to come up, or for modules to boot their new
    // firmware, is limited; the user's power cycle before is not.
    if (state == Commons::STATE_BOOT_BOOTLOADER || state == Commons::STATE_BOOT_FIRMWARE)
        m_phaseTimer.start();
    else
        m_phaseTimer.stop();
    emit firmwareUpdateStateChanged(state);
}

void FirmwareUpdater::setSupervision(int fixedMs, int bytesPerSecond, int phaseMs)
{
    // Negative values are clamped, and the rate is at least 1 byte per second, which keeps the
    // division in flashTimeLimitMs defined.
    m_flashFixedMs = qMax(0, fixedMs);
    m_flashBytesPerSecond = qMax(1, bytesPerSecond);
    m_phaseTimer.setInterval(qMax(0, phaseMs));
}

// Erasing, starting and checking take the fixed part; the image goes over SDO,
// and the default rate is what a 125 kbit/s bus carries with segmented
// transfers (7 bytes in two frames of about 130 bits). Twice that time is
// allowed, so only a flash that has stopped runs into the limit.
int FirmwareUpdater::flashTimeLimitMs(qint64 imageBytes) const
{
    // With a 20 000 ms fixed part and 4000 bytes per second, a 200 000-byte image gives 50 000 ms
    // of transfer and a limit of 20 000 + 100 000 = 120 000 ms.
    const qint64 transferMs = qMax<qint64>(0, imageBytes) * 1000 / m_flashBytesPerSecond;
    // Capped at the largest int, because the timer takes an int interval.
    return int(qMin<qint64>(m_flashFixedMs + 2 * transferMs, std::numeric_limits<int>::max()));
}

void FirmwareUpdater::failRecord(NodeRecord& record, const QString& why)
{
    qCritical().noquote() << "ERROR: firmware update of node " + QString::number(record.nodeID) + " failed: " + why;
    record.state = Commons::STATE_ERROR;
    // Remembered so that a flash report arriving after the failure is ignored.
    m_givenUp.insert(record.nodeID);
    emit firmwareNodesChanged();
}

void FirmwareUpdater::flashTimedOut()
{
    const auto record = m_records.find(m_flashingNode);
    // If the report has come already, or the node has left the flashing state, there is nothing to
    // fail.
    if (record == m_records.end() || record->state != Commons::STATE_FLASH_FIRMWARE)
        return;
    failRecord(*record, QStringLiteral("no report of its flash within ")
                            + QString::number(m_flashTimer.interval() / 1000.0, 'f', 1) + QStringLiteral(" s"));
    requestStep(); // the next step goes on with the other modules
}

void FirmwareUpdater::phaseTimedOut()
{
    if (!isUpdateRunning())
        return;
    const QString limit = QString::number(m_phaseTimer.interval() / 1000.0, 'f', 1) + QStringLiteral(" s");
    for (NodeRecord& record : m_records) {
        // While bootloaders are awaited, any non-CPU record that is not yet waiting to flash or
        // left out fails. While the firmware starts, each enabled record that is not yet done
        // fails.
        if (m_fwUpdateState == Commons::STATE_BOOT_BOOTLOADER && record.type != Commons::DEVTYPE_BOOTLOADER_HX3_CPU
            && record.state != Commons::STATE_WAIT_FLASH && record.state != Commons::STATE_IDLE)
            failRecord(record, QStringLiteral("its bootloader did not come up within ") + limit);
        else if (m_fwUpdateState == Commons::STATE_BOOT_FIRMWARE && record.enabled
                 && record.state != Commons::STATE_UPDATE_DONE && record.state != Commons::STATE_ERROR)
            failRecord(record, QStringLiteral("its new firmware did not come up within ") + limit);
    }
    // Stepped at once, so the failed records, now in the error state, let the waiting step move
    // on.
    stepFirmwareUpdate();
}

void FirmwareUpdater::setModuleTimeout(quint8 nodeID, int ms)
{
    if (!m_canOpen)
        return;
    // A time-out of 0 keeps the device model from being retired while the device is silent.
    if (AbstractDevice* dev = m_canOpen->device(nodeID))
        dev->setTimeout(ms);
}

bool FirmwareUpdater::startFirmwareUpdate(QString selectedVersion)
{
    const QString path = m_releases.imagePath(selectedVersion);
    // A version with no image, or an image that can't be read, stops the update before anything is
    // powered off.
    if (path.isEmpty() || !QFileInfo(path).isReadable()) {
        emit Commons::instance()->onShowToast(QStringLiteral("Error: firmware not found: ") + selectedVersion,
                                              Commons::LONG);
        qCritical().noquote() << "ERROR: requested firmware " + selectedVersion + " does not exist!";
        return false;
    }
    if (!m_canOpen)
        return false;
    m_imagePath = path;
    // Marked in use, so a channel switch during the update keeps the image in the cache.
    m_releases.setImageInUse(path);
    // Failures of an earlier run no longer mute their nodes' reports.
    m_givenUp.clear();

    const bool anyModule = std::any_of(m_records.cbegin(), m_records.cend(), [](const NodeRecord& record) {
        return record.enabled && DeviceTypes::isKnownModule(record.type);
    });
    // With an enabled module running its application, the CPUs in diagnostic mode are remembered
    // and the leg supplies switched off, so the legs they feed power down.
    if (anyModule) {
        m_supplyCpus.clear();
        for (const AbstractDevice* cpu : m_canOpen->systemCPUsDiagnostic())
            m_supplyCpus.append(quint8(cpu->nodeID()));
        m_canOpen->setCpusSupplyEnabled(false, legSupplyMask);
    }

    bool applicationRunning = false;
    // Bootloaders wait to be flashed if enabled; every other record must power off first, disabled
    // ones included.
    for (NodeRecord& record : m_records) {
        if (isPlainBootloader(record.type)) {
            record.state = record.enabled ? Commons::STATE_WAIT_FLASH : Commons::STATE_IDLE;
        } else if (record.type == Commons::DEVTYPE_BOOTLOADER_HX3_CPU) {
            record.state = record.enabled ? Commons::STATE_WAIT_FLASH : Commons::STATE_IDLE;
            // An enabled CPU bootloader is never retired while flashing; a left-out one gets the
            // 2500 ms time-out.
            setModuleTimeout(record.nodeID, record.enabled ? 0 : 2500);
        } else {
            record.state = Commons::STATE_POWER_OFF;
            applicationRunning = true;
        }
    }
    emit firmwareNodesChanged();
    // With no application running, the power-off step is skipped.
    setFwUpdateState(applicationRunning ? Commons::STATE_POWER_OFF : Commons::STATE_BOOT_BOOTLOADER);
    m_stepTimer.start(stepIntervalMs);
    return true;
}

bool FirmwareUpdater::allRecords(const std::function<bool(const NodeRecord&)>& test, bool skipDiagnosticCpus) const
{
    return std::all_of(m_records.cbegin(), m_records.cend(), [&](const NodeRecord& record) {
        // CPU-bootloader records pass when skipped, and an empty record table passes every test.
        return (skipDiagnosticCpus && record.type == Commons::DEVTYPE_BOOTLOADER_HX3_CPU) || test(record);
    });
}

void FirmwareUpdater::stepFirmwareUpdate()
{
    qDebug().noquote() << "firmware updater is in state " + stateName(m_fwUpdateState);
    switch (m_fwUpdateState) {
    case Commons::STATE_POWER_OFF:
        // Every module that ran its application has gone. Those found in their
        // bootloaders already (waiting to be flashed, or left out) have nothing
        // to wait for: waiting for them would never end.
        if (allRecords([](const NodeRecord& r) { return r.state != Commons::STATE_POWER_OFF; }, true)) {
            // The modules powered up next stay in their bootloaders.
            m_canOpen->setBackDoorRunning(true);
            // Legs switched off through the CPUs come back only through them; without
            // this the sequence would wait for bootloaders that never power up.
            if (!m_supplyCpus.isEmpty())
                m_canOpen->setCpusSupplyEnabled(true, legSupplyMask);
            // The first bootloader check comes 500 ms later; that step then restores the usual
            // interval.
            setFwUpdateState(Commons::STATE_BOOT_BOOTLOADER);
            m_stepTimer.start(500);
        }
        break;
    case Commons::STATE_BOOT_BOOTLOADER:
        m_stepTimer.setInterval(stepIntervalMs);
        // Records reach these states through handleBootloader or a phase time-out; CPU bootloaders
        // are skipped.
        if (allRecords([](const NodeRecord& r) {
                return r.state == Commons::STATE_WAIT_FLASH || r.state == Commons::STATE_IDLE
                       || r.state == Commons::STATE_ERROR;
            }, true)) {
            // The back door is closed before flashing, so modules powered up after their flash
            // start their new firmware.
            m_canOpen->setBackDoorRunning(false);
            setFwUpdateState(Commons::STATE_FLASH_FIRMWARE);
            for (const NodeRecord& record : qAsConst(m_records))
                setModuleTimeout(record.nodeID, 0); // never retire a module while flashing
            requestStep(); // the first flash starts at once
        }
        break;
    case Commons::STATE_FLASH_FIRMWARE:
        startNextFlash();
        break;
    case Commons::STATE_BOOT_FIRMWARE:
        // CPU bootloaders count here too; firmwareUpdateDone marks an enabled one done once it is
        // flashed.
        if (allRecords([](const NodeRecord& r) {
                return !r.enabled || r.state == Commons::STATE_UPDATE_DONE || r.state == Commons::STATE_ERROR;
            }, false))
            finishUpdate();
        break;
    case Commons::STATE_ERROR:
        qWarning() << "Firmware download ERROR!";
        break;
    default:
        break;
    }
}

void FirmwareUpdater::startNextFlash()
{
    const bool flashing = std::any_of(m_records.cbegin(), m_records.cend(), [](const NodeRecord& record) {
        return record.state == Commons::STATE_FLASH_FIRMWARE;
    });
    // Only one node is flashed at a time; the next starts after that node's report or its
    // time-out.
    if (flashing)
        return;
    // Records are visited in ascending node ID, so the lowest waiting node is flashed first.
    for (NodeRecord& record : m_records) {
        if (record.enabled && record.state == Commons::STATE_WAIT_FLASH) {
            record.state = Commons::STATE_FLASH_FIRMWARE;
            setFwUpdateState(Commons::STATE_FLASH_FIRMWARE);
            emit firmwareNodesChanged();
            qInfo().noquote() << "about to upgrade node " << record.nodeID << " with file " + m_imagePath;
            const QFileInfo image(m_imagePath);
            if (!image.isReadable()) {
                failRecord(record, QStringLiteral("can not read the image ") + m_imagePath);
                // A record that fails here lets the loop go on to the next waiting node.
                continue;
            }
            m_flashingNode = record.nodeID;
            m_flashTimer.start(flashTimeLimitMs(image.size()));
            m_canOpen->upgradeFirmware(record.nodeID, QUrl::fromLocalFile(m_imagePath));
            return;
        }
    }
    // No enabled record is left waiting, so the modules are started on their new firmware.
    setFwUpdateState(Commons::STATE_BOOT_FIRMWARE);
    bootNewFirmware();
}

void FirmwareUpdater::bootNewFirmware()
{
    const QList<AbstractDevice*> diagnosticCpus = m_canOpen->systemCPUsDiagnostic();
    // Without CPUs in diagnostic mode, each node is reset so that it starts its firmware.
    if (diagnosticCpus.isEmpty()) {
        for (const NodeRecord& record : qAsConst(m_records))
            m_canOpen->resetNode(record.nodeID);
        return;
    }
    for (AbstractDevice* cpu : diagnosticCpus)
        cpu->setTimeout(2500);
    // The flashed modules' bootloader models were kept with no time-out; unless it
    // comes back they are never retired when their supply goes off, and the new
    // firmware coming up on the same node is never seen.
    for (const NodeRecord& record : qAsConst(m_records)) {
        if (record.type != Commons::DEVTYPE_BOOTLOADER_HX3_CPU)
            setModuleTimeout(record.nodeID, moduleTimeoutMs);
    }
    // Switching the leg supplies off for 5 s power-cycles the modules, which then start their new
    // firmware.
    m_canOpen->setCpusSupplyEnabled(false, legSupplyMask);
    QTimer::singleShot(5000, this, [this] {
        if (m_canOpen)
            m_canOpen->setCpusSupplyEnabled(true, legSupplyMask);
    });
}

// Steps once more as soon as the event loop is free: a record changed, so the
// sequence need not wait for its next tick.
void FirmwareUpdater::requestStep()
{
    // At most one step is queued at a time, and none outside an update.
    if (m_stepQueued || !isUpdateRunning())
        return;
    m_stepQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_stepQueued = false;
        // The update may have ended before the queued call runs.
        if (isUpdateRunning())
            stepFirmwareUpdate();
    }, Qt::QueuedConnection);
}

void FirmwareUpdater::finishUpdate()
{
    for (NodeRecord& record : m_records) {
        // CPU-bootloader records are set waiting again and get a 5000 ms time-out in place of the
        // 0 used while flashing.
        if (record.type == Commons::DEVTYPE_BOOTLOADER_HX3_CPU) {
            record.state = Commons::STATE_WAIT_FLASH;
            setModuleTimeout(record.nodeID, 5000);
        }
    }
    emit firmwareNodesChanged();
    m_flashTimer.stop();
    // The image may now go with the next channel switch.
    m_releases.setImageInUse(QString());
    if (m_canOpen && m_canOpen->isBackDoorRunning())
        m_canOpen->setBackDoorRunning(false);
    setFwUpdateState(Commons::STATE_UPDATE_DONE);
    // With the step timer stopped, the sequence takes no more steps until the next start.
    m_stepTimer.stop();
    // UPDATE_DONE lets the check run, so records still behind the latest release are offered
    // again.
    checkHasUpdate();
}
