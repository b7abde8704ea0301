/*
 * Declares the process-wide QObject that gives C++ and QML one set of enums, settings access,
 * language switching and number-to-text conversions. Settings go through a fixed organisation name
 * and the application name given to setSettingsApplicationName. Plain reads fall back to the map
 * from setSettingDefaults, and encrypted ones use a 64-bit key. setLanguage depends on setEngine
 * having stored the object to retranslate. Event texts come from a private catalogue keyed by
 * 16-bit event id, and device-type codes are built from ModuleTypes, the HmiType variants and
 * ModuleFlags bits.
 */
#pragma once

#include "logevent.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <QVariant>
#include <QVariantMap>

// The program's shared vocabulary: enums, settings, branding, language and the
// functions that turn codes into display texts. One instance per process
// (instance()); QML also sees it as the context property "commons".
class Commons : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString branding READ branding CONSTANT)
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(bool isHelmix READ isHelmix CONSTANT)

public:
    // Codes of the product generation read 0x30MMVVFF: module type, variant, flags.
    enum DeviceType : int {
        DEVTYPE_UNDEFINED = 0x00000000,
        DEVTYPE_BOOTLOADER = 0x424F4F54,         // "BOOT"
        DEVTYPE_BOOTLOADER_HX3 = 0x424F4F55,     // "BOOU"
        DEVTYPE_BOOTLOADER_HX3_CPU = 0x424F4F56, // "BOOV"
        // Lacks the 0x30 prefix, so its bytes do not follow the module, variant and flags layout
        // of the codes below.
        DEVTYPE_AC_LEGACY = 0x03010001,
        // The generation prefix with the module, variant and flags bytes all zero.
        DEVTYPE_NOT_SET = 0x30000000,
        // Layout example: 0x30010100 is module 01 (MODULE_CPU), variant 01, flags 00.
        DEVTYPE_CPU = 0x30010100,
        DEVTYPE_HMI_MICROWHEEL = 0x30020101,
        DEVTYPE_HMI_MICROWHEEL_FF = 0x30020109,
        DEVTYPE_HMI_TILTER = 0x30020206,
        DEVTYPE_HMI_SLIDER = 0x30020306,
        DEVTYPE_HMI_2WJS = 0x30020401,
        DEVTYPE_HMI_2WJGB = 0x30020406,
        DEVTYPE_HMI_4WJ = 0x30020507,
        DEVTYPE_HMI_4WJ_FFP = 0x30020707,
        // 0x3002070F splits into module 02 (MODULE_HMI), variant 07 (HMI_TYPE_4W_FF_JOYSTICK) and
        // flags 0F, which is FLAG_STEER + FLAG_BRAKE + FLAG_GAS + FLAG_FF = 1 + 2 + 4 + 8.
        DEVTYPE_HMI_4WJ_FF = 0x3002070F,
        DEVTYPE_HMI_BRAKE_LEVER = 0x30020802,
        DEVTYPE_MC_BAM = 0x30030102,
        DEVTYPE_MC_SAM = 0x30030201,
        DEVTYPE_AC_HELMIX = 0x30040104,
        DEVTYPE_AC_STANDALONE = 0x30040200,
        // Flags byte 0x82 is FLAG_CUSTOM (128) plus FLAG_BRAKE (2), on module 04 (MODULE_AC) with
        // variant 0x10.
        DEVTYPE_AC_RMMV_BRAKE_ELECTRIC = 0x30041082,
        DEVTYPE_AC_RMMV_BRAKE_PNEUMATIC = 0x30041182,
        DEVTYPE_CARINTERFACE = 0x30050100,
        DEVTYPE_BATTERY = 0x30080100,
    };
    // Q_ENUM records the names in the meta-object system, so QMetaEnum can turn a value into its
    // name and QML can read the enumerators by name; the same holds for each enum below. Because
    // the enums are unscoped, all their enumerator names share the Commons scope and must differ
    // across every enum in the class.
    Q_ENUM(DeviceType)

    enum SystemStatus : int { Init = 0, Normal = 1, NormalWarning = 2, Failure = 3, FailureEmergency = 4, SystemOutage = 5, InitError = 6 };
    // The values 0..6 all fit the quint8 that systemStatusToString takes.
    Q_ENUM(SystemStatus)

    enum ModuleTypes : int {
        // These numbers are the MM byte of the device-type codes, e.g. MODULE_MC 3 in 0x30030102.
        MODULE_UNSET = 0,
        MODULE_CPU = 1,
        MODULE_HMI = 2,
        MODULE_MC = 3,
        MODULE_AC = 4,
        MODULE_CI = 5,
        MODULE_STAT = 6,
        MODULE_CABLE = 7,
        MODULE_BAT = 8,
        MODULE_UNUSED = 255,
    };
    Q_ENUM(ModuleTypes)

    enum SettingAccessMode : int { Hidden = 0, ReadOnly = 1, ReadWrite = 3 };
    // ReadWrite (3) contains the ReadOnly bit (1), so a test of bit 1 is true for both and false
    // only for Hidden.
    Q_ENUM(SettingAccessMode)

    enum HmiType : int {
        // For HMI codes these numbers are the variant byte, e.g. 0x30020507 carries 05,
        // HMI_TYPE_4W_JOYSTICK.
        HMI_TYPE_MICROWHEEL = 1,
        HMI_TYPE_TILTER = 2,
        HMI_TYPE_SLIDER = 3,
        HMI_TYPE_2W_JOYSTICK = 4,
        HMI_TYPE_4W_JOYSTICK = 5,
        HMI_TYPE_2W_FF_JOYSTICK = 6,
        HMI_TYPE_4W_FF_JOYSTICK = 7,
        HMI_TYPE_BRAKE_LEVER = 8,
    };
    Q_ENUM(HmiType)

    enum InterfaceVersionCompatibility : int { INTERFACE_FW_OUTDATED = 0, INTERFACE_VANTOR_OUTDATED = 1, INTERFACE_COMPATIBLE = 2 };
    Q_ENUM(InterfaceVersionCompatibility)

    enum SystemFunctions : int {
        FUNCTION_NONE = 0,
        FUNCTION_ALL = 1,
        FUNCTION_HMI_STEERING = 2,
        FUNCTION_HMI_GASBRAKE = 3,
        FUNCTION_HMI_INSTRUCTOR = 4,
        FUNCTION_ACT_STEERING = 5,
        FUNCTION_ACT_BRAKE = 6,
        FUNCTION_ACT_ACCELERATION = 7,
        FUNCTION_CPU = 8,
        FUNCTION_CPU_DIAGNOSTIC = 9,
        FUNCTION_BAT = 10,
        FUNCTION_CARINTERFACE = 11,
        FUNCTION_STANDALONE = 12,
    };
    Q_ENUM(SystemFunctions)

    enum DbManControlType : int {
        CONTROLTYPE_TEXT = 0,
        CONTROLTYPE_DATETIME = 1,
        CONTROLTYPE_DEVICETYPE = 2,
        CONTROLTYPE_EVENTID = 3,
        CONTROLTYPE_CANLEG = 4,
        CONTROLTYPE_PASSWORD = 5,
    };
    Q_ENUM(DbManControlType)

    enum ModuleFlags : int { FLAG_UNUSED = 0, FLAG_STEER = 1, FLAG_BRAKE = 2, FLAG_GAS = 4, FLAG_FF = 8, FLAG_CUSTOM = 128 };
    // Single bits of a device-type code's flags byte, FLAG_CUSTOM being bit 7 (0x80); the low
    // three match FunctionId's Steer 1, Brake 2 and Gas 4.
    Q_ENUM(ModuleFlags)

    enum Gears : int { Park = 99, Reverse = 1, Neutral = 2, Drive = 3, Sport = 4, Plus = 5, Minus = 6, OnTheMove = 7, Others = 8 };
    // Park sits at 99, outside the 1..8 run of the other gears.
    Q_ENUM(Gears)

    enum Cars : int { VW_T6 = 0, MB_SPRINTER = 1, VW_T5 = 2, VW_T61 = 3, JEEP_RENEGADE = 4, MB_VIANO = 5, MB_SPRINTER_2023 = 6 };
    Q_ENUM(Cars)

    enum DutCommandID : int {
        CMD_NONE = 0,
        CMD_POWER_DUT = 1,
        CMD_HMI_CURVE = 2,
        CMD_HMI_CURVE_OVERSHOOT = 3,
        CMD_HMI_ECO = 4,
        CMD_HMI_HORN = 5,
        CMD_CAR_BRAKELIGHT = 6,
        CMD_CAR_HILLHOLD = 7,
        CMD_HMI_VALUE = 8,
        CMD_GET_ADC_VALUES = 9,
        CMD_GET_INPUTS = 10,
        // One past the highest command id, i.e. the count of commands 0..10, not a command; it
        // stays last when one is added.
        CMD_NUM_TOTAL = 11,
    };
    Q_ENUM(DutCommandID)

    enum TestCaseState : int { STATE_PENDING = 0, STATE_ACTIVE = 1, STATE_FAILED = 2, STATE_ABORTED = 3, STATE_PASSED = 4, STATE_SKIPPED = 5 };
    Q_ENUM(TestCaseState)

    enum FsmControlCommands : int {
        FSM_CMD_NOP = 0,
        FSM_CMD_RESET = 1,
        FSM_CMD_APPLY_CALIBRATION = 2,
        FSM_CMD_DEACTIVATE = 3,
        FSM_CMD_CAN_INPUT = 4,
        FSM_CMD_FORCE_PEDAL_TYPES = 5,
        FSM_CMD_ESP_BOOT_BOOTLOADER = 6,
        FSM_CMD_ESP_BOOT_PROGRAM = 7,
    };
    Q_ENUM(FsmControlCommands)

    enum ConfigParameters : int {
        // Ids are grouped by hundreds: 1xx HMI steering, 2xx HMI gas and brake, 3xx steering
        // actuator, 4xx brake actuator; numbers in between, such as 102..104, have no name here.
        PARAM_ACCELERATOR_LINEARITY = 4,
        HMI_Steer_Progressivity = 100,
        HMI_Steer_Low_Pass_Filter_Coefficient = 101,
        HMI_Steer_Invert_Direction = 105,
        HMI_Steer_ForceFeedback_Nominal_Current = 110,
        HMI_Steer_ForceFeedback_Max_Angle = 111,
        HMI_Gas_Progressivity = 200,
        HMI_GasBrake_Low_Pass_Filter_Coefficient = 201,
        HMI_Gas_Dead_Zone = 203,
        HMI_Brake_Dead_Zone = 204,
        HMI_GasBrake_Invert_Direction = 205,
        HMI_Brake_Progressivity = 206,
        Steer_Actuator_Torque_Limit = 300,
        Steer_Actuator_HPAS_Torque = 301,
        Steer_Actuator_Velocity_Limit = 302,
        Steer_Actuator_Maximum_Steer_Angle = 303,
        Steer_Actuator_Zero_Position_Offset = 304,
        Brake_Actuator_Force_Limit = 400,
        Brake_Actuator_Velocity_Limit = 401,
        Brake_Actuator_Position_Limit = 402,
        Brake_Actuator_Zero_Position = 403,
        Brake_Actuator_Pressure_Limit = 404,
        Brake_Actuator_Range_Pressure = 405,
    };
    Q_ENUM(ConfigParameters)

    enum HmiControlCommands : int {
        // Each value is its own bit, so they OR together without clashing, e.g. CalibMinMax |
        // FLAG_AxisSteer = 2 + 64 = 66.
        None = 0,
        ApplyNeutral = 1,
        CalibMinMax = 2,
        UpdateFeedbackParams = 4,
        ApplyAxisInversion = 8,
        CalibrationDone = 16,
        AbortCalibration = 32,
        FLAG_AxisSteer = 64,
        FLAG_AxisGasBrake = 128,
    };
    Q_ENUM(HmiControlCommands)

    enum UserRoles : int { ROLE_LOGGED_OUT = 0, ROLE_USER = 1, ROLE_INSTRUCTOR = 2, ROLE_TECHNICIAN = 3, ROLE_EXPERT = 4 };
    Q_ENUM(UserRoles)

    enum FunctionId : int { Steer = 1, Brake = 2, Gas = 4, GasBrake = 6, GasBrakeSteer = 7 };
    // Composite ids are bit sums: GasBrake 6 = Brake 2 + Gas 4, and GasBrakeSteer 7 adds Steer 1.
    Q_ENUM(FunctionId)

    enum FwUpdateState : int {
        STATE_UPTODATE = 0,
        STATE_UPDATE_AVAILABLE = 1,
        STATE_POWER_OFF = 2,
        STATE_BOOT_BOOTLOADER = 3,
        STATE_WAIT_FLASH = 4,
        STATE_FLASH_FIRMWARE = 5,
        STATE_BOOT_FIRMWARE = 6,
        STATE_UPDATE_DONE = 7,
        STATE_ERROR = 8,
        STATE_IDLE = 9,
        // The count of the states 0..9, not a state itself.
        NUM_STATES = 10,
    };
    Q_ENUM(FwUpdateState)

    enum ToastDuration : int { SHORT = 0, LONG = 1 };
    Q_ENUM(ToastDuration)

    enum ChannelType : int {
        TYPE_UNDEFINED = 0,
        TYPE_SENT = 1,
        TYPE_PWM = 2,
        TYPE_ANALOG = 3,
        TYPE_HMI_CT12 = 4,
        TYPE_RECT_UP = 5,
        TYPE_RECT_DOWN = 6,
        // Set apart from the types 1..6 at the top of the byte range, with TYPE_NOT_DETECTED at
        // 255.
        TYPE_DISABLED = 245,
        TYPE_NOT_DETECTED = 255,
    };
    Q_ENUM(ChannelType)

    enum LogLevel : int {
        // Levels step by 0x1000 in the top hex digit of a 16-bit value; LEVEL_CAN_EMCY is bit 15
        // alone and LEVEL_ALL sets all 16 bits.
        LEVEL_NONE = 0,
        LEVEL_SYSTEM = 0x1000,
        LEVEL_INFO = 0x2000,
        LEVEL_WARNING = 0x3000,
        LEVEL_ERROR = 0x4000,
        LEVEL_CAN_EMCY = 0x8000,
        LEVEL_ALL = 0xFFFF,
    };
    Q_ENUM(LogLevel)

    // Running states: the accelerator module's, then the CPU's system state machine.
    enum FSM_State : int {
        // The two machines' values never collide: the accelerator uses 0..8 and 255, the system
        // machine 10..31, 160..168 and 254, so one int names a state of either.
        STATE_INIT = 0,
        STATE_WAIT_ACTIVE_UP = 1,
        STATE_WAIT_ACTIVE_DOWN = 2,
        STATE_HW_PEDAL = 3,
        STATE_SW_PEDAL = 4,
        STATE_CAN_PEDAL = 5,
        STATE_CALIBRATION_NEEDED = 6,
        STATE_WAIT_LEFT_PEDAL_MODE_SELECT = 7,
        STATE_OPERATIONAL = 8,
        STATE_DEACTIVATED = 255,
        FSM_State_Maintenance = 10,
        FSM_State_SelftestPassive = 11,
        FSM_State_WaitReadyActive = 12,
        FSM_State_PowerOff = 13,
        FSM_State_WaitReadyRun = 14,
        FSM_State_EnterHX = 15,
        FSM_State_ActivateSteer = 16,
        FSM_State_ActivateBrake = 17,
        FSM_State_ActivateGas = 18,
        FSM_State_RunHX = 19,
        FSM_State_RunHPAS = 20,
        FSM_State_PreShutdownIndustrial = 21,
        FSM_State_WaitActive = 22,
        FSM_State_SelftestActive = 23,
        FSM_State_WaitRun = 24,
        FSM_State_PreRun = 25,
        FSM_State_Config = 26,
        FSM_State_Error = 27,
        FSM_State_ShutDown = 28,
        FSM_State_Init = 29,
        FSM_State_StartLink = 30,
        FSM_State_StartInternal = 31,
        FSM_State_ProjectEntryState = 160,
        FSM_State_FullRobotic = 161,
        FSM_State_RoboticSteer = 162,
        FSM_State_RoboticPowerTrain = 163,
        FSM_State_HmiOverride = 164,
        FSM_State_ManualOverride = 165,
        FSM_State_ManualOperation = 166,
        FSM_State_EmergencyStop = 167,
        FSM_State_SafetyStop = 168,
        FSM_State_UNDEF = 254,
    };
    Q_ENUM(FSM_State)

    // Default key of encrypted settings; a caller passing key 0 gets this one.
    static constexpr qulonglong settingsKey = 0x6E41B7D2093FA58CULL;

    // Registered as a creatable QML type so QML can read the enums by name;
    // the program itself uses instance().
    explicit Commons(QObject* parent = nullptr);
    ~Commons() override;

    // Returns the shared instance; a Commons made with the public constructor, for example by QML,
    // is a separate object with its own application name, setting defaults, translators and engine
    // pointer.
    static Commons* instance();

    // These back CONSTANT properties, so QML bindings read them once and get no change signal;
    // their results must stay fixed while the program runs.
    QString branding() const;
    QString appName() const;
    bool isHelmix() const;

    // Settings. The application name must be set before the first access.
    void setSettingsApplicationName(const QString& name);
    QString settingsApplicationName() const { return m_settingsApplication; }
    QString settingsOrganisationName() const { return m_settingsOrganisation; }
    // What reading a plain (unencrypted) setting gives while the store does
    // not hold it yet. Set before any thread reads settings.
    void setSettingDefaults(const QVariantMap& defaults) { m_settingDefaults = defaults; }
    Q_INVOKABLE QVariant getSetting(const QString& name, bool encrypted = false, qulonglong key = 0) const;
    // The setting as text (an encrypted one decrypted as UTF-8), for the screens.
    Q_INVOKABLE QString getSettingText(const QString& name, bool encrypted = false) const;
    Q_INVOKABLE void setSetting(const QString& name, const QVariant& value, bool encrypted = false, qulonglong key = 0);
    Q_INVOKABLE void setDefaultSetting(const QString& name, const QVariant& value, bool encrypted = false, qulonglong key = 0);

    // Language: the QML engine (any object with a retranslate() slot) is
    // retranslated after each switch.
    void setEngine(QObject* engine);
    Q_INVOKABLE void setLanguage(const QString& locale);

    Q_INVOKABLE QString getSoftwareVersion() const;
    Q_INVOKABLE QString getRevisionString() const;
    Q_INVOKABLE QString generateGUID() const;

    // Takes any 32-bit code as uint, so values that are not DeviceType enumerators can be passed
    // without a cast.
    Q_INVOKABLE QString deviceTypeToString(uint deviceType, bool withBranding = true) const;
    Q_INVOKABLE QString deviceTypeToShortString(Commons::DeviceType deviceType, bool detailed = false) const;
    Q_INVOKABLE QString stateToString(int state) const;
    Q_INVOKABLE QString channelTypeToString(Commons::ChannelType type) const;
    Q_INVOKABLE QString getEventLevelString(int eventID) const;
    // An event as the modules' documents name it: three hexadecimal digits ("012").
    Q_INVOKABLE QString eventCode(int eventID) const;
    // How much an event matters, by its level: 0 system and information,
    // 1 warning, 2 error, 3 emergency (the screens colour them so).
    Q_INVOKABLE int eventSeverity(int eventID) const;
    // The current event a module keeps in bits 31..16 of its status register.
    Q_INVOKABLE int statusRegisterEvent(double statusRegister) const;
    Q_INVOKABLE bool isHx3Type(Commons::DeviceType type) const;
    Q_INVOKABLE bool isHx3CustomModule(uint type) const;
    Q_INVOKABLE QString getFwVersionString(int fwVersion) const;
    Q_INVOKABLE QString fwUpdateStateToString(int fwUpdateState) const;
    Q_INVOKABLE QString moduleTypeToString(Commons::ModuleTypes moduleType) const;
    Q_INVOKABLE QString moduleFlagsToString(Commons::ModuleFlags moduleFlags) const;
    Q_INVOKABLE QString functionIdToString(Commons::FunctionId functionId) const;
    Q_INVOKABLE QString systemStatusToString(quint8 status) const;
    Q_INVOKABLE QString getLegName(int legIndex) const;
    Q_INVOKABLE QString getLegIndex(QString LegName) const;
    Q_INVOKABLE QString moduleFunctionDescription(int moduleFunction) const;
    Q_INVOKABLE QString serial32ToString(uint serial) const;
    Q_INVOKABLE QString mediatorCommandToString(int command) const;
    Q_INVOKABLE QString productIdToString(uint productID) const;

    // Event-log vocabulary.
    Q_INVOKABLE QString argumentToString(LogEvent::LogEventArgType type, quint16 argument) const;
    // The event id is taken as a number: the screens pass what the model or a module gives them.
    Q_INVOKABLE QVariantMap getLogEntry(int event, quint16 argument, bool showArgument = true) const;
    // Neither this nor the static helpers below is Q_INVOKABLE, so only C++ calls them.
    QString measurementName(int measurement) const;
    static QString valueStatusToString(quint8 flags);
    static QString watchdogSourceToString(quint8 source);
    static QString configErrorToString(quint16 argument);
    static QString mcErrorBitToString(quint16 argument);
    static QString mcErrorToString(quint16 argument);
    static QVariantMap splitDuration(quint64 seconds);
    static QString formatDuration(quint64 seconds);

    // Helpers for the lower layers, not exposed to QML.
    static bool isKnownDeviceType(uint type);
    // Works on data[offset] up to data[offset + length - 1]; the caller keeps that range inside
    // the buffer.
    static quint16 crc16(const char* data, qsizetype offset, qsizetype length);
    static quint16 crc16(const QByteArray& data) { return crc16(data.constData(), 0, data.size()); }

signals:
    // QML handlers are named "on" plus the capitalised signal name, so this signal's handler is
    // onOnShowToast.
    void onShowToast(QString message, Commons::ToastDuration duration);
    void languageChanged();

private:
    static bool isHx3Code(uint type);
    static bool isCustomModuleCode(uint type);

    // One event's entry: the kind of argument the event carries, in the type argumentToString
    // takes, and its texts.
    struct CatalogueRecord {
        LogEvent::LogEventArgType argType;
        // Raw C strings that the record does not own; they must outlive the catalogue, as string
        // literals do.
        const char* text;
        const char* description;
    };
    static const QMap<quint16, CatalogueRecord>& eventCatalogue();
    static const CatalogueRecord* findEvent(quint16 eventId);

    // Bound to the map eventCatalogue() returns; as a reference it must be set in the
    // constructor's initialiser list, and that map must outlive every Commons.
    const QMap<quint16, CatalogueRecord>& m_eventCatalogue;
    // Const, so only the application part of the settings identity can change.
    const QString m_settingsOrganisation = QStringLiteral("Pandor");
    QString m_settingsApplication = QStringLiteral("undefined");
    // Assigned by setSettingDefaults without a lock, so a write while another thread reads would
    // be a data race; that is why the order rule above holds.
    QVariantMap m_settingDefaults;
    QTranslator m_appTranslator;
    QTranslator m_qtTranslator;
    // QPointer turns null by itself when the engine object is destroyed, so a destroyed engine is
    // seen as absent instead of dangling.
    QPointer<QObject> m_engine;
};
