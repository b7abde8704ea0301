#pragma once

#include "core/config.h"

#include <QString>
#include <QStringList>

// The command line of vantorctl: one command, its operands and the options
// shared by all commands. Numbers are decimal or 0x-prefixed hexadecimal.
struct CtlArguments {
    QString command;
    QStringList operands;
    QString iface = QStringLiteral("virtualcan:can0");
    QString busServer; // "tcp://host:port" of the virtual bus, empty for the default
    QString type;      // forced value type of read and write
    int timeoutMs = 3000;
    int repeat = 1;     // of read, for measurements
    int durationMs = 0; // of monitor; 0 runs until interrupted
    // Of every single SDO transfer that gets no answer: as often as the program tries.
    int attempts = int(kaco::Config::repeats_on_sdo_timeout) + 1;
    QString logFile;    // monitor writes the trace there
    bool json = false;
    bool clear = false;
    bool segmented = false;
    bool quiet = false; // monitor: no decoded frames on stdout
    bool fast = false;  // replay: no pauses between frames
    bool help = false;

    // Fills the fields from argv (without the program name). On failure, error
    // names the offending word.
    bool parse(const QStringList& words, QString& error);

    // A number in decimal or 0x hexadecimal no larger than max.
    static bool number(const QString& text, quint64 max, quint64& value);
    // Like number, with the error naming what the text should have been.
    static bool number(const QString& text, quint64 max, const QString& what, quint64& value, QString& error);
};
