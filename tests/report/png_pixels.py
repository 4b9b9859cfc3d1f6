#!/usr/bin/env python3
"""Finds the charts of a screenshot and counts the bar pixels in each.

usage: png_pixels.py SCREENSHOT.png BAR_RRGGBB BACKGROUND_RRGGBB
A chart is a run of rows each holding at least 20 pixels of the charts' background colour, exact
to one step as the page's white is close to it (every row of a chart shows its background beside
the bars, but for its base line; the headings and tables between the charts do not). Prints "charts=N" and the bar pixels of each chart, top to bottom. Reads 8-bit RGB or RGBA
PNGs, not interlaced, with zlib only.
"""
import struct
import sys
import zlib


def rows_of(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit("unsupported PNG: depth %d colour %d interlace %d" % (depth, colour, interlace))
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        yield line, step
        previous = line


def near(line, x, colour, within):
    return all(abs(line[x + k] - colour[k]) <= within for k in range(3))


def main():
    path, bar, background = sys.argv[1], bytes.fromhex(sys.argv[2]), bytes.fromhex(sys.argv[3])
    charts, last_row = [], None
    for y, (line, step) in enumerate(rows_of(path)):
        pixels = range(0, len(line), step)
        if sum(1 for x in pixels if near(line, x, background, 1)) < 20:
            continue
        # A chart's base line crosses it: rows a few apart are the same chart.
        if last_row is None or y - last_row > 4:
            charts.append(0)
        last_row = y
        charts[-1] += sum(1 for x in pixels if near(line, x, bar, 8))
    print("charts=%d %s" % (len(charts), " ".join(str(c) for c in charts)))


main()
