.pragma library

// Rules the screens share. Pure functions of what the caller reads off the
// controller objects, so they can be tested on their own.

// The page of the system view (relative to qmlVantor/) and whether the
// diagnostic mode must be left because the user may not work in it.
function systemViewPage(loggedIn, hasDevices, hasDiagnosticCpu, hasCpu, isTechnician) {
    if (!loggedIn)
        return { page: "main_default.qml", leaveDiagnosticMode: false }
    if (!hasDevices)
        return { page: "main_welcome.qml", leaveDiagnosticMode: false }
    if (hasDiagnosticCpu)
        return isTechnician ? { page: "SystemView/SysViewDiagnostic.qml", leaveDiagnosticMode: false }
                            : { page: "", leaveDiagnosticMode: true }
    if (hasCpu)
        return { page: "SystemView/SysViewCPUs.qml", leaveDiagnosticMode: false }
    return { page: "SystemView/SysViewLoadingAndTileView.qml", leaveDiagnosticMode: false }
}

// The page of the stand-alone dashboard: a document relative to qmlVantor/,
// "loading" for the loading tile, or "panel" for the control panel.
function standalonePage(loggedIn, deviceCount, standaloneCount) {
    if (!loggedIn)
        return "main_default.qml"
    if (deviceCount === 0)
        return "main_welcome.qml"
    return standaloneCount === 0 ? "loading" : "panel"
}

var emailPattern = /^\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+$/

function isEmailAddress(text) {
    return emailPattern.test(text)
}

function canSubmitSignUp(firstName, lastName, company, email) {
    return firstName.trim().length > 0 && lastName.trim().length > 0 && company.trim().length > 0
            && isEmailAddress(email.trim())
}

// Release channels from branch rows ({name, label}): one per name, sorted by
// lower-case label; without any the single channel "master" labelled "stable".
function releaseChannels(rows) {
    var seen = {}
    var channels = []
    for (var i = 0; i < rows.length; ++i) {
        var name = String(rows[i].name || "")
        if (name.length === 0 || seen[name])
            continue
        seen[name] = true
        channels.push({ name: name, label: String(rows[i].label || name) })
    }
    channels.sort(function (a, b) {
        var x = a.label.toLowerCase(), y = b.label.toLowerCase()
        return x < y ? -1 : x > y ? 1 : 0
    })
    if (channels.length === 0)
        channels.push({ name: "master", label: "stable" })
    return channels
}

function indexOfChannel(channels, name) {
    for (var i = 0; i < channels.length; ++i)
        if (channels[i].name === name)
            return i
    return -1
}

// Height of the firmware update dialog: its content plus room for the header
// and buttons, at least 400 and at most the window.
function updateDialogHeight(windowHeight, contentHeight) {
    return Math.min(windowHeight, Math.max(400, 250 + contentHeight))
}

// The update service writes its flags as text.
function isFlagSet(text) {
    return text === "1" || text === "true"
}

// Whole percent of a progress that may come as a fraction (0..1) or a percentage.
function percent(progress, isFraction) {
    var p = isFraction ? progress * 100 : progress
    return Math.max(0, Math.min(100, Math.round(p)))
}

// An event's code: the low 12 bits of its id as three upper-case hex digits.
function eventCode(eventId) {
    var code = (eventId & 0xFFF).toString(16).toUpperCase()
    while (code.length < 3)
        code = "0" + code
    return code
}

// Colour of an event by its level (upper four bits of the id).
function eventColor(eventId, normalColor) {
    var level = eventId & 0xF000
    if (level <= 0x2000)
        return normalColor
    if (level <= 0x3000)
        return "yellowgreen"
    if (level <= 0x4000)
        return "yellow"
    return "crimson"
}

// A database time (seconds since the epoch) as local date and time.
function timeText(seconds) {
    var d = new Date(Number(seconds) * 1000)
    function two(n) { return n < 10 ? "0" + n : "" + n }
    return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate()) + " "
            + two(d.getHours()) + ":" + two(d.getMinutes()) + ":" + two(d.getSeconds())
}
