#!/usr/bin/env python3
"""Writes devices/resources/srdomap.bin, the SRDO layout of the two CPUs.

Each CPU (node 1 on leg A, node 2 on leg B) sends its access level in its first
SRDO (0x101 and 0x103): 0x3120 sub 1 (32 bits) then 0x3120 sub 3 (8 bits). The
others carry objects of the CPU dictionary: stage status 0x3130, safety counter
0x3120 sub 2, error register 0x1001, function access 0x3031, function switches
0x3030 and measurements 0x3210; CPU 1 sends three more fast-status SRDOs. CPU 1
uses COB-IDs 0x101 + 4k, CPU 2 0x103 + 4k (the inverted copies take the next
even COB-ID). The simulator's CPUs publish the same layout.

Format (QDataStream, big-endian): count qint8; per mapping COB-ID qint16, node
qint8, map count qint8; per map index qint16, sub qint8, length qint8,
position qint8, signed bool.
"""
import struct
import sys

U8, U16, U32, I32 = (8, False), (16, False), (32, False), (32, True)


def cpu_srdos(extra):
    frames = [
        [(0x3120, 1, U32), (0x3120, 3, U8)],
        [(0x3130, s, U8) for s in range(1, 9)],
        [(0x3130, s, U8) for s in range(9, 14)] + [(0x3120, 2, U8), (0x1001, 0, U8)],
        [(0x3031, s, U8) for s in range(1, 8)],
        [(0x3030, s, U16) for s in range(1, 5)],
        [(0x3030, s, U16) for s in range(5, 8)],
        [(0x3210, 1, I32), (0x3210, 2, I32)],
        [(0x3210, 3, I32), (0x3210, 4, I32)],
    ]
    if extra:
        for k in range(3):
            frames.append([(0x3030, 2 * k + 1, U16), (0x3030, 2 * k + 2, U16)]
                          + [(0x3130, s, U8) for s in range(4 * k + 1, 4 * k + 5)])
    return frames


def layout():
    mappings = []
    for node, extra in ((1, True), (2, False)):
        for k, frame in enumerate(cpu_srdos(extra)):
            entries = [(index, sub, kind[0], kind[1]) for index, sub, kind in frame]
            mappings.append((0x101 + 2 * (node - 1) + 4 * k, node, entries))
    return mappings


def serialize(mappings):
    out = bytearray(struct.pack('>b', len(mappings)))
    for cob_id, node, entries in sorted(mappings):
        out += struct.pack('>hbb', cob_id, node, len(entries))
        offset = 0
        for index, sub, length, signed in entries:
            position = 64 - offset - length
            out += struct.pack('>hbbb?', index - 0x10000 if index > 0x7FFF else index, sub, length, position, signed)
            offset += length
    return bytes(out)


if __name__ == '__main__':
    data = serialize(layout())
    path = sys.argv[1] if len(sys.argv) > 1 else 'devices/resources/srdomap.bin'
    with open(path, 'wb') as f:
        f.write(data)
    print(path, len(data), 'bytes')
