"""Writes a ZIP again, the same for the same files: the entries in name order, each dated DATE
(seconds since 1970, as UTC), with its Unix mode and no other attribute (no access or change
time, no owner), compressed at the best level.

usage: python3 zip-rewrite.py ZIP DATE
"""
import os
import sys
import time
import zipfile

path, date = sys.argv[1], int(sys.argv[2])
stamp = time.gmtime(max(date, 315532800))[:6]  # a ZIP's dates begin with 1980
with zipfile.ZipFile(path) as source:
    entries = [(info, source.read(info)) for info in source.infolist()]
entries.sort(key=lambda entry: entry[0].filename)
with zipfile.ZipFile(path + ".new", "w") as target:
    for old, data in entries:
        info = zipfile.ZipInfo(old.filename, stamp)
        info.create_system = 3  # Unix, so that the mode below is read
        info.external_attr = old.external_attr & 0xFFFF0010  # the mode, and the folder mark
        if old.is_dir():
            info.compress_type = zipfile.ZIP_STORED
        else:
            info.compress_type = zipfile.ZIP_DEFLATED
        target.writestr(info, data, compresslevel=9)

os.replace(path + ".new", path)
