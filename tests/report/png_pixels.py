#!/usr/bin/env python3
"""Counts the charts of a screenshot: the bands of rows that hold pixels of the bars' colour.

usage: png_pixels.py SCREENSHOT.png RRGGBB
Prints "bands=N pixels=M". Rows with bar pixels less than 24 rows apart are one band, so the
rows of one chart (bars with small gaps between them) make one band and charts under separate
headings make separate bands. Reads 8-bit RGB or RGBA PNGs, not interlaced, with zlib only.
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


def main():
    path, colour = sys.argv[1], bytes.fromhex(sys.argv[2])
    bands, pixels, last_row = 0, 0, None
    for y, (line, step) in enumerate(rows_of(path)):
        found = sum(1 for x in range(0, len(line), step)
                    if all(abs(line[x + k] - colour[k]) <= 8 for k in range(3)))
        if found:
            pixels += found
            if last_row is None or y - last_row >= 24:
                bands += 1
            last_row = y
    print("bands=%d pixels=%d" % (bands, pixels))


main()
