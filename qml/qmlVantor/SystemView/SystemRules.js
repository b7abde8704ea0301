.pragma library

// The rules of the system pages: how a pane is tinted, which module firmware
// counts as current. Pure functions, tested on their own.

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
