#!/usr/bin/env bash
# The import check against listings in the form objdump -p prints them, without building a
# program: a listing of reviewed imports passes; a Vista function (GetTickCount64, which the
# winpthread runtime imports), a DLL not on the list and an import by ordinal each fail, named.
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
listing() {  # NAME [EXTRA BLOCK LINE...]: a program importing three reviewed functions
    {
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

tail_line="FAIL: imports not on pe-imports-xp.txt; check each in the Win32 API reference"

listing clean
expect clean 0 "   clean.exe: 3 imports, all on the reviewed list" ""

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
expect empty 1 "" "FAIL: $work/empty.exe: no import table found
$tail_line"

[ "$failures" = 0 ] || exit 1
echo "import check: planted imports found"
