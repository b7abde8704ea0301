.pragma library

// How the database browser treats a column: which control edits it and how
// its value reads. Control types are the DbManControlType values.

var CONTROLTYPE_TEXT = 0
var CONTROLTYPE_DATETIME = 1
var CONTROLTYPE_DEVICETYPE = 2
var CONTROLTYPE_EVENTID = 3
var CONTROLTYPE_CANLEG = 4
var CONTROLTYPE_PASSWORD = 5

var timeColumns = ["timestamp", "lastmodified", "creationdate", "deactivationdate", "lastsync"]

function controlType(column) {
    var name = String(column).toLowerCase()
    if (timeColumns.indexOf(name) >= 0)
        return CONTROLTYPE_DATETIME
    if (name === "devtypenumber")
        return CONTROLTYPE_DEVICETYPE
    if (name === "eventid")
        return CONTROLTYPE_EVENTID
    if (name === "leg")
        return CONTROLTYPE_CANLEG
    if (name === "password")
        return CONTROLTYPE_PASSWORD
    return CONTROLTYPE_TEXT
}

// Seconds since the epoch as local date and time; 0 and empty stay as they are.
function formatTime(seconds) {
    var number = Number(seconds)
    if (seconds === "" || seconds === null || seconds === undefined || isNaN(number) || number <= 0)
        return seconds === null || seconds === undefined ? "" : String(seconds)
    var d = new Date(number * 1000)
    function two(n) { return n < 10 ? "0" + n : String(n) }
    return d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" + two(d.getDate()) + " "
            + two(d.getHours()) + ":" + two(d.getMinutes()) + ":" + two(d.getSeconds())
}

// "yyyy-MM-dd hh:mm:ss" (local time) or plain seconds back to seconds; NaN when neither.
function parseTime(text) {
    var t = String(text).trim()
    if (/^\d+$/.test(t))
        return Number(t)
    var m = /^(\d{4})-(\d{2})-(\d{2})[ T](\d{2}):(\d{2})(?::(\d{2}))?$/.exec(t)
    if (!m)
        return NaN
    var d = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]), Number(m[4]), Number(m[5]), Number(m[6] || 0))
    return Math.floor(d.getTime() / 1000)
}

// The value as a technician reads it; `commons` turns codes into words.
function displayText(type, value, commons) {
    if (value === null || value === undefined)
        return ""
    switch (type) {
    case CONTROLTYPE_DATETIME:
        return formatTime(value)
    case CONTROLTYPE_DEVICETYPE:
        return value === "" ? "" : commons.deviceTypeToString(Number(value), false)
    case CONTROLTYPE_EVENTID:
        return value === "" ? "" : commons.getLogEntry(Number(value), 0, false).text
    case CONTROLTYPE_CANLEG:
        return value === "" ? "" : commons.getLegName(Number(value))
    case CONTROLTYPE_PASSWORD:
        return value === "" ? "" : "••••••"
    }
    return String(value)
}

// Width of a column in the table, by what it holds.
function columnWidth(type) {
    switch (type) {
    case CONTROLTYPE_DATETIME: return 170
    case CONTROLTYPE_EVENTID: return 260
    case CONTROLTYPE_CANLEG: return 70
    }
    return 130
}

// Columns a user enters or edits: not the key, not the change time the model
// keeps itself, and for a new entry not its state (new rows are active).
function editableColumns(columns, key, forNewEntry) {
    var result = []
    for (var i = 0; i < columns.length; ++i) {
        var name = columns[i]
        if (name === key || name === "lastmodified" || (forNewEntry && name === "idstate"))
            continue
        result.push(name)
    }
    return result
}
