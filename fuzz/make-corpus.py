#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (fuzz/corpus/). Re-run after changing it; the fuzzers'
own finds are added beside these seeds by hand, named after what they found."""
import os

here = os.path.dirname(os.path.abspath(__file__))

def crlf(*lines):
    return "".join(l + "\r\n" for l in lines).encode("cp437")

cfg = crlf("QQ9ZZZ", "3", "4", "UPLOAD", "N", "QQ9SYS", "Y", "-")
cfg_gate = crlf("QQ9ZZZ", "3", "3", "UPLOAD", "Y", "QQ9SYS", "N", "-", "")
log = crlf("QQ1XYZ-2  Port 1      01/03/1999 09:01:10 00:05:12",
           "QQ2ABC    Port 1      28/02/1999 10:00:00 00:01:00",
           "", " QQ3DEF   Port 2      01/03/1999 11:00:00",
           "QQ1XYZ    Port 2      01/03/1999 12:00:00 00:00:10") + b"x" * 90 + b"\r\nAB-CDEFGHIJ\nX\x1ATAIL"
reg = crlf("1", "QQ1XYZ", "MARIO", "ROSSI", "ROMA", "00100", "QQ0BBS", "JN61FW",
           "2", "ALL", "ANNA", "B" * 35, "MILANO", "20100", "QQ0BBS", "JN45NL") + b"\r\n"
info = crlf("QQ9ZZZ", "Name", "JN61FW", "QQ0BBS", "Citt\u00e0", *[f"field {i}" for i in range(6, 24)])
pgs = crlf("NUMO     Station information", "", "x" * 100)
srv = b"REQDIR\nREQFIL\n"
numolog = crlf("FILE LOG - NUMO v.1.6.1w - Febbraio", "")

commands = [
    ["QQ1XYZ-2", "x", "?"], ["QQ1XYZ", "x", "VER"], ["QQ1XYZ", "x", "time"],
    ["QQ1XYZ", "x", "TODAYC", "qq1xyz"], ["QQ1XYZ", "x", "TODAY"], ["Q", "x", "DATE", "01/03/1999"],
    ["Q", "x", "DATEC", "01/03/1999", "QQ1XYZ"], ["Q", "x", "C", "QQ1XYZ"], ["Q", "x", "ALL"],
    ["Q", "x", "COUNT", "ALL"], ["Q", "x", "COUNT", "COUNT"], ["QQ1XYZ", "x", "REG", "MY"],
    ["QQ9SYS", "x", "REG", "P", "QQ1XYZ"], ["QQ2", "x", "REG", "P", "QQ1XYZ"], ["Q", "x", "REG", "ALL"],
    ["Q", "x", "REG", "NAME", "MARIO"], ["Q", "x", "REG", "CITY", "ROMA"], ["Q", "x", "REG", "QQ1XYZ"],
    ["Q", "x", "INFO"], ["Q", "x", "SYS"], ["Q", "x", "PG"], ["Q", "x", "SERV"], ["Q", "x", "NOPE"], [],
]

def run_seed(profile, present, fault, amount, params, config=cfg, with_log=False):
    params = (params + [""] * 5)[:5]
    sections = [p.encode("cp437") for p in params] + [config, log, reg, info, pgs, srv,
                                                     numolog if with_log else b""]
    mask = present | (0x40 if with_log else 0)
    return bytes([profile, mask, fault, amount]) + b"|~|".join(sections)

os.makedirs(os.path.join(here, "corpus", "run"), exist_ok=True)
os.makedirs(os.path.join(here, "corpus", "reader"), exist_ok=True)
n = 0
def write(target, data):
    global n
    n += 1
    with open(os.path.join(here, "corpus", target, f"seed-{n:03d}"), "wb") as f:
        f.write(data)

for i, params in enumerate(commands):
    write("run", run_seed(i % 3, 0x3F, 0, 0, params, with_log=i % 2 == 0))
write("run", run_seed(0, 0x3F, 0, 0, ["QQ7NEW", "x", "VER"], config=cfg_gate))
write("run", run_seed(2, 0x3D, 0, 0, ["QQ1XYZ", "x", "VER"]))          # host log missing
write("run", run_seed(1, 0x3F, 1, 20, ["Q", "x", "ALL"]))               # output fails
write("run", run_seed(0, 0x3F, 2, 0, ["Q", "x", "VER"], with_log=True))  # log cannot be opened
write("run", run_seed(0, 0x3F, 4, 13, ["Q", "x", "C", "QQ1XYZ"]))        # a read fails
write("run", run_seed(0, 0x00, 7, 0, ["Q", "x", "VER"]))                 # nothing at all

for data in [b"\x01\x00AB\r\nCD\r\n", b"\x03\x05" + log, b"\x02\xff" + reg, b"\x07\x10" + srv,
             b"\x00\x00\x1a", b"\x05\x02" + b"y" * 600 + b"\r\n\r\r\n"]:
    write("reader", data)
