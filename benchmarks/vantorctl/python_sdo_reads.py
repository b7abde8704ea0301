#!/usr/bin/python3
"""Baseline of the read benchmark: a plain CANopen master in Python on
python-can (Debian's python3-can), reading 0x1000/0 of a node with expedited
SDO uploads one after another over the virtual CAN bus.

usage: python_sdo_reads.py PORT NODE COUNT   -> prints the reads per second
"""
import socket
import sys
import time

import can


class VirtualBus(can.BusABC):
    """python-can's bus interface for the virtual CAN bus's line protocol."""

    def __init__(self, channel="can0", port=35468, **kwargs):
        super().__init__(channel=channel, **kwargs)
        self._channel = channel.encode()
        self._socket = socket.create_connection(("127.0.0.1", port))
        self._socket.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self._socket.sendall(b"connect:" + self._channel + b"\n")
        self._buffer = b""

    def send(self, msg, timeout=None):
        flags = (b"R" if msg.is_remote_frame else b"") + (b"X" if msg.is_extended_id else b"")
        self._socket.sendall(b"%s:%d#%s#%s\n" % (self._channel, msg.arbitration_id, flags, bytes(msg.data).hex().encode()))

    def _recv_internal(self, timeout):
        self._socket.settimeout(timeout)
        while b"\n" not in self._buffer:
            try:
                chunk = self._socket.recv(65536)
            except socket.timeout:
                return None, False
            if not chunk:
                return None, False
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        ident, flags, payload = line.strip().split(b"#")
        return can.Message(arbitration_id=int(ident), is_extended_id=b"X" in flags,
                           is_remote_frame=b"R" in flags, data=bytes.fromhex(payload.decode())), False

    def shutdown(self):
        super().shutdown()
        self._socket.close()


def read(bus, node, index, sub):
    request = bytes([0x40, index & 0xFF, index >> 8, sub, 0, 0, 0, 0])
    bus.send(can.Message(arbitration_id=0x600 + node, is_extended_id=False, data=request))
    while True:
        answer = bus.recv(1.0)
        if answer is None:
            raise TimeoutError("no answer")
        if answer.arbitration_id == 0x580 + node and answer.data[1:4] == request[1:4]:
            if answer.data[0] & 0xE0 != 0x40:
                raise RuntimeError("abort %s" % answer.data.hex())
            return int.from_bytes(answer.data[4:8], "little")


def main():
    port, node, count = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    bus = VirtualBus(port=port)
    time.sleep(0.05)  # the server has taken the connect line
    read(bus, node, 0x1000, 0)
    start = time.perf_counter()
    for _ in range(count):
        read(bus, node, 0x1000, 0)
    print("%.1f" % (count / (time.perf_counter() - start)))
    bus.shutdown()


if __name__ == "__main__":
    main()
