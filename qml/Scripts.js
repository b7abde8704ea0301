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

// A 32-bit code as the modules document it: "0x" and eight upper-case hexadecimal digits.
function hex32(value) {
    return "0x" + ("00000000" + (value >>> 0).toString(16).toUpperCase()).slice(-8)
}

var emailPattern = /^\w+([-+.']\w+)*@\w+([-.]\w+)*\.\w+$/

function isEmailAddress(text) {
    return emailPattern.test(text)
}

function canSubmitSignUp(firstName, lastName, company, email) {
    return firstName.trim().length > 0 && lastName.trim().length > 0 && company.trim().length > 0
            && isEmailAddress(email.trim())
}

// Release channels of a user: the branches ({idbranch, name, label}) the user
// is assigned to (branch-user rows {idbranch, idstate}), one per name, sorted
// by lower-case label; without any the single channel "master" labelled "stable".
function releaseChannels(branches, assignments) {
    var assigned = {}
    for (var a = 0; a < assignments.length; ++a)
        if (Number(assignments[a].idstate) === 1)
            assigned[String(assignments[a].idbranch)] = true
    var seen = {}
    var channels = []
    for (var i = 0; i < branches.length; ++i) {
        var name = String(branches[i].name || "")
        if (name.length === 0 || seen[name] || !assigned[String(branches[i].idbranch)])
            continue
        seen[name] = true
        channels.push({ name: name, label: String(branches[i].label || name) })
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

// A flag that may come as a boolean or as text (the update service's records,
// settings read back from their file).
function isFlagSet(value) {
    return value === true || value === "1" || value === "true"
}

// Whole percent of a progress that may come as a fraction (0..1) or a percentage.
function percent(progress, isFraction) {
    var p = isFraction ? progress * 100 : progress
    return Math.max(0, Math.min(100, Math.round(p)))
}

// A database time (seconds since the epoch) as local date and time.
function timeText(seconds) {
    var d = new Date(Number(seconds) * 1000)
    function two(n) { return n < 10 ? "0" + n : "" + n }
    return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate()) + " "
            + two(d.getHours()) + ":" + two(d.getMinutes()) + ":" + two(d.getSeconds())
}

// --- Stand-alone accelerator module ---------------------------------------

// Whether bit `bit` of an input or output group is set.
function bitSet(value, bit) {
    return ((Number(value) >> bit) & 1) === 1
}

// What the control panel writes when the module becomes ready: the input
// polarity when it is not 0xBC, the log level when it is "all" or "system"
// (then "warning"), and "save" when either was written.
function panelStartWrites(polarity, logLevel) {
    var writePolarity = Number(polarity) !== 0xBC
    var writeLogLevel = Number(logLevel) <= 1
    return { polarity: writePolarity, logLevel: writeLogLevel, save: writePolarity || writeLogLevel }
}

// Five error-field rows from the codes a module reports (strings or numbers);
// missing ones are 0.
function errorRows(codes) {
    var rows = []
    for (var i = 0; i < 5; ++i)
        rows.push(codes && i < codes.length ? (Number(codes[i]) || 0) : 0)
    return rows
}

// --- Accelerator curves -------------------------------------------------------

var curvePresets = {
    flat: [0, 4, 9, 15, 23, 32, 42, 53, 66, 82, 100],
    linear: [0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100],
    steep: [0, 16, 31, 45, 57, 68, 78, 87, 94, 98, 100]
}

// The eleven points of a curve text ("0,10,...,100"), or null when it does
// not hold exactly eleven numbers.
function parseCurve(text) {
    var parts = String(text === undefined || text === null ? "" : text).split(",")
    if (parts.length !== 11)
        return null
    var points = []
    for (var i = 0; i < parts.length; ++i) {
        var t = parts[i].trim()
        if (t.length === 0 || isNaN(Number(t)))
            return null
        points.push(Number(t))
    }
    return points
}

function curveText(points) {
    return points.join(",")
}

// Point i set to `value`: whole percent, kept between its neighbours; the
// first point stays 0 and the last 100.
function clampPoint(points, i, value) {
    if (i <= 0)
        return 0
    if (i >= 10)
        return 100
    return Math.max(points[i - 1], Math.min(points[i + 1], Math.round(value)))
}

// The points with point i moved (clamped), as a new array.
function movePoint(points, i, value) {
    var next = points.slice()
    next[i] = clampPoint(points, i, value)
    return next
}

// A stand-alone module reports its serial numbers as packed numbers.
function isPackedSerial(text) {
    return /^\d+$/.test(String(text))
}

// --- Parameter wizard ------------------------------------------------------------

// Key of a parameter in a configuration set: set, device type, parameter.
function settingKey(setID, deviceType, paramID) {
    return setID + "-" + deviceType + "-" + paramID
}

// A set row's key without its leading set id and dash ("<device type>-<parameter>").
function settingKeyInSet(settingID, setID) {
    var prefix = setID + "-"
    return settingID.indexOf(prefix) === 0 ? settingID.substring(prefix.length) : settingID
}

// What a logged-in user (id and role) may change of another user: a manager
// edits a user (itself, the users assigned to it as an instructor, anyone from
// technician up) whose role is not above its own; nobody changes its own role
// or login name; login names and assignments change from technician up.
function userEditRights(editorID, editorRole, user, assignedToEditor) {
    var self = Number(user.iduser) === editorID
    var edit = Number(user.idrole) <= editorRole && (self || editorRole >= 3 || (editorRole >= 2 && assignedToEditor))
    return { edit: edit, role: edit && !self, username: edit && !self && editorRole >= 3, assign: edit && !self && editorRole >= 3 }
}
