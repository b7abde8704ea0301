/*
 * Gathers shared helpers behind one lazily created instance: a QSettings store that can encrypt
 * values, runtime language switching, build identity, and turning numeric device, state, event and
 * log-argument codes into display text. Each settings call opens a fresh INI QSettings from
 * m_settingsOrganisation and m_settingsApplication, so setSettingsApplicationName belongs before
 * any of them. setLanguage retranslates through the object given to setEngine. getLogEntry looks
 * an event up in the catalogue and formats its 16-bit argument through argumentToString, which
 * hands off to the smaller *ToString helpers.
 */
#include "commons.h"

#include "mediatorcommon.h"
#include "settingscipher.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSettings>
#include <QUuid>
#include <QtDebug>

namespace {
// getSoftwareVersion formats this through getFwVersionString, which needs eight hex digits, so the
// value must be at least 0x10000000.
constexpr int softwareVersion = 0x24090904;
constexpr const char* revision = "a4d2c672";

quint8 highByte(quint16 value) { return quint8(value >> 8); }
quint8 lowByte(quint16 value) { return quint8(value & 0xFF); }

// The argument is read as signed 16 bits before it is divided. For example, 0xFF9C is -100, and
// with a divisor of 10 it gives "-10". 'g' with precision 6 keeps at most six significant digits.
QString deciUnits(quint16 argument, double divisor)
{
    return QString::number(qint16(argument) / divisor, 'g', 6);
}
} // namespace

Commons::Commons(QObject* parent)
    : QObject(parent)
    , m_eventCatalogue(eventCatalogue())
{
    // Registering the enum type lets LogEventArgType values be carried in QVariant and in queued
    // signal connections.
    qRegisterMetaType<LogEvent::LogEventArgType>("LogEvent::LogEventArgType");
}

Commons::~Commons() = default;

Commons* Commons::instance()
{
    // The function-local static is built once, on the first call, with the thread-safe
    // initialisation that C++ guarantees. It has no parent and is never deleted.
    static Commons* const commons = new Commons;
    return commons;
}

QString Commons::branding() const
{
#ifdef VANTOR_HELMIX_BRANDING
    // The build macro fixes the brand at compile time; there is no runtime switch.
    return QStringLiteral("Helmix");
#else
    return QStringLiteral("Brivan");
#endif
}

QString Commons::appName() const
{
#ifdef VANTOR_HELMIX_BRANDING
    return QStringLiteral("Service Studio");
#else
    return QStringLiteral("Portavel");
#endif
}

bool Commons::isHelmix() const
{
#ifdef VANTOR_HELMIX_BRANDING
    return true;
#else
    return false;
#endif
}

// ---------------------------------------------------------------------------
// Settings

void Commons::setSettingsApplicationName(const QString& name)
{
    // This takes effect on the next settings call, because every call builds its own QSettings
    // from this name.
    m_settingsApplication = name;
}

QVariant Commons::getSetting(const QString& name, bool encrypted, qulonglong key) const
{
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_settingsOrganisation,
                             m_settingsApplication);
    // Plain values fall back to m_settingDefaults when the key is absent. Encrypted values have no
    // default: a missing key gives an empty QByteArray.
    if (!encrypted)
        return settings.value(name, m_settingDefaults.value(name));
    const QVariant stored = settings.value(name);
    if (!stored.isValid())
        return QByteArray();
    // A key of 0 selects settingsKey, and setSetting does the same, so values read back with the
    // key they were written with.
    SettingsCipher cipher(key == 0 ? settingsKey : key);
    return cipher.decryptToByteArray(stored.toByteArray());
}

QString Commons::getSettingText(const QString& name, bool encrypted) const
{
    const QVariant value = getSetting(name, encrypted);
    // Encrypted settings hold bytes, so the text is rebuilt from them as UTF-8.
    return encrypted ? QString::fromUtf8(value.toByteArray()) : value.toString();
}

void Commons::setSetting(const QString& name, const QVariant& value, bool encrypted, qulonglong key)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_settingsOrganisation,
                       m_settingsApplication);
    if (encrypted) {
        SettingsCipher cipher(key == 0 ? settingsKey : key);
        // value.toByteArray() turns a QString into UTF-8, which matches the UTF-8 decoding in
        // getSettingText.
        settings.setValue(name, cipher.encryptToByteArray(value.toByteArray()));
    } else {
        settings.setValue(name, value);
    }
    // sync writes the file at once, so the next call's fresh QSettings, or another process, sees
    // the value.
    settings.sync();
}

void Commons::setDefaultSetting(const QString& name, const QVariant& value, bool encrypted, qulonglong key)
{
    {
        const QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_settingsOrganisation,
                                 m_settingsApplication);
        // An existing key is left as it is, even if its value is empty. The inner scope closes
        // this read-only QSettings before setSetting opens its own.
        if (settings.allKeys().contains(name, Qt::CaseSensitive))
            return;
    }
    setSetting(name, value, encrypted, key);
}

// ---------------------------------------------------------------------------
// Language

void Commons::setEngine(QObject* engine)
{
    // The object needs a "retranslate" method that invokeMethod can call, such as a slot or an
    // invokable method; with a null engine the call is skipped.
    m_engine = engine;
}

void Commons::setLanguage(const QString& locale)
{
    // Both translators are removed first, so choosing "en" leaves the untranslated source texts.
    QCoreApplication::removeTranslator(&m_appTranslator);
    QCoreApplication::removeTranslator(&m_qtTranslator);
    if (locale != QLatin1String("en")) {
        if (!m_appTranslator.load(QStringLiteral("://translations/vantor_") + locale + QStringLiteral(".qm")))
            qInfo() << "no program translation for language" << locale;
        if (!m_qtTranslator.load(QStringLiteral("://translations/qtbase_") + locale + QStringLiteral(".qm")))
            qInfo() << "no library translation for language" << locale;
        // The translators are installed even if a file failed to load; the failure is only logged.
        QCoreApplication::installTranslator(&m_appTranslator);
        QCoreApplication::installTranslator(&m_qtTranslator);
    }
    // Start-up applies the stored language: nothing to write then.
    if (getSetting(QStringLiteral("language")).toString() != locale)
        setSetting(QStringLiteral("language"), locale);
    if (m_engine)
        QMetaObject::invokeMethod(m_engine, "retranslate", Qt::DirectConnection);
    emit languageChanged();
}

// ---------------------------------------------------------------------------
// Identity

QString Commons::getSoftwareVersion() const
{
    return getFwVersionString(softwareVersion);
}

QString Commons::getRevisionString() const
{
    return QString::fromLatin1(revision);
}

QString Commons::generateGUID() const
{
    // The result has braces around the UUID, for example "{xxxxxxxx-...}".
    return QUuid::createUuid().toString(QUuid::WithBraces);
}

// ---------------------------------------------------------------------------
// Device types

QString Commons::deviceTypeToString(uint deviceType, bool withBranding) const
{
    // Both bootloader codes share one label. An unlisted code returns early without branding, for
    // example 0x1234 gives "Unknown [0x1234]".
    QString name;
    switch (deviceType) {
    case DEVTYPE_NOT_SET: name = QStringLiteral("Generic"); break;
    case DEVTYPE_AC_LEGACY: name = QStringLiteral("ZE Reroze Legacy"); break;
    case DEVTYPE_CPU: name = QStringLiteral("CPU Module"); break;
    case DEVTYPE_HMI_MICROWHEEL: name = QStringLiteral("Micro Wheel"); break;
    case DEVTYPE_HMI_MICROWHEEL_FF: name = QStringLiteral("Micro Wheel FF"); break;
    case DEVTYPE_HMI_TILTER: name = QStringLiteral("Tilter"); break;
    case DEVTYPE_HMI_SLIDER: name = QStringLiteral("Slider"); break;
    case DEVTYPE_HMI_2WJS: name = QStringLiteral("2 Way Joystick \"steer only\""); break;
    case DEVTYPE_HMI_2WJGB: name = QStringLiteral("2 Way Joystick \"gas/ brake\""); break;
    case DEVTYPE_HMI_4WJ: name = QStringLiteral("4 Way Joystick"); break;
    case DEVTYPE_HMI_4WJ_FFP: name = QStringLiteral("4 Way Joystick FF Passive"); break;
    case DEVTYPE_HMI_4WJ_FF: name = QStringLiteral("4 Way Joystick FF Active"); break;
    case DEVTYPE_HMI_BRAKE_LEVER: name = QStringLiteral("Brake Lever"); break;
    case DEVTYPE_MC_BAM: name = QStringLiteral("Brake Actuator Module"); break;
    case DEVTYPE_MC_SAM: name = QStringLiteral("Steer Actuator Module"); break;
    case DEVTYPE_AC_HELMIX: name = QStringLiteral("ZE Reroze"); break;
    case DEVTYPE_AC_STANDALONE: name = QStringLiteral("ZE Reroze Standalone"); break;
    case DEVTYPE_AC_RMMV_BRAKE_ELECTRIC: name = QStringLiteral("RMMV Electric Brake"); break;
    case DEVTYPE_AC_RMMV_BRAKE_PNEUMATIC: name = QStringLiteral("RMMV Pneumatic Brake"); break;
    case DEVTYPE_CARINTERFACE: name = QStringLiteral("Car Interface Module"); break;
    case DEVTYPE_BATTERY: name = QStringLiteral("Battery Module"); break;
    case DEVTYPE_BOOTLOADER:
    case DEVTYPE_BOOTLOADER_HX3: name = QStringLiteral("Bootloader"); break;
    case DEVTYPE_BOOTLOADER_HX3_CPU: name = QStringLiteral("CPU Diagnostic Mode"); break;
    default:
        return QStringLiteral("Unknown [0x") + QString::number(deviceType, 16) + QLatin1Char(']');
    }
    return withBranding ? branding() + QLatin1Char(' ') + name : name;
}

QString Commons::deviceTypeToShortString(Commons::DeviceType deviceType, bool detailed) const
{
    // Both MC modules read "MC" unless detailed is set, and every AC variant reads "AC". The plain
    // bootloader codes fall to "NONE".
    switch (deviceType) {
    case DEVTYPE_NOT_SET: return QStringLiteral("GENERIC");
    case DEVTYPE_CPU: return QStringLiteral("CPU");
    case DEVTYPE_HMI_MICROWHEEL: return QStringLiteral("MW");
    case DEVTYPE_HMI_MICROWHEEL_FF: return QStringLiteral("MWFF");
    case DEVTYPE_HMI_TILTER: return QStringLiteral("TI");
    case DEVTYPE_HMI_SLIDER: return QStringLiteral("SL");
    case DEVTYPE_HMI_2WJS: return QStringLiteral("2WJS");
    case DEVTYPE_HMI_2WJGB: return QStringLiteral("2WJGB");
    case DEVTYPE_HMI_4WJ: return QStringLiteral("4WJ");
    case DEVTYPE_HMI_4WJ_FFP: return QStringLiteral("4WJFFP");
    case DEVTYPE_HMI_4WJ_FF: return QStringLiteral("4WJFF");
    case DEVTYPE_HMI_BRAKE_LEVER: return QStringLiteral("BL");
    case DEVTYPE_MC_BAM: return detailed ? QStringLiteral("BAM") : QStringLiteral("MC");
    case DEVTYPE_MC_SAM: return detailed ? QStringLiteral("SAM") : QStringLiteral("MC");
    case DEVTYPE_AC_LEGACY:
    case DEVTYPE_AC_HELMIX:
    case DEVTYPE_AC_STANDALONE:
    case DEVTYPE_AC_RMMV_BRAKE_ELECTRIC:
    case DEVTYPE_AC_RMMV_BRAKE_PNEUMATIC: return QStringLiteral("AC");
    case DEVTYPE_CARINTERFACE: return QStringLiteral("CI");
    case DEVTYPE_BATTERY: return QStringLiteral("BM");
    case DEVTYPE_BOOTLOADER_HX3_CPU: return QStringLiteral("CPU_DIAG");
    default: return QStringLiteral("NONE");
    }
}

bool Commons::isHx3Type(Commons::DeviceType type) const
{
    return isHx3Code(type);
}

bool Commons::isHx3Code(uint type)
{
    // DEVTYPE_AC_LEGACY is not in this list, so it is not an Hx3 code. Codes that are not listed
    // can still count through the custom-module test.
    switch (type) {
    case DEVTYPE_CPU:
    case DEVTYPE_HMI_MICROWHEEL:
    case DEVTYPE_HMI_MICROWHEEL_FF:
    case DEVTYPE_HMI_TILTER:
    case DEVTYPE_HMI_SLIDER:
    case DEVTYPE_HMI_2WJS:
    case DEVTYPE_HMI_2WJGB:
    case DEVTYPE_HMI_4WJ:
    case DEVTYPE_HMI_4WJ_FFP:
    case DEVTYPE_HMI_4WJ_FF:
    case DEVTYPE_HMI_BRAKE_LEVER:
    case DEVTYPE_MC_BAM:
    case DEVTYPE_MC_SAM:
    case DEVTYPE_AC_HELMIX:
    case DEVTYPE_AC_STANDALONE:
    case DEVTYPE_CARINTERFACE:
    case DEVTYPE_BATTERY:
    case DEVTYPE_BOOTLOADER_HX3:
    case DEVTYPE_BOOTLOADER_HX3_CPU: return true;
    default: return isCustomModuleCode(type);
    }
}

bool Commons::isHx3CustomModule(uint type) const
{
    return isCustomModuleCode(type);
}

bool Commons::isCustomModuleCode(uint type)
{
    // The top byte must be 0x30 and bit 7 must be set. For example, 0x30000085 matches, while
    // 0x30000005 (bit 7 clear) and 0x31000080 (other top byte) do not.
    return (type & 0xFF000080u) == 0x30000080u;
}

bool Commons::isKnownDeviceType(uint type)
{
    // The two bootloader codes are Hx3 codes but not known device types, and the legacy AC is
    // known without being Hx3. Custom module codes count as known.
    switch (type) {
    case DEVTYPE_BOOTLOADER_HX3:
    case DEVTYPE_BOOTLOADER_HX3_CPU: return false;
    case DEVTYPE_AC_LEGACY: return true;
    default: return isHx3Code(type);
    }
}

// ---------------------------------------------------------------------------
// States, versions and names

QString Commons::stateToString(int state) const
{
    // The STATE_* and FSM_State_* values share one switch, so they must all differ; a duplicate
    // case label would not compile.
    switch (state) {
    case STATE_INIT:
    case FSM_State_Init: return tr("Initalizing");
    case STATE_WAIT_ACTIVE_UP: return tr("First Operate Select");
    case STATE_WAIT_ACTIVE_DOWN: return tr("First Operate Confirm");
    case STATE_HW_PEDAL: return tr("OEM Pedal");
    case STATE_SW_PEDAL: return tr("HMI Drive");
    case STATE_CAN_PEDAL: return tr("HMI Can");
    case STATE_CALIBRATION_NEEDED: return tr("Pedal calibration needed");
    case STATE_WAIT_LEFT_PEDAL_MODE_SELECT: return tr("Wait for left pedal");
    case STATE_OPERATIONAL: return tr("Operational");
    case FSM_State_Maintenance: return tr("Maintainance");
    case FSM_State_SelftestPassive: return tr("Selftest Passive");
    case FSM_State_WaitReadyActive:
    case FSM_State_WaitActive: return tr("Wait Active");
    case FSM_State_PowerOff: return tr("Power Off");
    case FSM_State_WaitReadyRun:
    case FSM_State_WaitRun: return tr("Wait Run");
    case FSM_State_EnterHX: return tr("Enter HX");
    case FSM_State_ActivateSteer: return tr("Activate Steer");
    case FSM_State_ActivateBrake: return tr("Activate Brake");
    case FSM_State_ActivateGas: return tr("Activate Gas");
    case FSM_State_RunHX: return tr("Run HX");
    case FSM_State_RunHPAS: return tr("Run HPAS");
    case FSM_State_PreShutdownIndustrial: return tr("Pre Shutdown");
    case FSM_State_SelftestActive: return tr("Selftest Active");
    case FSM_State_PreRun: return tr("Pre Run");
    case FSM_State_Config: return tr("Configuration");
    case FSM_State_Error: return tr("Error");
    case FSM_State_ShutDown: return tr("Shutdown");
    case FSM_State_StartLink: return tr("Start Link CAN");
    case FSM_State_StartInternal: return tr("Start Internal CAN");
    case FSM_State_ProjectEntryState: return tr("Run/Project specific");
    case FSM_State_FullRobotic: return tr("Full Robotic");
    case FSM_State_RoboticSteer: return tr("Robotic Steer");
    case FSM_State_RoboticPowerTrain: return tr("Robotic Power Train");
    case FSM_State_HmiOverride: return tr("HMI Override");
    case FSM_State_ManualOverride: return tr("Manual Override");
    case FSM_State_ManualOperation: return tr("Manual Operation");
    case FSM_State_EmergencyStop: return tr("Emergency Stop");
    case FSM_State_SafetyStop: return tr("Safety Stop");
    // Only the undefined state shows its number in brackets after the translated text.
    case FSM_State_UNDEF: return tr("Undefined") + QStringLiteral(" (") + QString::number(state) + QLatin1Char(')');
    case STATE_DEACTIVATED: return tr("Operation deactivated");
    default: return tr("Unknown State: ") + QString::number(state);
    }
}

QString Commons::channelTypeToString(Commons::ChannelType type) const
{
    // Only the first four labels go through tr; the rest stay fixed in every language.
    switch (type) {
    case TYPE_UNDEFINED: return tr("None");
    case TYPE_SENT: return tr("SENT");
    case TYPE_PWM: return tr("PWM");
    case TYPE_ANALOG: return tr("Analog");
    case TYPE_HMI_CT12: return QStringLiteral("HMI CT12");
    case TYPE_RECT_UP: return QStringLiteral("Idle");
    case TYPE_RECT_DOWN: return QStringLiteral("Kickdown");
    case TYPE_DISABLED: return QStringLiteral("-");
    default: return QStringLiteral("Unknown");
    }
}

QString Commons::getEventLevelString(int eventID) const
{
    // The whole identifier is compared against the thresholds from the highest down, and the first
    // one it exceeds wins. An identifier equal to a threshold falls into the level below it.
    if (eventID > LEVEL_CAN_EMCY)
        return QStringLiteral("EMCY");
    if (eventID > LEVEL_ERROR)
        return QStringLiteral("ERROR");
    if (eventID > LEVEL_WARNING)
        return QStringLiteral("WARNING");
    if (eventID > LEVEL_INFO)
        return QStringLiteral("INFO");
    return QStringLiteral("SYSTEM");
}

QString Commons::eventCode(int eventID) const
{
    // The low 12 bits become three upper-case hex digits: 0x2A5 gives "2A5", and 0x00F gives
    // "00F".
    return QStringLiteral("%1").arg(eventID & 0xFFF, 3, 16, QLatin1Char('0')).toUpper();
}

int Commons::eventSeverity(int eventID) const
{
    // Only the top nibble is compared here, with <=, so the result runs from 0 to 3 and every code
    // within one level gets the same severity.
    const int level = eventID & 0xF000;
    if (level <= LEVEL_INFO)
        return 0;
    if (level <= LEVEL_WARNING)
        return 1;
    return level <= LEVEL_ERROR ? 2 : 3;
}

int Commons::statusRegisterEvent(double statusRegister) const
{
    // The register arrives as a double. It is truncated to an integer and its upper 16 bits are
    // taken: 0x12340000 gives 0x1234.
    return int((quint32(qint64(statusRegister)) >> 16) & 0xFFFF);
}

QString Commons::getFwVersionString(int fwVersion) const
{
    // Versions are four BCD-like bytes; the register is unsigned on the modules.
    const QString hex = QString::number(quint32(fwVersion), 16);
    // Fewer than eight hex digits means a value below 0x10000000, and then the fixed string is
    // returned. Otherwise the bytes are split: 0x12345678 gives "12.34.56-78".
    if (hex.size() != 8)
        return QStringLiteral("21.00.00-01");
    return hex.mid(0, 2) + QLatin1Char('.') + hex.mid(2, 2) + QLatin1Char('.') + hex.mid(4, 2) + QLatin1Char('-')
        + hex.mid(6, 2);
}

QString Commons::fwUpdateStateToString(int fwUpdateState) const
{
    switch (fwUpdateState) {
    case STATE_UPTODATE: return tr("Up-to-date");
    case STATE_UPDATE_AVAILABLE: return tr("Update Available");
    case STATE_POWER_OFF: return tr("Power Off");
    case STATE_BOOT_BOOTLOADER: return tr("Boot Bootloader");
    case STATE_WAIT_FLASH: return tr("Waiting");
    case STATE_FLASH_FIRMWARE: return tr("Flashing");
    case STATE_BOOT_FIRMWARE: return tr("Boot Firmware");
    case STATE_UPDATE_DONE: return tr("Finished");
    case STATE_ERROR: return tr("Error");
    case STATE_IDLE: return tr("Idle");
    default: return QStringLiteral("Unknown State");
    }
}

QString Commons::moduleTypeToString(Commons::ModuleTypes moduleType) const
{
    switch (moduleType) {
    case MODULE_CPU: return QStringLiteral("CPU Module");
    case MODULE_HMI: return QStringLiteral("HMI Module");
    case MODULE_MC: return QStringLiteral("Motor Control Module");
    case MODULE_AC: return QStringLiteral("Accelerator Module");
    case MODULE_CI: return QStringLiteral("Car Interface Module");
    case MODULE_BAT: return QStringLiteral("Battery Module");
    default: return QStringLiteral("Unknown Module");
    }
}

QString Commons::moduleFlagsToString(Commons::ModuleFlags moduleFlags) const
{
    // Only the low three bits count. Steer with brake (3) and steer with acceleration (5) have no
    // label and read as "Unknown Function".
    switch (moduleFlags & 7) {
    case 0: return QString();
    case 1: return QStringLiteral(" (Steer)");
    case 2: return QStringLiteral(" (Brake)");
    case 4: return QStringLiteral(" (Acceleration)");
    case 6: return QStringLiteral(" (Brake/Acceleration)");
    case 7: return QStringLiteral(" (Steer/Brake/Acceleration)");
    default: return QStringLiteral(" (Unknown Function)");
    }
}

QString Commons::functionIdToString(Commons::FunctionId functionId) const
{
    switch (functionId) {
    case Steer: return QStringLiteral(" (Steer)");
    case Brake: return QStringLiteral(" (Brake)");
    case Gas: return QStringLiteral(" (Acceleration)");
    case GasBrake: return QStringLiteral(" (Brake/Acceleration)");
    case GasBrakeSteer: return QStringLiteral(" (Steer/Brake/Acceleration)");
    default: return QStringLiteral(" (Unknown Function)");
    }
}

QString Commons::systemStatusToString(quint8 status) const
{
    switch (status) {
    case Init: return QStringLiteral("Startup/Shutdown");
    case Normal: return QStringLiteral("Operation");
    case NormalWarning: return QStringLiteral("Warning");
    case Failure: return QStringLiteral("Failure");
    case FailureEmergency: return QStringLiteral("Emergency");
    case SystemOutage: return QStringLiteral("Outage");
    case InitError: return QStringLiteral("Startup Error");
    default: return QStringLiteral("Unknown");
    }
}

QString Commons::getLegName(int legIndex) const
{
    switch (legIndex) {
    case 0: return QStringLiteral("A");
    case 1: return QStringLiteral("B");
    default: return QStringLiteral("-");
    }
}

// The name is matched without regard to case. Anything other than A or B gives an empty string.
QString Commons::getLegIndex(QString LegName) const
{
    const QString name = LegName.toUpper();
    if (name == QLatin1String("A"))
        return QStringLiteral("0");
    if (name == QLatin1String("B"))
        return QStringLiteral("1");
    return QString();
}

QString Commons::moduleFunctionDescription(int moduleFunction) const
{
    switch (moduleFunction) {
    case FUNCTION_NONE: return tr("Generic");
    case FUNCTION_ALL: return tr("All");
    case FUNCTION_HMI_STEERING: return tr("Steer HMI");
    case FUNCTION_HMI_GASBRAKE: return tr("Gas / Brake HMI");
    case FUNCTION_HMI_INSTRUCTOR: return tr("Brake Lever");
    case FUNCTION_ACT_STEERING: return tr("Steer Actuator");
    case FUNCTION_ACT_BRAKE: return tr("Brake Actuator");
    case FUNCTION_ACT_ACCELERATION: return tr("Gas");
    case FUNCTION_BAT: return tr("Battery");
    case FUNCTION_CARINTERFACE: return tr("Car Interface");
    default: return QStringLiteral("None");
    }
}

QString Commons::serial32ToString(uint serial) const
{
    // The fields take the top 4 bits, 7 bits at 21, 7 bits at 14 and the low 14 bits, zero-padded
    // to a minimum width. For example, 0x12345678 gives "1.17.81.5752"; a 7-bit field can still
    // print three digits.
    const auto field = [serial](int shift, uint mask, int width) {
        return QStringLiteral("%1").arg((serial >> shift) & mask, width, 10, QLatin1Char('0'));
    };
    return field(28, 0xF, 1) + QLatin1Char('.') + field(21, 0x7F, 2) + QLatin1Char('.') + field(14, 0x7F, 2)
        + QLatin1Char('.') + field(0, 0x3FFF, 4);
}

QString Commons::mediatorCommandToString(int command) const
{
    // valueToKey returns null for a value the enum does not declare, and that selects the fallback
    // text.
    const char* key = QMetaEnum::fromType<MediatorCommon::MediatorCommands>().valueToKey(command);
    return key ? QString::fromLatin1(key) : QStringLiteral("Unknown command ") + QString::number(command);
}

QString Commons::productIdToString(uint productID) const
{
    switch (productID) {
    case 0x10001: return QStringLiteral("Drive Assist Classic");
    case 0x10002: return QStringLiteral("Drive Assist Compact");
    case 0x20001: return QStringLiteral("Steer Assist");
    case 0x20002: return QStringLiteral("Steer Assist Plus");
    case 0x30001: return QStringLiteral("Pedal Assist");
    case 0x40001: return QStringLiteral("Driving School Kit");
    case 0x50001: return QStringLiteral("Robotic Driver");
    case 0x60001: return QStringLiteral("Test Bench Kit");
    case 0x70001: return QStringLiteral("Brake Assist");
    default: return QStringLiteral("Unknown product");
    }
}

// ---------------------------------------------------------------------------
// Event-log texts

const Commons::CatalogueRecord* Commons::findEvent(quint16 eventId)
{
    // This reads eventCatalogue() directly rather than m_eventCatalogue, so it needs no instance.
    const auto& catalogue = eventCatalogue();
    // Emergency-level identifiers are whole CANopen emergency codes: look them up
    // as such first, so 0x8110 reads "CAN overrun" rather than a CPU event.
    if ((eventId & 0xF000) == LEVEL_CAN_EMCY) {
        const auto full = catalogue.constFind(eventId);
        if (full != catalogue.constEnd())
            return &full.value();
    }
    // Outside the emergency case, the level nibble is ignored and the low 12 bits choose the
    // record.
    const auto byCode = catalogue.constFind(eventId & 0x0FFF);
    return byCode == catalogue.constEnd() ? nullptr : &byCode.value();
}

QVariantMap Commons::getLogEntry(int event, quint16 argument, bool showArgument) const
{
    // Only the low 16 bits of event are kept. An unknown event shows them in lower-case hex, for
    // example "Unknown event 1abc: 5".
    const quint16 eventId = quint16(event);
    const CatalogueRecord* record = findEvent(eventId);
    if (!record) {
        return {{QStringLiteral("text"), QStringLiteral("Unknown event ") + QString::number(eventId, 16)
                                             + QStringLiteral(": ") + QString::number(argument)},
                {QStringLiteral("description"), QStringLiteral("Event type not supported.")}};
    }
    QString text = QString::fromUtf8(record->text);
    // The argument is appended only when it is asked for and the record declares an argument type.
    if (showArgument && record->argType != LogEvent::ARG_NONE)
        text += QStringLiteral(": ") + argumentToString(record->argType, argument);
    return {{QStringLiteral("text"), text}, {QStringLiteral("description"), QString::fromUtf8(record->description)}};
}

QString Commons::argumentToString(LogEvent::LogEventArgType type, quint16 argument) const
{
    // Paired arguments carry one value in each byte, such as a measurement number and its status
    // flags, or a module type and its flags.
    const quint8 high = highByte(argument);
    const quint8 low = lowByte(argument);
    switch (type) {
    case LogEvent::ARG_DECI_SIGNED: return deciUnits(argument, 10.0);
    case LogEvent::ARG_CHANNEL_TYPES:
        return channelTypeToString(ChannelType(high)) + QLatin1Char('/') + channelTypeToString(ChannelType(low));
    case LogEvent::ARG_BOOL: return argument ? QStringLiteral("true") : QStringLiteral("false");
    case LogEvent::ARG_FSM_STATE: return stateToString(argument);
    case LogEvent::ARG_DURATION: return formatDuration(argument);
    case LogEvent::ARG_UNSIGNED: return QString::number(argument);
    case LogEvent::ARG_HEX: return QStringLiteral("0x") + QString::number(argument, 16);
    // 0xFF38 is -200 as signed 16 bits, so it reads "-20°C".
    case LogEvent::ARG_TEMPERATURE: return deciUnits(argument, 10.0) + QStringLiteral("°C");
    case LogEvent::ARG_MODULE_TYPE: return moduleTypeToString(ModuleTypes(high)) + moduleFlagsToString(ModuleFlags(low));
    // Millivolts are shown as volts: 12500 gives "12.5V".
    case LogEvent::ARG_VOLTAGE: return deciUnits(argument, 1000.0) + QLatin1Char('V');
    case LogEvent::ARG_MEASUREMENT:
        // 0x0C05 gives "PCB Temperature (12): No value |Value too low".
        return measurementName(high) + QStringLiteral(" (") + QString::number(high) + QStringLiteral("): ")
            + valueStatusToString(low);
    case LogEvent::ARG_MC_ERROR_BIT: return mcErrorBitToString(argument);
    case LogEvent::ARG_MC_ERROR: return mcErrorToString(argument);
    case LogEvent::ARG_WATCHDOG: {
        QString answer;
        switch (low) {
        case 0: answer = QStringLiteral(" no answer"); break;
        case 1: answer = QStringLiteral(" wrong answer"); break;
        default: answer = QString::number(low) + QStringLiteral(" answers"); break;
        }
        // 0x0203 gives "Module Control triggered watchdog: 3 answers".
        return watchdogSourceToString(high) + QStringLiteral(" triggered watchdog: ") + answer;
    }
    case LogEvent::ARG_CPU_LOAD:
        return watchdogSourceToString(high) + QStringLiteral(" CPU load: ") + QString::number(low) + QLatin1Char('%');
    case LogEvent::ARG_CONFIG_PARAM: return configErrorToString(argument);
    case LogEvent::ARG_FUNCTION: return functionIdToString(FunctionId(argument));
    case LogEvent::ARG_NONE:
    default: return QString();
    }
}

QString Commons::measurementName(int measurement) const
{
    switch (measurement) {
    case 1: return tr("HXBAT Voltage");
    case 2: return tr("HXBAT Open Voltage");
    case 3: return tr("System Voltage");
    case 4: return tr("OEM Battery Voltage (CPU X100)");
    case 5: return tr("OEM Battery Current (CPU X100)");
    case 6: return tr("DCDC Voltage");
    case 7: return tr("DCDC Current");
    case 8: return tr("HMI Voltage (CPU X103)");
    case 9: return tr("HMI Current (CPU X103)");
    case 10: return tr("ACT Voltage (CPU X105)");
    case 11: return tr("ACT Current (CPU X105)");
    case 12: return tr("PCB Temperature");
    case 13: return tr("DCDC Temperature");
    case 14: return tr("Bridge Voltage");
    case 15: return tr("Power Monitor Voltage");
    case 16: return tr("Power Monitor Current");
    case 17: return tr("HXBAT Voltage INA");
    case 18: return tr("HXBAT Current INA");
    case 19: return tr("MC Bridge Current");
    case 20: return tr("5V EXT1");
    case 21: return tr("5V EXT2");
    case 22: return tr("MC Bridge Temperature High");
    case 23: return tr("MC Bridge Temperature Protection");
    case 24: return tr("HXBAT Temperature Warning");
    case 25: return tr("HXBAT Temperature Error");
    default: return tr("Unknown");
    }
}

QString Commons::valueStatusToString(quint8 flags)
{
    // The labels always come in this fixed order, whatever the bit values. Each ends in " |", and
    // chop removes the last one. No flags give an empty string.
    QString status;
    if (flags & 0x04)
        status += QStringLiteral("No value |");
    if (flags & 0x08)
        status += QStringLiteral("Value too old |");
    if (flags & 0x01)
        status += QStringLiteral("Value too low |");
    if (flags & 0x02)
        status += QStringLiteral("Value too high |");
    if (!status.isEmpty())
        status.chop(2);
    return status;
}

QString Commons::watchdogSourceToString(quint8 source)
{
    switch (source) {
    case 0: return QStringLiteral("Supervision");
    case 1: return QStringLiteral("Module HW");
    case 2: return QStringLiteral("Module Control");
    case 3: return QStringLiteral("System Master");
    default: return QStringLiteral("none");
    }
}

QString Commons::mcErrorBitToString(quint16 argument)
{
    static const char* const bits[16] = {
        "Reserved",         "Overcurrent",         "Bridge Error", "Hallsensor Error",
        "Encoder Error",    "Encoder Hall Drift",  "Short Circuit", "Open Phase",
        "Current Calibration", "Config Init",      "Bridge Init",  "Sinus Init",
        "Block Init",       "Encoder Init",        "Invalid Config", "Block Calibration Error",
    };
    // The table index is the bit number, and only an argument with exactly one bit set matches.
    // For example, 0x0004 gives "Bridge Error", while 0 or 0x0003 give an empty string.
    for (int bit = 0; bit < 16; ++bit) {
        if (argument == (1u << bit))
            return QString::fromLatin1(bits[bit]);
    }
    return QString();
}

QString Commons::mcErrorToString(quint16 argument)
{
    // The high byte selects the error and the low byte adds detail. For example, 0x0815 reports
    // 210 mV, and 0x0902 reports phase 3 because the phase is counted from 0.
    const quint8 error = highByte(argument);
    const quint8 detail = lowByte(argument);
    switch (error) {
    case 0: return QStringLiteral("Block Calibration Error: ") + QString::number(detail);
    case 1: return QStringLiteral("Invalid Config");
    case 2: return QStringLiteral("Encoder Init");
    case 3: return QStringLiteral("Block Init");
    case 4: return QStringLiteral("Sinus Init");
    case 5: return QStringLiteral("Bridge Init");
    case 6: return QStringLiteral("Config Init");
    case 7: return QStringLiteral("Current Calibration");
    case 8: return QStringLiteral("Open Phase. Voltage asymmetry: ") + QString::number(detail * 10) + QStringLiteral("mV");
    case 9: return QStringLiteral("Open Phase. Low current on phase ") + QString::number(detail + 1);
    case 10: return QStringLiteral("Short Circuit: ") + QString::number(detail);
    case 11: return QStringLiteral("Encoder Hall Drift: ") + QString::number(detail);
    case 12: return QStringLiteral("Encoder Error");
    case 13: return QStringLiteral("Hallsensor Error");
    case 14: return QStringLiteral("Bridge Error");
    case 15: return QStringLiteral("Overcurrent");
    case 16: return QStringLiteral("Reference Voltage Error");
    case 17: return QStringLiteral("Bridge Temp Protection");
    default: return QString();
    }
}

QString Commons::configErrorToString(quint16 argument)
{
    struct Group {
        const char* name;
        const char* flags[5];
    };
    // Flag slots not given in a group are null, and the loop skips set bits that land on them.
    static const Group groups[] = {
        {"Sensor", {"No Sensor used. ", "Channel alpha. ", "Channel beta. "}},
        {"Axis Steer", {"Low pass. "}},
        {"Axis Gas/Brake", {"Low pass. "}},
        {"Curve Steering", {"Invalid range. ", "Invalid progress. "}},
        {"Curve Gas", {"Invalid range. ", "Invalid progress. "}},
        {"Curve Brake", {"Invalid range. ", "Invalid progress. "}},
        {"Force Feedback", {"Feedback range. "}},
        {"Gas Limit", {"Limit low. ", "Limit high. "}},
        {"Car Type", {"Car type. "}},
        {"Actor Brake", {"Force. ", "Velocity. ", "Position. ", "Zero position. ", "Pressure. "}},
        {"Actor Steer", {"Torque. ", "Velocity. ", "Angle limit. ", "Zero angle. ", "HPAS torque. "}},
    };
    const quint8 groupIndex = highByte(argument);
    const quint8 flags = lowByte(argument);
    // A group index past the table gives just ": ". Otherwise, for example, 0x0303 gives "Curve
    // Steering: Invalid range. Invalid progress. " with the trailing space kept.
    if (groupIndex >= std::size(groups))
        return QStringLiteral(": ");
    const Group& group = groups[groupIndex];
    QString text = QString::fromLatin1(group.name) + QStringLiteral(": ");
    for (int bit = 0; bit < 5; ++bit) {
        if ((flags & (1 << bit)) && group.flags[bit])
            text += QString::fromLatin1(group.flags[bit]);
    }
    return text;
}

QVariantMap Commons::splitDuration(quint64 seconds)
{
    // Each part is an integer remainder of the next larger unit. For example, 90061 seconds is 1
    // day, 1 hour, 1 minute and 1 second.
    return {{QStringLiteral("days"), seconds / 86400},
            {QStringLiteral("hours"), (seconds % 86400) / 3600},
            {QStringLiteral("mins"), (seconds % 3600) / 60},
            {QStringLiteral("secs"), seconds % 60}};
}

QString Commons::formatDuration(quint64 seconds)
{
    const QVariantMap parts = splitDuration(seconds);
    QString text;
    const std::pair<const char*, const char*> units[] = {{"days", "d "}, {"hours", "h "}, {"mins", "m "}, {"secs", "s "}};
    for (const auto& [key, suffix] : units) {
        const quint64 value = parts.value(QLatin1String(key)).toULongLong();
        // Zero parts are left out, so 3605 reads "1h 5s". When every part is zero, "0s " is used
        // so that the chop below still leaves "0s".
        if (value)
            text += QString::number(value) + QLatin1String(suffix);
    }
    if (text.isEmpty())
        text = QStringLiteral("0s ");
    text.chop(1);
    return text;
}

// ---------------------------------------------------------------------------
// Checksums

quint16 Commons::crc16(const char* data, qsizetype offset, qsizetype length)
{
    // Null data, a non-positive length or a negative offset return 0. Otherwise the bytes from
    // offset to offset + length - 1 are read, and the caller must keep them inside the buffer.
    if (!data || length <= 0 || offset < 0)
        return 0;
    // The CRC starts at 0, shifts right with the reflected polynomial 0xA001 and has no final XOR.
    // This is CRC-16/ARC, the checksum named in the tunnel format.
    quint16 crc = 0;
    for (qsizetype i = offset; i < offset + length; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}
