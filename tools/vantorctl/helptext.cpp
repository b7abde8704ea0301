/*
 * Holds the manual page that main prints for --help: the commands, options, exit status and
 * environment of vantorctl. The page is plain text laid out with spaces for a fixed-width
 * terminal. Nothing in it is computed or localised, so it reads the same whatever the options or
 * the environment.
 */
#include "helptext.h"

// Returns a pointer to a string literal, which has static storage, so the text stays valid for the
// whole run and must not be freed or written to. main passes it to fputs, which adds no newline,
// so the text itself ends with one.
const char* helpText()
{
    // The raw literal keeps the text exactly as laid out here, indentation and line breaks
    // included, and needs no escapes for the quotes or the # of the candump examples. It starts
    // right after R"( so the page opens with NAME, and it ends at the first )" sequence, so any
    // added text must not contain one. The exit codes 0, 1 and 2, the error prefix vantorctl:
    // error: and the one-object-per-line JSON match CtlExit and CtlOutput. Those values and the
    // defaults stated here are plain text and do not follow changes to the code.
    return R"(NAME
    vantorctl - service operations on a CANopen vehicle system from the shell

SYNOPSIS
    vantorctl [OPTIONS] COMMAND [OPERANDS]

DESCRIPTION
    Uses the CAN transport, the CANopen stack and the device management of Vantor.
    Numbers (NODE, INDEX, SUB, VALUE, --timeout) are decimal or 0x-prefixed hex.

COMMANDS
    list                        CAN interfaces that can be opened, as --iface takes them.
    eds FILE                    Entries of an EDS file: index/sub-index, type, access, name;
                                sorted by index and sub-index.
    read NODE INDEX SUB         Reads an entry by SDO; the type comes from the node's dictionary.
    write NODE INDEX SUB VALUE  Writes an entry by SDO, typed from the node's dictionary.
    nmt CMD NODE                Sends an NMT command: start, stop, preop, reset, resetcomm.
                                Succeeds once the node's heartbeat shows the new state
                                (boot-up after the resets).
    scan                        Nodes seen within --timeout, enumerated as the program does:
                                device type and its name, firmware, module and PCB serials.
    errors NODE [--clear]       The error fields (0x1003) of a node; --clear empties them first.
    monitor [--log FILE] [--quiet]
                                Frames on the bus, decoded: NMT, SYNC, EMCY, PDOs, SDO requests
                                and answers (aborts with their texts), heartbeats. Runs for
                                --duration MS, or until interrupted. --log FILE also writes the
                                frames as a candump log ("(seconds.micros) can0 123#11AA"),
                                29-bit identifiers and remote frames as they were; error and
                                CAN FD frames are left out of it, with a count at the end.
                                --quiet leaves out the decoded view.
    replay FILE [--fast]        Sends the frames of a candump log onto the bus, with their
                                recorded timing or, with --fast, back to back. The whole file
                                is checked first: a malformed line is reported with its number
                                and nothing is sent. Frames go out as recorded: 29-bit
                                identifiers as extended frames, remote frames ("705#R",
                                "705#R2") with their length. Flags after a frame (the R or T
                                of the direction) are read and ignored.
    log NODE                    The event memory of a standalone module, with the catalogue texts.
    sdlog                       The SD-card logs of the CPUs, with the catalogue texts.
    flash NODE FILE [--segmented]
                                Flashes an application image through the node's bootloader,
                                with progress on stderr; block transfer unless --segmented.
    dict NODE                   Loads the dictionary the program chooses for the node's device
                                type and reads every readable entry; entries left unanswered
                                get a second round at the end. Fails (exit 1) when any entry
                                could not be read, with "N of M entries failed" on stderr.

OPTIONS
    --iface NAME                Interface (default virtualcan:can0); see `vantorctl list`.
    --bus-server tcp://HOST:PORT
                                Server of the virtual CAN bus (virtualcan interfaces only).
    --type TYPE                 Forces the value type of read and write: uint8, uint16, uint32,
                                uint64, int8, int16, int32, int64, real32, real64, bool,
                                string, octets (hex bytes such as "01 a0 ff").
    --timeout MS                Wait for the interface, the nodes and for each step of an upload
                                or flashing (default 3000). An enumeration goes on while the
                                node keeps answering, up to ten times this.
    --attempts N                Attempts of each single SDO transfer that gets no answer
                                (default 3, as the program); an abort from the node is final.
    --repeat N                  Reads the entry N times (for measurements); prints the last value.
    --segmented                 Flash with segmented instead of block transfer.
    --clear                     Empty the error fields (errors).
    --duration MS               How long monitor runs (default: until interrupted).
    --log FILE                  Where monitor writes the candump log.
    --quiet                     monitor prints no decoded frames.
    --fast                      replay sends without the recorded pauses.
    --json                      One JSON object per result line.
    --help                      This page.

EXIT STATUS
    0 success, 1 the operation failed (unknown node, no answer, SDO abort, any entry of
    dict unread, unreadable or malformed file, interface missing), 2 bad usage (malformed number, unknown command or option).
    Every error is printed to stderr as "vantorctl: error: <cause>".

ENVIRONMENT
    VANTORCTL_DEBUG             When set, the libraries' log messages are shown.
)";
}
