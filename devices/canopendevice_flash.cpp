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

constexpr quint32 flashErased = 0x00FF0100;
constexpr quint32 flashErasePageEnd = 0x00FF0118;
constexpr quint32 flashError = 0x00FF0119;
constexpr quint32 flashEraseCompleted = 0x00FF011F;
constexpr quint32 flashWaitEnd = 0x00FF0188;
constexpr quint32 bootloaderWaiting = 0x20FF0101;

const QString programControl = QStringLiteral("program_control/program_control_1");
const QString applicationInformation = QStringLiteral("application_identification/application_information_1");

} // namespace

void CanOpenDevice::upgradeFirmware(QString file)
{
    QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        qWarning().noquote() << "ERROR: can not read firmware file " + file;
        emit firmwareUpdateDone(m_nodeID, false);
        return;
    }
    m_firmwareFile = file;
    setProperty(programControl, 3u, kaco::WriteAccessMethod::use_default);
    m_flashStart = QDateTime::currentDateTime();
}

void CanOpenDevice::emergencyReceived(kaco::Message message)
{
    if (message.get_node_id() != m_nodeID || message.len < 4)
        return;
    const quint32 code = (quint32(message.data[0]) << 24) | (quint32(message.data[1]) << 16)
                         | (quint32(message.data[2]) << 8) | message.data[3];
    const QString node = "[" + QString::number(m_nodeID);
    switch (code) {
    case flashErased: qDebug().noquote() << node + "] flash erased"; break;
    case flashErasePageEnd: qDebug().noquote() << node + "] flash erase page end"; break;
    case flashError:
        qWarning().noquote() << node + "] flash error";
        m_firmwareFile.clear();
        emit firmwareUpdateDone(m_nodeID, false);
        break;
    case flashEraseCompleted:
        qDebug().noquote() << node + "] flash erase completed";
        // Only a flashing we started goes on to write.
        if (!m_firmwareFile.isEmpty())
            QTimer::singleShot(1000, this, &CanOpenDevice::flashFirmware);
        break;
    case flashWaitEnd: qDebug().noquote() << node + "] flash wait end"; break;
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
    if (DeviceTypes::isKnownModule(m_deviceType))
        readErrorFields();
}

void CanOpenDevice::flashFirmware()
{
    const QString path = m_firmwareFile;
    m_firmwareFile.clear();
    if (path.isEmpty() || !m_device)
        return;
    if (m_retired) {
        qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] node gone before its image was written";
        emit firmwareUpdateDone(m_nodeID, false);
        return;
    }
    bool success = false;
    QFile file(path);
    QByteArray image;
    if (file.open(QIODevice::ReadOnly))
        image = file.readAll();
    qDebug().noquote() << "firmware file size: " + QString::number(image.size());
    if (!image.isEmpty()) {
        qDebug().noquote() << "[" + QString::number(m_nodeID) + "] ---------------writing to flash-------------";
        const bool slow = Commons::instance()->getSetting(QStringLiteral("interfaces/slowFlashing")).toBool();
        try {
            const std::vector<uint8_t> bytes(image.cbegin(), image.cend());
            m_device->download_via_sdo(0x1F50, 1, uint32_t(bytes.size()), bytes, !slow);
        } catch (const std::exception& e) {
            qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] firmware download failed: " + e.what();
        }
        try {
            const kaco::Value value = m_device->get_entry(applicationInformation.toStdString(), kaco::ReadAccessMethod::sdo);
            success = QString::fromStdString(value.to_string()).toULongLong() != 0;
        } catch (const std::exception& e) {
            qWarning().noquote() << "ERROR: [" + QString::number(m_nodeID) + "] application identification: " + e.what();
        }
        qDebug().noquote() << "flash crc success: " << success;
    }
    qDebug().noquote() << "flashFirmware done after " + QString::number(m_flashStart.secsTo(QDateTime::currentDateTime()))
                              + " seconds";
    emit firmwareUpdateDone(m_nodeID, success);
}
