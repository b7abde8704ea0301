/*
 * Joins the simulated bus to a CAN device from Qt SerialBus. open checks the plugin, creates the
 * device and connects it. When connecting is asynchronous, it waits in a local event loop until
 * the device is connected, falls back to unconnected, or timeoutMs passes. Received data and
 * remote frames go onto the bus through fromOutside, and frames the bus hands the link are written
 * to the device; framesIn and framesOut count both directions.
 */
#include "canbuslink.h"

#include "peakcaninterface.h"

#include <QCanBus>
#include <QVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace vehiclesim {

CanBusLink::CanBusLink(BusSegment& bus, Faults& faults, QObject* parent) : ExternalPort(bus, faults, parent) {}

CanBusLink::~CanBusLink()
{
    // Disconnects the device before the unique_ptr destroys it.
    if (m_device)
        m_device->disconnectDevice();
}

bool CanBusLink::open(const QString& plugin, const QString& device, int timeoutMs, QString& error)
{
    if (!QCanBus::instance()->plugins().contains(plugin)) {
        error = QStringLiteral("no CAN plugin \"%1\" (available: %2)")
                    .arg(plugin, QCanBus::instance()->plugins().join(QStringLiteral(", ")));
        return false;
    }
    QString createError;
    m_device.reset(QCanBus::instance()->createDevice(plugin, device, &createError));
    if (!m_device) {
        error = QStringLiteral("cannot create CAN device %1 of plugin %2: %3").arg(device, plugin, createError);
        return false;
    }
    // Every plugin except socketcan gets the 1 Mbit/s bit rate of the simulated bus.
    if (plugin != QLatin1String("socketcan"))
        m_device->setConfigurationParameter(QCanBusDevice::BitRateKey, QVariant(1000000));
    // Connected before connectDevice, so frames that arrive right after joining are read.
    connect(m_device.get(), &QCanBusDevice::framesReceived, this, &CanBusLink::readFrames);
    if (!m_device->connectDevice()) {
        error = QStringLiteral("cannot join CAN bus %1 (%2): %3").arg(device, plugin, m_device->errorString());
        m_device.reset();
        return false;
    }
    // Some plugins return from connectDevice while still connecting. The lambda quits the loop on
    // success or on a drop to unconnected, and the single-shot timer ends the wait at timeoutMs.
    if (m_device->state() != QCanBusDevice::ConnectedState) {
        QEventLoop loop;
        connect(m_device.get(), &QCanBusDevice::stateChanged, &loop, [&](QCanBusDevice::CanBusDeviceState s) {
            if (s == QCanBusDevice::ConnectedState || s == QCanBusDevice::UnconnectedState)
                loop.quit();
        });
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Checked again after the wait, which covers both a timeout and a failed connect; the device
    // is released in either case.
    if (m_device->state() != QCanBusDevice::ConnectedState) {
        error = QStringLiteral("cannot join CAN bus %1 (%2): %3")
                    .arg(device, plugin, m_device->errorString().isEmpty() ? QStringLiteral("no connection")
                                                                          : m_device->errorString());
        m_device.reset();
        return false;
    }
    PeakCanInterface::sendWithoutDelay(m_device.get());
    return true;
}

void CanBusLink::readFrames()
{
    // Drains every queued frame in one call.
    while (m_device && m_device->framesAvailable()) {
        const QCanBusFrame frame = m_device->readFrame();
        if (frame.frameType() != QCanBusFrame::DataFrame && frame.frameType() != QCanBusFrame::RemoteRequestFrame)
            continue; // error frames are not for the modules
        if (!PeakCanInterface::fitsMessage(frame)) {
            // Cut to a COB-ID it would reach the modules as another frame.
            emit passedBy(frame);
            continue;
        }
        ++m_in;
        fromOutside(PeakCanInterface::messageFromFrame(frame));
    }
}

void CanBusLink::toOutside(const kaco::Message& message)
{
    if (!m_device)
        return;
    ++m_out;
    m_device->writeFrame(PeakCanInterface::frameFromMessage(message));
}

} // namespace vehiclesim
