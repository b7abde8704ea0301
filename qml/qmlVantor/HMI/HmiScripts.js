.pragma library

.import DeviceTypeEnum 1.0 as Types

// Which view shows an HMI device, which catalogue entry holds the angle its
// moving part follows, and how far that part can go. Angles are in degrees.

var T = Types.DeviceType

// File name (without ".qml") of the device's 3-D view; empty for no HMI.
function viewFor(deviceType) {
    switch (deviceType) {
    case T.DEVTYPE_HMI_MICROWHEEL:
    case T.DEVTYPE_HMI_MICROWHEEL_FF:
        return "MicroWheel"
    case T.DEVTYPE_HMI_TILTER:
        return "Tilter"
    case T.DEVTYPE_HMI_SLIDER:
        return "Slider"
    case T.DEVTYPE_HMI_2WJS:
    case T.DEVTYPE_HMI_2WJGB:
    case T.DEVTYPE_HMI_4WJ:
    case T.DEVTYPE_HMI_4WJ_FFP:
    case T.DEVTYPE_HMI_4WJ_FF:
        return "Joystick"
    case T.DEVTYPE_HMI_BRAKE_LEVER:
        return "BrakeLever"
    }
    return ""
}

// The angle entry the view follows: the steering axis for wheels and
// steering joysticks, the gas/brake axis otherwise.
function angleEntry(deviceType) {
    switch (deviceType) {
    case T.DEVTYPE_HMI_MICROWHEEL:
    case T.DEVTYPE_HMI_MICROWHEEL_FF:
    case T.DEVTYPE_HMI_2WJS:
    case T.DEVTYPE_HMI_4WJ:
    case T.DEVTYPE_HMI_4WJ_FFP:
    case T.DEVTYPE_HMI_4WJ_FF:
        return "hmi.steerAngle"
    }
    return "hmi.gasAngle"
}

// Largest angle either way, as the device can be moved.
function angleLimit(deviceType) {
    switch (deviceType) {
    case T.DEVTYPE_HMI_TILTER:
    case T.DEVTYPE_HMI_BRAKE_LEVER:
        return 50
    case T.DEVTYPE_HMI_2WJS:
    case T.DEVTYPE_HMI_2WJGB:
    case T.DEVTYPE_HMI_4WJ:
    case T.DEVTYPE_HMI_4WJ_FFP:
    case T.DEVTYPE_HMI_4WJ_FF:
        return 120
    case T.DEVTYPE_HMI_MICROWHEEL:
    case T.DEVTYPE_HMI_MICROWHEEL_FF:
        return 800
    }
    return 1000
}

// An angle in degrees, held within the device's limit.
function degrees(angle, limit) {
    var d = Number(angle)
    if (isNaN(d))
        return 0
    return Math.max(-limit, Math.min(limit, d))
}
