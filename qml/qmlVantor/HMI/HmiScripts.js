.pragma library

// Which view shows an HMI device, which dictionary entry holds the angle its
// moving part follows, and how far that part can go. Device types are the
// DeviceType values; angles are in degrees (the angle objects hold tenths).

var DEVTYPE_HMI_MICROWHEEL = 0x30020101
var DEVTYPE_HMI_MICROWHEEL_FF = 0x30020109
var DEVTYPE_HMI_TILTER = 0x30020206
var DEVTYPE_HMI_SLIDER = 0x30020306
var DEVTYPE_HMI_2WJS = 0x30020401
var DEVTYPE_HMI_2WJGB = 0x30020406
var DEVTYPE_HMI_4WJ = 0x30020507
var DEVTYPE_HMI_4WJ_FFP = 0x30020707
var DEVTYPE_HMI_4WJ_FF = 0x3002070F
var DEVTYPE_HMI_BRAKE_LEVER = 0x30020802

var steeringAngle = 0x3005
var gasBrakeAngle = 0x3105

// File name (without ".qml") of the device's 3-D view; empty for no HMI.
function viewFor(deviceType) {
    switch (deviceType) {
    case DEVTYPE_HMI_MICROWHEEL:
    case DEVTYPE_HMI_MICROWHEEL_FF:
        return "MicroWheel"
    case DEVTYPE_HMI_TILTER:
        return "Tilter"
    case DEVTYPE_HMI_SLIDER:
        return "Slider"
    case DEVTYPE_HMI_2WJS:
    case DEVTYPE_HMI_2WJGB:
    case DEVTYPE_HMI_4WJ:
    case DEVTYPE_HMI_4WJ_FFP:
    case DEVTYPE_HMI_4WJ_FF:
        return "Joystick"
    case DEVTYPE_HMI_BRAKE_LEVER:
        return "BrakeLever"
    }
    return ""
}

// Index of the angle object the view follows (sub-index 1): the steering
// axis for wheels and steering joysticks, the gas/brake axis otherwise.
function angleIndex(deviceType) {
    switch (deviceType) {
    case DEVTYPE_HMI_MICROWHEEL:
    case DEVTYPE_HMI_MICROWHEEL_FF:
    case DEVTYPE_HMI_2WJS:
    case DEVTYPE_HMI_4WJ:
    case DEVTYPE_HMI_4WJ_FFP:
    case DEVTYPE_HMI_4WJ_FF:
        return steeringAngle
    }
    return gasBrakeAngle
}

// Largest angle either way, as the device can be moved.
function angleLimit(deviceType) {
    switch (deviceType) {
    case DEVTYPE_HMI_TILTER:
    case DEVTYPE_HMI_BRAKE_LEVER:
        return 50
    case DEVTYPE_HMI_2WJS:
    case DEVTYPE_HMI_2WJGB:
    case DEVTYPE_HMI_4WJ:
    case DEVTYPE_HMI_4WJ_FFP:
    case DEVTYPE_HMI_4WJ_FF:
        return 120
    case DEVTYPE_HMI_MICROWHEEL:
    case DEVTYPE_HMI_MICROWHEEL_FF:
        return 800
    }
    return 1000
}

// The angle object's value in degrees, held within the device's limit.
function degrees(rawTenths, limit) {
    var d = Number(rawTenths) / 10
    if (isNaN(d))
        return 0
    return Math.max(-limit, Math.min(limit, d))
}
