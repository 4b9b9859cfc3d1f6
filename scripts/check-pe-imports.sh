#!/usr/bin/env bash
# Lists every function that each Windows program imports (objdump -p) and fails on any DLL or
# function that is not on the reviewed list beside this script, pe-imports-xp.txt: the functions
# that Windows XP SP3 (32-bit programs) and XP x64 / Server 2003 (64-bit programs) have. It also
# fails on a PE header that asks for a later Windows than those. A new
# import, from NUMO or from the runtime the compiler links in, cannot slip in unnoticed: it fails
# here until its minimum Windows version has been checked and it is added to the list.
#
# usage: scripts/check-pe-imports.sh EXE...
#   NUMO_OBJDUMP names the objdump to use (default: the MinGW-w64 one, which reads both
#   processors' programs); the tests point it at `cat` to feed a listing instead of a program.
set -euo pipefail

list="$(cd "$(dirname "$0")" && pwd)/pe-imports-xp.txt"
[ $# -gt 0 ] || { echo "usage: $0 EXE..." >&2; exit 2; }
objdump=${NUMO_OBJDUMP:-}
if [ -z "$objdump" ]; then
    for candidate in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
        if command -v "$candidate" > /dev/null; then objdump=$candidate; break; fi
    done
fi
[ -n "$objdump" ] || { echo "FAIL: no MinGW-w64 objdump (binutils-mingw-w64)" >&2; exit 2; }

# The reviewed list: "DLL FUNCTION MINIMUM WHERE-CHECKED", '#' starts a comment.
allowed=$(awk '!/^[[:space:]]*(#|$)/ { print tolower($1) " " $2 }' "$list" | sort -u)

failures=0
for exe in "$@"; do
    listing=$("$objdump" -p "$exe")
    # The loader of XP refuses a program that asks for a later Windows in its PE header: at most
    # 5.1 for 32-bit programs (PE32), 5.2 for 64-bit ones (PE32+).
    version=$(awk '$1 == "Magic" { magic = $2 }
                   $1 == "MajorSubsystemVersion" { major = $2 }
                   $1 == "MinorSubsystemVersion" { minor = $2 }
                   END { if (magic != "") print magic, major "." minor, major * 100 + minor }' <<< "$listing")
    read -r magic asked asked_number <<< "$version"
    case "${magic:-}" in
        010b) oldest=5.1 oldest_number=501 ;;
        020b) oldest=5.2 oldest_number=502 ;;
        *) echo "FAIL: $exe: no PE header found" >&2; failures=$((failures + 1)); continue ;;
    esac
    header_ok=yes
    if [ "$asked_number" -gt "$oldest_number" ]; then
        echo "FAIL: $(basename "$exe") asks for Windows $asked (subsystem version); XP's loader takes at most $oldest" >&2
        header_ok=no
    fi
    # Each import table block starts with "DLL Name: X" and lists "vma hint name" lines; an
    # import by ordinal has no name and is reported as such.
    imports=$(awk '
        /^[[:space:]]*DLL Name:/ { dll = tolower($3); next }
        dll != "" && /^[[:space:]]*$/ { dll = ""; next }
        dll != "" && /^\t[0-9a-fA-F]+\t/ {
            name = $NF
            if (NF < 3 || name ~ /^<none>$/ || name ~ /^[0-9]+$/) name = "<ordinal " $2 ">"
            print dll " " name
        }' <<< "$listing" | sort -u)
    if [ -z "$imports" ]; then
        echo "FAIL: $exe: no import table found" >&2
        failures=$((failures + 1))
        continue
    fi
    unknown=$(comm -23 <(echo "$imports") <(echo "$allowed"))
    if [ -n "$unknown" ]; then
        while read -r dll function; do
            echo "FAIL: $(basename "$exe") imports $function from $dll, which is not on the reviewed list" >&2
        done <<< "$unknown"
        failures=$((failures + 1))
    elif [ "$header_ok" = no ]; then
        failures=$((failures + 1))
    else
        echo "   $(basename "$exe"): Windows $asked, $(wc -l <<< "$imports") imports, all on the reviewed list"
    fi
done
[ "$failures" = 0 ] || { echo "FAIL: programs that Windows XP cannot run; check each new import in the Win32 API reference before adding it to $(basename "$list")" >&2; exit 1; }
