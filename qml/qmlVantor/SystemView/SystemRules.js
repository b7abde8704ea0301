.pragma library

// The rules of the system pages: how the CPUs' stage status and system status
// read, which module firmware counts as current.
// Pure functions, tested on their own.

// The system status: the upper four bits of the stage status' sub-index 0x0D.
function systemStatus(stage13) {
    return (Number(stage13) >> 4) & 0x0F
}

// The channels a pane's tint raises for a system status, or null for states that keep the tint.
function statusChannels(status) {
    switch (status) {
    case 1: return { r: false, g: true, b: false }   // normal
    case 2: return { r: true, g: true, b: false }    // warning
    case 3: case 4: case 5: case 6: return { r: true, g: false, b: false }
    default: return null
    }
}

// A pane's background tinted for a status: the channels not raised are scaled
// by the factor (0.95 on a light theme, 0.5 on a dark one), so the raised ones
// stand out. `base` is {r, g, b} in 0..1; null keeps the tint the pane had.
function paneTint(base, status, dark) {
    var raised = statusChannels(status)
    if (!raised)
        return null
    var f = dark ? 0.5 : 0.95
    return { r: raised.r ? base.r : base.r * f, g: raised.g ? base.g : base.g * f, b: raised.b ? base.b : base.b * f }
}

// Stage status (object 0x3130) of a firmware whose interface version is above
// 0x00080000: rows of three 2-bit codes (Steer, Gas, Brake at bits 6, 4, 2) and
// the battery and car interface codes of sub-index 0x0B (bits 7-6 and 5-4).
// `subs` maps a sub-index to its value. Older firmware has no stage status: [].
var stageRows = [["EXT", 0x01], ["HMI", 0x03], ["CPU", 0x05], ["LNK", 0x07], ["ACT", 0x09]]
function hasStageStatus(interfaceVersion) {
    return Number(interfaceVersion) > 0x00080000
}
function stageStatus(interfaceVersion, subs) {
    if (!hasStageStatus(interfaceVersion))
        return { rows: [], battery: -1, carInterface: -1 }
    var rows = stageRows.map(function (row) {
        var v = Number(subs[row[1]] || 0)
        return { name: row[0], steer: (v >> 6) & 3, gas: (v >> 4) & 3, brake: (v >> 2) & 3 }
    })
    var b = Number(subs[0x0B] || 0)
    return { rows: rows, battery: (b >> 6) & 3, carInterface: (b >> 4) & 3 }
}

// A CPU's version from object 0x1018/3: upper and lower 16 bits.
function versionText(revision) {
    var v = Number(revision) >>> 0
    return (v >>> 16) + "." + (v & 0xFFFF)
}

// Whether a module's firmware counts as current: the latest release, and always for a
// battery. Without a known release there is nothing to compare with.
function firmwareCurrent(isBattery, fwVersion, latestVersion) {
    return isBattery || !latestVersion || fwVersion === latestVersion
}

// The hint of a module whose interface does not fit: [variant text?, version text?] as
// keys the page translates, in the order they are shown. Empty when it fits.
var versionCompatible = 2
var versionFirmwareOutdated = 0
function compatibilityHints(variantCompatible, versionCompatibility) {
    var hints = []
    if (!variantCompatible)
        hints.push("variant")
    if (versionCompatibility === versionFirmwareOutdated)
        hints.push("firmware")
    else if (versionCompatibility !== versionCompatible)
        hints.push("program")
    return hints
}

// Whether an expert may load a module behind a gateway: not ready, enumeration not started.
function canLoad(isExpert, isReady, progress) {
    return isExpert && !isReady && Number(progress) === 0
}
