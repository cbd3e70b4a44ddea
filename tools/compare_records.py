#!/usr/bin/env python3
"""Compares two INDV.PED files field by field (the bytes after a string's
length carry no meaning) and prints every record whose fields differ.
Usage: tools/compare_records.py OLD/INDV.PED NEW/INDV.PED"""
import sys

FIELDS = [("name", 34), ("birth year", 4), ("death year", 4), ("christening year", 4),
          ("birth place", 33), ("death place", 33), ("christening place", 33), ("residence", 33)]


def records(path):
    data = open(path, "rb").read()
    for at in range(0, len(data), 190):
        r = data[at:at + 190]
        out = {"number": int.from_bytes(r[0:2], "little", signed=True)}
        pos = 2
        for name, cap in FIELDS:
            out[name] = r[pos + 1:pos + 1 + min(r[pos], cap)]
            pos += 1 + cap
        out["parent family"] = int.from_bytes(r[pos:pos + 2], "little", signed=True)
        yield out


old, new = list(records(sys.argv[1])), list(records(sys.argv[2]))
if len(old) != len(new):
    print(f"record counts differ: {len(old)} and {len(new)}")
for n, (a, b) in enumerate(zip(old, new)):
    for key in a:
        if a[key] != b[key]:
            print(f"record {n} {key}: {a[key]!r} -> {b[key]!r}")
