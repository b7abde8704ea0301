#!/usr/bin/env python3
"""Writes devices/resources/srdomap.bin, the SRDO layout of the two CPUs.

Each CPU (node 1 on leg A, node 2 on leg B) sends its access level in its
first SRDO (0x101 and 0x103): 0x3120 sub 1 (32 bits) then 0x3120 sub 3 (8 bits).
The other SRDOs carry the leg's live values: CPU 1 in object 0x3210, CPU 2 in
0x3211, five entries per SRDO (three signed 16-bit, two unsigned 8-bit), except
the last one, which has four. The simulator's CPUs publish the same layout.

Format (QDataStream, big-endian): count qint8; per mapping COB-ID qint16, node
qint8, map count qint8; per map index qint16, sub qint8, length qint8,
position qint8, signed bool.
"""
import struct
import sys


def layout():
    mappings = []
    access = [(0x3120, 1, 32, False), (0x3120, 3, 8, False)]
    mappings.append((0x101, 1, access))
    mappings.append((0x103, 2, access))
    next_sub = {1: 1, 2: 1}
    for i in range(17):
        node = 1 if i % 2 == 0 else 2
        index = 0x3210 if node == 1 else 0x3211
        kinds = [(16, True), (16, True), (16, True), (8, False), (8, False)]
        if i == 16:
            kinds = kinds[:4]
        entries = []
        for length, signed in kinds:
            entries.append((index, next_sub[node], length, signed))
            next_sub[node] += 1
        mappings.append((0x105 + 2 * i, node, entries))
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
