#!/usr/bin/env bash
# The import check against listings in the form objdump -p prints them, without building a
# program: an XP program of reviewed imports passes; a Vista function (GetTickCount64, which the
# winpthread runtime imports), a DLL not on the list, an import by ordinal and a PE header that
# asks for Vista each fail, named.
#
# usage: planted_import_test.sh CHECK_SCRIPT
set -uo pipefail

check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# objdump -p's import tables, as the check reads them; "objdump" here just prints the file.
printf '#!/bin/sh\ncat "$2"\n' > "$work/objdump" && chmod +x "$work/objdump"
export NUMO_OBJDUMP=$work/objdump
listing() {  # NAME [EXTRA BLOCK LINE...]: an XP program importing three reviewed functions
    {
        printf 'Magic\t\t\t010b\t(PE32)\nMajorSubsystemVersion\t%s\nMinorSubsystemVersion\t%s\n' \
            "${subsystem%.*}" "${subsystem#*.}"
        printf 'The Import Tables (interpreted .idata section contents)\n'
        printf ' vma:            Hint    Time      Forward  DLL       First\n'
        printf '\tDLL Name: KERNEL32.dll\n\tvma:  Hint/Ord Member-Name Bound-To\n'
        printf '\t49630\t  141  CloseHandle\n\t49716\t  746  GetStdHandle\n'
        shift
        for line in "$@"; do printf '%s\n' "$line"; done
        printf '\n\tDLL Name: msvcrt.dll\n\tvma:  Hint/Ord Member-Name Bound-To\n'
        printf '\t499b6\t  931  exit\n\n'
    } > "$work/$1.exe"
}

expect() {  # NAME EXIT_CODE STDOUT STDERR
    "$check" "$work/$1.exe" > "$work/out" 2> "$work/err"
    local code=$?
    [ "$code" = "$2" ] || fail "$1: exit code $code, expected $2"
    [ "$(cat "$work/out")" = "$3" ] || fail "$1: printed '$(cat "$work/out")', expected '$3'"
    [ "$(cat "$work/err")" = "$4" ] || fail "$1: reported '$(cat "$work/err")', expected '$4'"
}

tail_line="FAIL: programs that Windows XP cannot run; check each new import in the Win32 API reference before adding it to pe-imports-xp.txt"

subsystem=5.1
listing clean
expect clean 0 "   clean.exe: Windows 5.1, 3 imports, all on the reviewed list" ""

subsystem=6.0
listing vistaheader
expect vistaheader 1 "" "FAIL: vistaheader.exe asks for Windows 6.0 (subsystem version); XP's loader takes at most 5.1
$tail_line"
subsystem=5.1

listing vista $'\t49730\t  760  GetTickCount64'
expect vista 1 "" "FAIL: vista.exe imports GetTickCount64 from kernel32.dll, which is not on the reviewed list
$tail_line"

listing otherdll "" $'\tDLL Name: USER32.dll\n\tvma:  Hint/Ord Member-Name Bound-To\n\t49800\t  520  MessageBoxA'
expect otherdll 1 "" "FAIL: otherdll.exe imports MessageBoxA from user32.dll, which is not on the reviewed list
$tail_line"

listing ordinal $'\t49740\t    17  <none>'
expect ordinal 1 "" "FAIL: ordinal.exe imports <ordinal 17> from kernel32.dll, which is not on the reviewed list
$tail_line"

printf 'no import tables here\n' > "$work/empty.exe"
expect empty 1 "" "FAIL: $work/empty.exe: no PE header found
$tail_line"

[ "$failures" = 0 ] || exit 1
echo "import check: planted imports found"
