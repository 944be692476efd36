#!/usr/bin/env python3
"""Writes select_three_devices.dat, the golden device-table image used by the
device tests. Written straight from the file layout (count, then 256 entries of
792 bytes: type, ticked, reserved, label, directory, module marker), without
the program's code, so the two can check each other."""
import struct
import sys
from pathlib import Path

ENTRY = 792
COUNT = 256


def field(text, size):
    raw = text.encode("cp1251") + b"\0"
    assert len(raw) <= size
    return raw + b"\0" * (size - len(raw))


def entry(dev_type, ticked, reserved, label, directory, mark):
    raw = struct.pack("<hh", dev_type, ticked) + reserved
    raw += field(label, 256) + field(directory, 512) + field(mark, 16)
    assert len(raw) == ENTRY
    return raw


def main():
    date = "05.03.26 10:15:00"
    entries = [entry(0, 0, b"\0" * 4, "", "", "")] * COUNT
    entries[0] = entry(5, 1, b"\0" * 4, "[ COM  ] K19 № 1234   [ " + date + " ] #0  Gas",
                       "/base/net/Dev_A/", "#0")
    entries[1] = entry(5, 0, b"\0" * 4, "[ COM  ] K19 № 1234   [ " + date + " ] #1  Gas",
                       "/base/net/Dev_A/", "#1")
    entries[2] = entry(1793, 1, b"\0" * 4, "[ K19A ] K19 № 77     [ " + date + " ] #0  Котельная",
                       "/base/loger/dev_b/", "#0")
    # A stale entry beyond the count: every entry is stored, used or not.
    entries[255] = entry(-2, 1, b"\x11\x22\x33\x44", "stale", "/old/", "ABCDEFGHIJKLMNO")
    image = struct.pack("<i", 3) + b"".join(entries)
    assert len(image) == 202756
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name(
        "select_three_devices.dat")
    out.write_bytes(image)


if __name__ == "__main__":
    main()
