#!/usr/bin/env python3
"""Writes a station whose logs hold many distinct keys, for numo-report's peak memory: a host log
of CALLERS lines, each a call sign of its own, and a NUMO.LOG of RUNS lines, each with a call
sign and a command word of its own. Days run back from 24/12/2026, a few hundred lines a day.

usage: distinct_logs.py STATION_DIR CALLERS RUNS
"""
import datetime
import os
import sys

DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def base36(n, width):
    text = ""
    for _ in range(width):
        n, d = divmod(n, 36)
        text = DIGITS[d] + text
    return text


def day_texts(count, per_day):
    last = datetime.date(2026, 12, 24)
    for i in range(count):
        yield (last - datetime.timedelta(days=(count - 1 - i) // per_day)).strftime("%d/%m/%Y")


def write_lines(path, lines):
    with open(path, "wb") as out:
        batch = []
        for line in lines:
            batch.append(line)
            if len(batch) == 100000:
                out.write("".join(batch).encode("ascii"))
                batch = []
        out.write("".join(batch).encode("ascii"))


def main():
    station, callers, runs = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    for folder in ("PG", "SYSTEM", "REGISTER"):
        os.makedirs(os.path.join(station, folder), exist_ok=True)
    write_lines(os.path.join(station, "SYSTEM", "TSTHWIN.LOG"),
                (f"{'Q' + base36(i, 5) + '-1':<22}{date} 10:{i % 60:02d}  00:04:10\r\n"
                 for i, date in enumerate(day_texts(callers, 5000))))
    header = ["FILE LOG - NUMO v.1.6.1w - Febbraio\r\n", "\r\n"]
    write_lines(os.path.join(station, "PG", "NUMO.LOG"),
                header + [f"{date}  10:{i % 60:02d}:00 R{base36(i, 5)} comando: W{base36(i, 5)} X \r\n"
                          for i, date in enumerate(day_texts(runs, 500))])


main()
