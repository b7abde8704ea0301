#!/usr/bin/env python3
"""Writes the module dictionaries (CiA 306 electronic data sheets) of this folder.

The .eds files are generated from the tables below so that objects shared by
several module kinds are described once; edit the tables, run this script and
commit both. Usage: resources/eds/make_eds.py [output folder]
"""
import os
import sys

BOOLEAN, INTEGER8, INTEGER16, INTEGER32 = 0x0001, 0x0002, 0x0003, 0x0004
UNSIGNED8, UNSIGNED16, UNSIGNED32 = 0x0005, 0x0006, 0x0007
VISIBLE_STRING, OCTET_STRING = 0x0009, 0x000A


def var(index, name, dtype, access, default="0"):
    return (index, name, None, [(0, name, dtype, access, default)])


def rec(index, name, subs, object_type=0x9):
    """subs: list of (sub, name, type, access[, default]). Sub-index 0 (the
    number of the highest sub-index) and missing sub-indices in between are
    filled in so that SubNumber counts every sub-index from 0 to the highest."""
    by_sub = {s[0]: (s + ("0",))[:5] for s in subs}
    highest = max(by_sub)
    if 0 not in by_sub:
        by_sub[0] = (0, "Highest sub-index supported", UNSIGNED8, "ro", "0x%02X" % highest)
    for s in range(1, highest):
        by_sub.setdefault(s, (s, "Reserved %d" % s, UNSIGNED8, "ro", "0"))
    return (index, name, object_type, [by_sub[s] for s in sorted(by_sub)])


def array(index, name, count, sub_name, dtype, access, default="0", sub0=None):
    subs = [(s, "%s %d" % (sub_name, s), dtype, access, default) for s in range(1, count + 1)]
    if sub0:
        subs.append((0,) + sub0)
    return rec(index, name, subs, object_type=0x8)


# --- objects shared by module kinds ---------------------------------------

def communication(node_guarding=True):
    return [
        var(0x1000, "Device type", UNSIGNED32, "ro"),
        var(0x1001, "Error register", UNSIGNED8, "ro"),
        var(0x1002, "Manufacturer status register", UNSIGNED32, "ro"),
        array(0x1003, "Pre-defined error field", 8, "Standard error field", INTEGER32, "ro",
              sub0=("Number of errors", UNSIGNED8, "rw", "0")),
        var(0x1008, "Manufacturer device name", VISIBLE_STRING, "const", "Module"),
        rec(0x1010, "Store parameters", [(1, "Save all parameters", UNSIGNED32, "rw", "1")]),
        var(0x1017, "Producer heartbeat time", UNSIGNED16, "rw", "500"),
        identity(),
    ]


def identity():
    return rec(0x1018, "Identity object", [
        (1, "Vendor-ID", UNSIGNED32, "ro"),
        (2, "Product code", UNSIGNED32, "ro"),
        (3, "Revision number", UNSIGNED32, "ro"),
        (4, "Serial number", UNSIGNED32, "ro"),
    ])


def module_identity():
    """Identity, state and protection objects of every module of the system."""
    serial = lambda idx, name: rec(idx, name, [(s, "Serial part %d" % s, UNSIGNED16, "rw") for s in range(1, 5)])
    stamp = lambda idx, name: rec(idx, name, [(1, "High", UNSIGNED32, "rw"), (2, "Low", UNSIGNED32, "rw")])
    return [
        serial(0x2001, "Module serial number"),
        rec(0x2002, "Module version", [(1, "Generation", UNSIGNED16, "ro"), (2, "Major", UNSIGNED16, "rw"),
                                       (3, "Minor", UNSIGNED16, "rw")]),
        rec(0x2004, "Module state", [(1, "State", UNSIGNED8, "ro"), (2, "State command", UNSIGNED8, "rw"),
                                     (3, "Control word", UNSIGNED16, "rw")]),
        serial(0x2005, "PCB serial number"),
        rec(0x2006, "PCB version", [(1, "Generation", UNSIGNED16, "ro"), (2, "Variant", UNSIGNED16, "ro"),
                                    (3, "Revision", UNSIGNED16, "rw")]),
        var(0x2007, "Firmware version", INTEGER32, "ro"),
        var(0x2009, "Challenge", UNSIGNED32, "ro"),
        rec(0x200A, "CPU ID", [(1, "Low", UNSIGNED32, "ro"), (2, "High", UNSIGNED32, "ro")]),
        rec(0x200B, "Configuration", [(1, "Parameter count", UNSIGNED16, "ro"), (5, "Configuration CRC", UNSIGNED16, "ro")]),
        var(0x200D, "Challenge response", UNSIGNED32, "wo"),
        var(0x200E, "Leg", UNSIGNED8, "rw"),
        rec(0x2008, "Logging", [(4, "Log level", UNSIGNED8, "rw")]),
        stamp(0x2010, "Commissioning time"),
        stamp(0x2011, "Maintenance time"),
        stamp(0x2012, "Maintenance period"),
        rec(0x2013, "Interface", [(1, "Product ID", UNSIGNED32, "ro"), (2, "Interface variant", UNSIGNED32, "ro"),
                                  (3, "Interface version", UNSIGNED32, "ro")]),
    ]


def supply_outputs():
    return rec(0x3000, "Supply outputs", [(s, "Output %d" % s, BOOLEAN, "rw") for s in range(1, 8)])


def srdos():
    objects = []
    for n in range(1, 0x13):
        objects.append(rec(0x1300 + n, "SRDO %d communication parameter" % n, [
            (0, "Highest sub-index supported", UNSIGNED8, "ro", "6"),
            (1, "Direction", UNSIGNED8, "rw"),
            (2, "Refresh time", UNSIGNED16, "rw"),
            (3, "Safety related validation time", UNSIGNED8, "rw"),
            (4, "Transmission type", UNSIGNED8, "ro", "254"),
            (5, "COB-ID 1", UNSIGNED32, "rw"),
            (6, "COB-ID 2", UNSIGNED32, "rw"),
        ]))
        objects.append(array(0x1380 + n, "SRDO %d mapping parameter" % n, 8, "Mapped object", UNSIGNED32, "rw",
                             sub0=("Number of mapped objects", UNSIGNED8, "rw", "0")))
    return objects


def tpdos(count):
    objects = []
    for n in range(count):
        objects.append(rec(0x1800 + n, "TPDO %d communication parameter" % (n + 1), [
            (1, "COB-ID", UNSIGNED32, "rw", "$NODEID+0x%X" % (0x180 + 0x100 * (n % 4))),
            (2, "Transmission type", UNSIGNED8, "rw", "255"),
            (3, "Inhibit time", UNSIGNED16, "rw"),
            (4, "Compatibility entry", UNSIGNED8, "rw"),
            (5, "Event timer", UNSIGNED16, "rw"),
        ]))
        objects.append(array(0x1A00 + n, "TPDO %d mapping parameter" % (n + 1), 8, "Mapped object", UNSIGNED32, "rw",
                             sub0=("Number of mapped objects", UNSIGNED8, "rw", "0")))
    return objects


def program_objects():
    return [
        rec(0x1F50, "Program data", [(1, "Program data 1", OCTET_STRING, "wo", "")]),
        rec(0x1F51, "Program control", [(1, "Program control 1", UNSIGNED8, "rw")]),
        rec(0x1F56, "Application identification", [(1, "Application information 1", UNSIGNED32, "ro")]),
    ]


def axis(index, name):
    return rec(index, name, [(1, "Value", UNSIGNED16, "ro")])


# --- the dictionaries -------------------------------------------------------

def system_module(extra):
    return communication() + module_identity() + extra


CPU = system_module([
    supply_outputs(),
    rec(0x3001, "SD card event log", [
        (1, "Entry count", UNSIGNED32, "rw"), (2, "Requested entry", UNSIGNED32, "rw"),
        (3, "PCB serial number", UNSIGNED32, "ro"), (4, "Event", UNSIGNED32, "ro"),
        (5, "Time stamp", UNSIGNED32, "ro"), (6, "Number of starts", UNSIGNED32, "ro")]),
    rec(0x3002, "Gateway", [(1, "Address", UNSIGNED32, "rw"), (2, "Value", UNSIGNED32, "rw"),
                            (3, "Status", UNSIGNED16, "rw")]),
    rec(0x3003, "Gateway broadcast", [(1, "Address", UNSIGNED32, "ro"), (2, "Size", UNSIGNED8, "ro"),
                                      (3, "Value", UNSIGNED32, "ro")]),
    rec(0x3030, "Function switches", [(1, "Steer", UNSIGNED16, "rw"), (2, "Brake", UNSIGNED16, "rw"),
                                      (3, "Accelerate", UNSIGNED16, "rw"), (4, "Redundant operation", UNSIGNED16, "rw"),
                                      (5, "Gas limit", UNSIGNED16, "rw"), (6, "Emergency stop", UNSIGNED16, "rw"),
                                      (7, "Force override", UNSIGNED16, "rw")]),
    rec(0x3031, "Function access", [(s, "Access %d" % s, UNSIGNED8, "ro") for s in range(1, 8)]),
    rec(0x3120, "Safety data", [(1, "Safety state", UNSIGNED32, "ro"), (2, "Safety counter", UNSIGNED8, "ro"),
                                (3, "Access level", UNSIGNED8, "ro")]),
    var(0x3040, "System time", UNSIGNED32, "rw"),
    rec(0x3130, "Stage status", [(s, "Stage %d" % s, UNSIGNED8, "ro") for s in range(1, 0x0E)]),
    var(0x3200, "Module information status", UNSIGNED32, "ro"),
] + [rec(0x3200 + i, "Module information %d" % i, [
        (1, "Device type", UNSIGNED32, "ro"), (2, "Module serial number", UNSIGNED32, "ro"),
        (3, "PCB serial number", UNSIGNED32, "ro"), (4, "Firmware version", UNSIGNED32, "ro"),
        (5, "Node ID", UNSIGNED32, "ro"), (6, "Configuration CRC", UNSIGNED32, "ro")]) for i in range(1, 16)] + [
    rec(0x3210, "Measurement values", [(1, "OEM battery voltage", INTEGER32, "ro"),
                                       (2, "OEM battery current", INTEGER32, "ro")]
        + [(s, "Measurement %d" % s, INTEGER32, "ro") for s in range(3, 9)]
        + [(9, "System battery current", INTEGER32, "ro")]),
] + srdos())

HMI = system_module([
    axis(0x3001, "Steering raw channel 1"), axis(0x3003, "Steering raw channel 2"),
    rec(0x3005, "Steering angle", [(1, "Angle", INTEGER16, "ro")]),
    rec(0x3006, "Steering parameters", [(1, "Progressivity", UNSIGNED8, "rw"),
                                        (2, "Low pass filter coefficient", UNSIGNED8, "rw"),
                                        (3, "Invert direction", UNSIGNED8, "rw")]),
    rec(0x3007, "Steering feedback", [(1, "Stiffness", UNSIGNED16, "rw"), (2, "Damping", UNSIGNED16, "rw"),
                                      (3, "Friction", UNSIGNED16, "rw"), (4, "Max angle", UNSIGNED16, "rw"),
                                      (5, "Nominal current", UNSIGNED16, "rw")]),
    axis(0x3101, "Gas brake raw channel 1"), axis(0x3103, "Gas brake raw channel 2"),
    rec(0x3105, "Gas brake angle", [(1, "Angle", INTEGER16, "ro")]),
    rec(0x3106, "Gas brake parameters", [(1, "Gas progressivity", UNSIGNED8, "rw"),
                                         (2, "Brake progressivity", UNSIGNED8, "rw"),
                                         (3, "Gas dead zone", UNSIGNED16, "rw"), (4, "Brake dead zone", UNSIGNED16, "rw"),
                                         (5, "Low pass filter coefficient", UNSIGNED8, "rw")]),
])

MC = system_module([
    rec(0x3000, "Motor", [(1, "Position", INTEGER32, "ro"), (2, "Current", INTEGER16, "ro"),
                          (3, "Temperature", INTEGER16, "ro")]),
    rec(0x3010, "Actuator limits", [(1, "Torque or force limit", UNSIGNED16, "rw"), (2, "Velocity limit", UNSIGNED16, "rw"),
                                    (3, "Position limit", UNSIGNED16, "rw"), (4, "Assist torque", UNSIGNED16, "rw"),
                                    (5, "Pressure limit", UNSIGNED16, "rw")]),
])

AC = system_module([
    rec(0x3001, "Pedal channel types", [(s, "Channel %d type" % (s - 1), UNSIGNED8, "rw") for s in range(1, 4)]),
] + [obj for n, idx in enumerate((0x3010, 0x3020, 0x3030)) for obj in (
    rec(idx, "Pedal channel %d calibration" % n, [(1, "Zero", UNSIGNED16, "rw"), (2, "Minimum", UNSIGNED16, "rw"),
                                                  (3, "Maximum", UNSIGNED16, "rw")]),
    var(idx + 1, "Pedal channel %d raw" % n, UNSIGNED16, "ro"))])

CI = system_module([
    rec(0x3000, "Car data", [(1, "Vehicle speed", UNSIGNED16, "ro"), (2, "Gear", UNSIGNED8, "ro"),
                             (3, "Car data valid", UNSIGNED8, "ro")]),
])

BATTERY = system_module([
    rec(0x3000, "Battery", [(1, "Voltage", UNSIGNED32, "ro"), (2, "Current", INTEGER32, "ro"),
                            (3, "Temperature", INTEGER16, "ro"), (4, "State of charge", UNSIGNED8, "ro")]),
    var(0x3010, "Shipping mode", UNSIGNED8, "rw"),
])

# A board that left production without its kind: the kind written to 0x2003
# (behind the challenge, then saved) becomes its device type at the next start.
STATIC = system_module([
    var(0x2003, "Device type setting", UNSIGNED32, "rw"),
])

STANDALONE = communication() + [
    var(0x100A, "Manufacturer software version", INTEGER32, "ro"),
] + tpdos(6) + [
    rec(0x2001, "Module identity", [(1, "Module serial number", UNSIGNED32, "ro"), (2, "Module version", UNSIGNED32, "ro")]),
    rec(0x2002, "PCB identity", [(1, "PCB serial number", UNSIGNED32, "ro"), (2, "PCB version", UNSIGNED32, "ro")]),
    rec(0x2004, "Module state", [(1, "State", UNSIGNED8, "ro"), (2, "State command", UNSIGNED8, "rw")]),
    var(0x2006, "Gas brake overlap time", UNSIGNED16, "rw"),
    rec(0x2007, "Pedal channel types", [(s, "Channel %d type" % (s - 1), UNSIGNED8, "rw") for s in range(1, 4)]),
    rec(0x2008, "Event memory", [(1, "Stored events", UNSIGNED32, "ro"), (2, "Next event", UNSIGNED32, "ro"),
                                 (3, "Next event ticks", UNSIGNED32, "ro"), (4, "Log level", UNSIGNED8, "rw"),
                                 (5, "Event count", UNSIGNED32, "rw")]),
    var(0x200A, "Hill start allowed", UNSIGNED8, "rw"),
    rec(0x2100, "Analog HMI calibration", [(1, "Input 1 minimum", UNSIGNED16, "rw"), (2, "Input 2 minimum", UNSIGNED16, "rw"),
                                           (3, "Input 1 maximum", UNSIGNED16, "rw"), (4, "Input 2 maximum", UNSIGNED16, "rw"),
                                           (5, "Input 1 zero", UNSIGNED16, "rw"), (6, "Input 2 zero", UNSIGNED16, "rw")]),
    rec(0x2101, "Pedal calibration", [(s + 1, "Channel %d minimum" % s, UNSIGNED16, "rw") for s in range(3)]
        + [(s + 4, "Channel %d maximum" % s, UNSIGNED16, "rw") for s in range(3)]
        + [(s + 7, "Channel %d zero" % s, UNSIGNED16, "rw") for s in range(3)]),
    rec(0x2102, "EGAS adaptation curve", [(s + 1, "y%d" % (10 * s), UNSIGNED16, "rw") for s in range(11)]),
    rec(0x2103, "Digital HMI calibration", [(1, "Input 1 minimum", UNSIGNED16, "rw"), (2, "Input 2 minimum", UNSIGNED16, "rw"),
                                            (3, "Input 1 maximum", UNSIGNED16, "rw"), (4, "Input 2 maximum", UNSIGNED16, "rw"),
                                            (5, "Input 1 zero", UNSIGNED16, "rw"), (6, "Input 2 zero", UNSIGNED16, "rw")]),
    rec(0x6000, "Digital inputs", [(1, "Inputs 1 to 8", UNSIGNED8, "ro")]),
    rec(0x6002, "Digital input polarity", [(1, "Polarity 1 to 8", UNSIGNED8, "rw")]),
    rec(0x6003, "Digital outputs", [(1, "Outputs 1 to 8", UNSIGNED8, "ro")]),
    array(0x6401, "Analogue inputs", 0x0E, "Analogue input", INTEGER16, "ro"),
]

MINIMAL = [
    var(0x1000, "Device type", UNSIGNED32, "ro"),
    var(0x1001, "Error register", UNSIGNED8, "ro"),
    identity(),
]

BOOTLOADER = [
    var(0x1000, "Device type", UNSIGNED32, "ro"),
    var(0x1001, "Error register", UNSIGNED8, "ro"),
    var(0x1017, "Producer heartbeat time", UNSIGNED16, "rw", "500"),
    identity(),
] + program_objects()

BOOTLOADER_CPU = BOOTLOADER + [supply_outputs()]

FILES = {
    "minimal.eds": ("Minimal module", MINIMAL),
    "hx3_0_Static.eds": ("Module without device type", STATIC),
    "hx3_0_CPU_CAN2.eds": ("CPU module", CPU),
    "hx3_0_HMI.eds": ("HMI module", HMI),
    "hx3_0_MC.eds": ("Motor control module", MC),
    "hx3_0_AC.eds": ("Accelerator module of the system", AC),
    "ds401_3p_AC_c1.eds": ("Stand-alone accelerator module", STANDALONE),
    "hx3_0_CI.eds": ("Car interface module", CI),
    "helmix_3.0_Battery.eds": ("Battery module", BATTERY),
    "bootloader.eds": ("Module bootloader", BOOTLOADER),
    "bootloader_CPU.eds": ("CPU module bootloader", BOOTLOADER_CPU),
}


def write_object(out, index, name, object_type, subs):
    section = "%X" % index
    if object_type is None:
        _, _, dtype, access, default = subs[0]
        out.append("[%s]" % section)
        out.append("ParameterName=%s" % name)
        out.append("ObjectType=0x7")
        out.append("DataType=0x%04X" % dtype)
        out.append("AccessType=%s" % access)
        out.append("DefaultValue=%s" % default)
        out.append("PDOMapping=0")
        out.append("")
        return
    out.append("[%s]" % section)
    out.append("ParameterName=%s" % name)
    out.append("ObjectType=0x%X" % object_type)
    out.append("SubNumber=0x%X" % len(subs))
    out.append("")
    for sub, sub_name, dtype, access, default in subs:
        out.append("[%ssub%X]" % (section, sub))
        out.append("ParameterName=%s" % sub_name)
        out.append("ObjectType=0x7")
        out.append("DataType=0x%04X" % dtype)
        out.append("AccessType=%s" % access)
        out.append("DefaultValue=%s" % default)
        out.append("PDOMapping=0")
        out.append("")


def write_file(path, description, objects):
    objects = sorted(objects, key=lambda o: o[0])
    indices = [o[0] for o in objects]
    assert len(indices) == len(set(indices)), "object listed twice in " + path
    groups = {
        "MandatoryObjects": [i for i in indices if i in (0x1000, 0x1001, 0x1018)],
        "OptionalObjects": [i for i in indices if i not in (0x1000, 0x1001, 0x1018) and (i < 0x2000 or i >= 0x6000)],
        "ManufacturerObjects": [i for i in indices if 0x2000 <= i < 0x6000],
    }
    out = [
        "; %s. Generated by make_eds.py; edit the tables there." % description,
        "[FileInfo]",
        "FileName=%s" % os.path.basename(path),
        "FileVersion=1",
        "FileRevision=0",
        "EDSVersion=4.0",
        "Description=%s" % description,
        "CreationTime=12:00PM",
        "CreationDate=09-09-2024",
        "CreatedBy=Vantor",
        "",
        "[DeviceInfo]",
        "VendorName=Vantor",
        "ProductName=%s" % description,
        "BaudRate_10=0", "BaudRate_20=0", "BaudRate_50=0", "BaudRate_125=0", "BaudRate_250=0",
        "BaudRate_500=0", "BaudRate_800=0", "BaudRate_1000=1",
        "SimpleBootUpMaster=0",
        "SimpleBootUpSlave=1",
        "Granularity=8",
        "DynamicChannelsSupported=0",
        "GroupMessaging=0",
        "NrOfRXPDO=0",
        "NrOfTXPDO=%d" % len([i for i in indices if 0x1800 <= i < 0x1A00]),
        "LSS_Supported=0",
        "",
        "[DummyUsage]",
        "Dummy0001=0", "Dummy0002=0", "Dummy0003=0", "Dummy0004=0", "Dummy0005=0", "Dummy0006=0", "Dummy0007=0",
        "",
    ]
    for group in ("MandatoryObjects", "OptionalObjects", "ManufacturerObjects"):
        out.append("[%s]" % group)
        out.append("SupportedObjects=%d" % len(groups[group]))
        for n, index in enumerate(groups[group], 1):
            out.append("%d=0x%04X" % (n, index))
        out.append("")
    for obj in objects:
        write_object(out, *obj)
    with open(path, "w", newline="\r\n") as f:
        f.write("\n".join(out))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, (description, objects) in FILES.items():
        write_file(os.path.join(folder, name), description, objects)


if __name__ == "__main__":
    main()
