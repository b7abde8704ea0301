// Flashing a new application image through a module's bootloader, paced by the
// bootloader's status emergencies.
#include "canopendevice.h"

#include "devicetypes.h"

#include "core/device.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

// Compared against the first four bytes of an emergency from this node, read most significant byte
// first.
constexpr quint32 flashErased = 0x00FF0100;
constexpr quint32 flashErasePageEnd = 0x00FF0118;
constexpr quint32 flashError = 0x00FF0119;
constexpr quint32 flashEraseCompleted = 0x00FF011F;
constexpr quint32 flashWaitEnd = 0x00FF0188;
constexpr quint32 bootloaderWaiting = 0x20FF0101;

// The entry that is written with 3 to make the bootloader erase the application area.
const QString programControl = QStringLiteral("program_control/program_control_1");
// Read after the download; a non-zero value counts as a successful flashing.
const QString applicationInformation = QStringLiteral("application_identification/application_information_1");

} // namespace

// The whole image, read before the bootloader erases anything: a file that cannot
// be flashed must leave the module's application in place. Empty when the file
// is no image; problem says why.
QByteArray CanOpenDevice::readFirmwareImage(const QString& path, QString& problem)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        problem = QStringLiteral("no readable file");
        return QByteArray();
    }
    if (info.size() == 0) {
        problem = QStringLiteral("the file is empty");
        return QByteArray();
    }
    if (info.size() > maxFirmwareImageBytes) {
        problem = QStringLiteral("%1 bytes, more than any module's application area holds").arg(info.size());
        return QByteArray();
    }
    // A failed open leaves the image empty, so the size check below catches it just like a short
    // read.
    QFile file(path);
    QByteArray image;
    if (file.open(QIODevice::ReadOnly))
        image = file.readAll();
    if (image.size() != info.size()) {
        problem = QStringLiteral("read %1 of %2 bytes: %3").arg(image.size()).arg(info.size()).arg(file.errorString());
        return QByteArray();
    }
    return image;
}

// The image is read and checked before the erase command is sent, so a bad file never erases
// anything. From the moment the erase is accepted, a non-empty m_firmwareImage marks a flashing
// that is waiting for erase completion. flashFirmware, a flash error report or the watchdog
// empties it again.
void CanOpenDevice::upgradeFirmware(QString file)
{
    QString problem;
    const QByteArray image = readFirmwareImage(file, problem);
    if (image.isEmpty()) {
        qWarning().noquote() << "ERROR: can not read firmware file " + file + ": " + problem;
        emit firmwareUpdateDone(m_nodeID, false);
        return;
    }
    if (!m_device) {
        emit firmwareUpdateDone(m_nodeID, false);
        return;
    }
    try {
        writeNamed(programControl, 3u, kaco::WriteAccessMethod::use_default);
    } catch (const std::exception& e) {
        // Nothing was erased: the module keeps what it has.
        qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] the bootloader did not take the erase command: "
                                    + e.what();
        emit firmwareUpdateDone(m_nodeID, false);
        return;
    }
    // The image is kept only once the erase command was taken, so an erase-completed report
    // without this step never leads to a write.
    m_firmwareImage = image;
    m_flashStart = QDateTime::currentDateTime();
    watchFlashing();
}

// The timer is created on the first call and parented to the handler, so it is deleted along with
// it. Each report restarts the full 30 s.
void CanOpenDevice::watchFlashing()
{
    // The bootloader's reports pace the flashing; one that stops reporting (or
    // whose reports are lost) must not leave the caller waiting for ever.
    if (!m_flashWatchdog) {
        m_flashWatchdog = new QTimer(this);
        m_flashWatchdog->setSingleShot(true);
        connect(m_flashWatchdog, &QTimer::timeout, this, [this] {
            // flashFirmware empties the image before it downloads, so a timeout during a long
            // write, or after the end, emits nothing more.
            if (m_firmwareImage.isEmpty())
                return; // the image is being written, or the flashing is over
            qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] the bootloader reported no progress for "
                                        + QString::number(flashSilenceMs / 1000) + " s; flashing abandoned";
            m_firmwareImage.clear();
            emit firmwareUpdateDone(m_nodeID, false);
        });
    }
    m_flashWatchdog->start(flashSilenceMs);
}

void CanOpenDevice::emergencyReceived(kaco::Message message)
{
    if (message.get_node_id() != m_nodeID || message.len < 4)
        return;
    // For example, the bytes 00 FF 01 19 give 0x00FF0119, which is the flash error code.
    const quint32 code = (quint32(message.data[0]) << 24) | (quint32(message.data[1]) << 16)
                         | (quint32(message.data[2]) << 8) | message.data[3];
    const QString node = "[" + QString::number(m_nodeID);
    switch (code) {
    case flashErased:
        qDebug().noquote() << node + "] flash erased";
        watchFlashing();
        break;
    case flashErasePageEnd:
        qDebug().noquote() << node + "] flash erase page end";
        watchFlashing();
        break;
    // Failure is emitted whenever this report arrives, even when no image is waiting. Clearing the
    // image stops the watchdog from emitting a second failure.
    case flashError:
        qWarning().noquote() << node + "] flash error";
        m_firmwareImage.clear();
        emit firmwareUpdateDone(m_nodeID, false);
        break;
    case flashEraseCompleted:
        qDebug().noquote() << node + "] flash erase completed";
        // Only a flashing we started goes on to write.
        if (!m_firmwareImage.isEmpty())
            QTimer::singleShot(1000, this, &CanOpenDevice::flashFirmware);
        break;
    case flashWaitEnd:
        qDebug().noquote() << node + "] flash wait end";
        watchFlashing();
        break;
    case bootloaderWaiting:
        // A retired handler does not take the node up again: its successor does.
        if (message.len > 4 && message.data[4] == 0x40 && m_deviceType == 0 && !m_retired) {
            resetNode();
            m_accessLevel = 3;
            startEnumeration();
        }
        break;
    default: break;
    }
    // Runs after any emergency from this node whose type is a known module, including the flashing
    // reports.
    if (DeviceTypes::isKnownModule(m_deviceType))
        readErrorFields();
}

// The image is taken and the member emptied before anything else. This silences the watchdog and
// keeps a repeated erase-completed report from writing a second time. A retired handler still
// emits failure, so the caller is not left waiting.
void CanOpenDevice::flashFirmware()
{
    const QByteArray image = m_firmwareImage;
    m_firmwareImage.clear();
    if (image.isEmpty() || !m_device)
        return;
    if (m_retired) {
        qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] node gone before its image was written";
        emit firmwareUpdateDone(m_nodeID, false);
        return;
    }
    bool success = false;
    qDebug().noquote() << "firmware file size: " + QString::number(image.size());
    qDebug().noquote() << "[" + QString::number(m_nodeID) + "] ---------------writing to flash-------------";
    // When the slowFlashing setting is true, the last argument of download_via_sdo is false.
    const bool slow = Commons::instance()->getSetting(QStringLiteral("interfaces/slowFlashing")).toBool();
    try {
        const std::vector<uint8_t> bytes(image.cbegin(), image.cend());
        m_device->download_via_sdo(0x1F50, 1, uint32_t(bytes.size()), bytes, !slow);
    } catch (const std::exception& e) {
        // A failed download is only logged: success is decided below by what the module reports.
        qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] firmware download failed: " + e.what();
    }
    try {
        const kaco::Value value = m_device->get_entry(applicationInformation.toStdString(), kaco::ReadAccessMethod::sdo);
        // The value's text is parsed as a base-10 number; unparsable text gives 0 and counts as
        // failure.
        success = QString::fromStdString(value.to_string()).toULongLong() != 0;
    } catch (const std::exception& e) {
        qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] application identification: " + e.what();
    }
    qDebug().noquote() << "flash crc success: " << success;
    // Measured from when upgradeFirmware sent the erase command, so the time includes the erase.
    qDebug().noquote() << "flashFirmware done after " + QString::number(m_flashStart.secsTo(QDateTime::currentDateTime()))
                              + " seconds";
    emit firmwareUpdateDone(m_nodeID, success);
}
