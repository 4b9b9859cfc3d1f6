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
os.makedirs(os.path.join(here, "corpus", "report"), exist_ok=True)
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

# numo-report: one byte of switches (1 English, 2 DOS host, 4 host log there, 8 NUMO.LOG there,
# 16 -o report.html, 32 --to 01/03/1999, 64 and 128 the read size), then the extra words of the
# command line, the host log and NUMO.LOG, separated by "|~|".
def source(path):
    with open(os.path.join(here, "..", path), "rb") as f:
        return f.read()

sample_host = source("examples/station/SYSTEM/TSTHWIN.LOG")
sample_runs = source("tests/report/NUMO.LOG")
def host(call, date, time="08:15"):
    return f"{call:<22}{date} {time}  00:04:10 1200 baud"
def activity(date, call, word, label="comando"):
    return f"{date}  09:07:30 {call} {label}: {word}  "
months = crlf(*[host(f"QQ{i % 7}ABC-{i % 3}", f"{1 + i % 28:02d}/{1 + i % 12:02d}/{1990 + i % 13}")
                for i in range(60)])
window = crlf(*[host(f"QQ{i % 40}X", f"{1 + i % 28:02d}/{1 + i // 28 % 3:02d}/1999", f"{i % 24:02d}:00")
                for i in range(90)])
hostile_host = crlf(host("<script>x</script>", "20/02/1999"), host('"onload=x', "21/02/1999"),
                    host("&amp;&", "22/02/1999")) + b"QQ\x85\xc4\x01\x1b\x7f" + b" " * 15 + b"23/02/1999 08:00\r\n"
hostile_runs = crlf(activity("20/02/1999", "<b>QQ</b>", "<SCRIPT>"),
                    activity("21/02/1999", "QQ1XYZ", "\"'&", "command")) + b"22/02/1999  08:17:00 Q comando: \x8a\x1b\x07  \r\n"
ctrl_z_runs = crlf(activity("27/02/1999", "QQ1XYZ", "VER")) + b"\x1a" + crlf(
    activity("28/02/1999", "QQ2ABC", "TODAY")) + activity("01/03/1999", "Q", "C").encode() + b"\x1a" + crlf(
    activity("01/03/1999", "QQ3DEF", "REG"))
ctrl_z_host = crlf(host("QQ1XYZ", "28/02/1999")) + b"\x1a" + crlf(host("QQ2ABC", "01/03/1999"))
skipped = crlf("", "short", "QQ1XYZ                5/3/1999 10:00", "QQ2ABC                31/02/1999 10:00",
               host("QQ1XYZ", "01/03/1999", "ab:cd"))

def report_seed(switches, words, host_log, runs=b""):
    write("report", bytes([switches]) + b"|~|".join([words.encode("cp437"), host_log, runs]))

report_seed(4 | 8, "--to 24/12/2026", sample_host, sample_runs)
report_seed(1 | 2 | 4 | 8 | 64, "--to=24/12/2026 --from 01/12/2026", sample_host, sample_runs)
report_seed(4 | 8 | 16 | 32, "", months, crlf("FILE LOG - NUMO v.1.6.1w - Febbraio", "") + ctrl_z_runs)
report_seed(4 | 32 | 128, "", window)
report_seed(4 | 8 | 32 | 1, "", hostile_host, hostile_runs)
report_seed(4 | 8 | 64 | 128, "--to 01/03/1999", ctrl_z_host, ctrl_z_runs)
report_seed(4 | 8 | 32, "", skipped, crlf("x", "y", "01/03/1999  09:07:30 Q no label", ""))
report_seed(4, "", b"")
report_seed(8, "", b"", sample_runs)                                    # no host log
report_seed(4 | 8, "--from 31/02/2026", sample_host, sample_runs)      # bad usage
report_seed(4 | 8, "--from 02/03/1999 --to 01/03/1999", window, b"")   # bad period
report_seed(4 | 8, "-o PG\\NUMO.LOG", sample_host, sample_runs)        # a station file
report_seed(4 | 8, "-o page.html --lang en", sample_host, sample_runs)
report_seed(4, "--help", sample_host)
report_seed(4, "--version", sample_host)

