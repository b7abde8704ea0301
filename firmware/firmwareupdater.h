#pragma once

#include "commons.h"
#include "firmwarereleases.h"

#include <QJsonArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

class AbstractDevice;
class CanOpenWrapper;

// Offers the firmware releases, tells whether modules run older firmware, takes
// the system into and out of diagnostic mode, and updates several modules in one
// sequence: power off, bootloaders, flash one by one, boot the new firmware.
class FirmwareUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY hasUpdateChanged)
    Q_PROPERTY(int fwUpdateState READ fwUpdateState NOTIFY firmwareUpdateStateChanged)
    Q_PROPERTY(QJsonArray updateNodes READ updateNodes NOTIFY firmwareNodesChanged)
    Q_PROPERTY(QStringList latestVersions READ latestVersions NOTIFY hasUpdateChanged)
    Q_PROPERTY(QString latestVersion READ latestVersion NOTIFY hasUpdateChanged)
    Q_PROPERTY(bool manualPowerCycle READ manualPowerCycle NOTIFY firmwareUpdateStateChanged)
    Q_PROPERTY(int diagModeState READ diagModeState NOTIFY diagModeStateChanged)

public:
    enum DiagModeState : int { STATE_IDLE = 0, STATE_ENTER = 1, STATE_EXIT = 2, STATE_WAIT = 3 };
    Q_ENUM(DiagModeState)

    static constexpr int stepIntervalMs = 333;

    // QML creates instances without a network manager only to read the enum.
    explicit FirmwareUpdater(CanOpenWrapper* canOpen = nullptr, QObject* parent = nullptr);

    bool hasUpdate() const { return m_hasUpdate; }
    int fwUpdateState() const { return m_fwUpdateState; }
    QJsonArray updateNodes() const;
    QStringList latestVersions() const { return m_releases.latestVersions(); }
    QString latestVersion() const { return m_releases.latestVersion(); }
    bool manualPowerCycle() const { return m_supplyCpus.isEmpty(); }
    int diagModeState() const { return m_diagModeState; }
    FirmwareReleases& releases() { return m_releases; }

    // Supervision of an update: a module's flash may take fixedMs plus twice
    // its image's time on the bus at bytesPerSecond; bootloaders coming up and
    // modules booting their new firmware may take phaseMs. A module that
    // overruns is failed and the update goes on with the others.
    void setSupervision(int fixedMs, int bytesPerSecond, int phaseMs);
    int flashTimeLimitMs(qint64 imageBytes) const;

signals:
    void showUpdateDialog();
    void diagModeStateChanged(int state);
    void downloadError();
    void releaseChannelUpdated(QString releaseChannel);
    void hasUpdateChanged();
    void firmwareNodesChanged();
    void devicesChanged();
    void firmwareUpdateStateChanged(int fwUpdateState);
    void showFirmwareRecovery();
    void requestIgnitionToggle(bool requestState);

public slots:
    bool startFirmwareUpdate(QString selectedVersion);
    bool refreshReleases(QString releaseChannel);
    void setIsOnline(bool online);
    void setUpdateEnabled(int nodeID, bool enabled);
    void setDownloadProgress(quint8 nodeID, double progress);
    void checkForLocalUpdateFiles();
    bool exitDiagnosticMode();
    void finishEnterDiagnosticMode();
    bool enterDiagnosticMode(bool bootRecovery = false);
    void stepFirmwareUpdate();
    void firmwareDownloadError(QNetworkReply::NetworkError error);
    void handleDeviceReadyChanged(AbstractDevice* dev);
    void checkHasUpdate();
    void parseIndexFile(QString releaseChannel = QString());
    void releaseDownloaded(QString filePath);
    void indexFileDownloaded(QString fileName, QVariant batchID);
    void checkDiagModeState();
    void firmwareUpdateDone(quint8 nodeID, bool success);

private:
    struct NodeRecord {
        quint8 nodeID = 0;
        Commons::FwUpdateState state = Commons::STATE_IDLE;
        Commons::DeviceType type = Commons::DEVTYPE_UNDEFINED;
        QString installed;
        double progress = 0;
        bool enabled = true;
    };

    void setFwUpdateState(Commons::FwUpdateState state);
    void setDiagModeState(DiagModeState state);
    void setHasUpdate(bool hasUpdate);
    bool isUpdateRunning() const { return m_stepTimer.isActive(); }
    bool allRecords(const std::function<bool(const NodeRecord&)>& test, bool skipDiagnosticCpus) const;
    void setModuleTimeout(quint8 nodeID, int ms);
    void startNextFlash();
    void bootNewFirmware();
    void requestStep();
    void finishUpdate();
    void flashTimedOut();
    void phaseTimedOut();
    void failRecord(NodeRecord& record, const QString& why);
    void handleModuleGone(AbstractDevice* dev);
    void handleGenericModule(AbstractDevice* dev);
    void handleBootloader(AbstractDevice* dev);
    void handleKnownModule(AbstractDevice* dev);
    static bool isPlainBootloader(Commons::DeviceType type);

    QPointer<CanOpenWrapper> m_canOpen;
    FirmwareReleases m_releases;
    QMap<quint8, NodeRecord> m_records;
    Commons::FwUpdateState m_fwUpdateState = Commons::STATE_IDLE;
    DiagModeState m_diagModeState = STATE_IDLE;
    bool m_hasUpdate = false;
    QList<quint8> m_supplyCpus;
    bool m_bootRecovery = false;
    QString m_imagePath;
    QTimer m_diagTimer;
    QTimer m_stepTimer;
    QTimer m_flashTimer;
    QTimer m_phaseTimer;
    quint8 m_flashingNode = 0;
    QSet<quint8> m_givenUp;
    int m_flashFixedMs = 60000;
    int m_flashBytesPerSecond = 3000;
    bool m_stepQueued = false;
};
