#!/usr/bin/env bash
# Fails when a build's programs lose a hardening that the build gives them: the flags each target
# is compiled and linked with (as CMake wrote them into the build tree), and what those flags
# leave in the programs, as far as a static program shows it:
#   Linux (ELF): a PIE (a static PIE where the C library has rcrt1.o; Debian's armhf has none),
#     read-only relocations and immediate binding, the stack protector's checks in NUMO's own
#     functions, the control-flow marks at their entries (x86-64: endbr64; arm64: paciasp), and
#     hardening-check (devscripts) with no "no" other than those a static program always gets;
#   Windows (PE): DEP and ASLR marks (NX_COMPAT, DYNAMIC_BASE, 64-bit also HIGH_ENTROPY_VA) with
#     the relocations ASLR needs, and the stack protector's checks in NUMO's own functions.
# The build tree's programs are checked, not the packaged ones: stripped programs have no
# function names left to find NUMO's code by.
#
# usage: scripts/check-hardening.sh BUILD_DIR...
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: $0 BUILD_DIR..." >&2; exit 2; }
command -v hardening-check > /dev/null || { echo "FAIL: hardening-check is missing (devscripts)" >&2; exit 2; }

programs=(numo-it-win numo-it-dos numo-en-win numo-report)
failures=0

fail() {  # MESSAGE
    echo "FAIL: $1" >&2
    failures=$((failures + 1))
}

# The lines hardening-check prints for every static program, whatever its flags: it looks for the
# stack protector and fortified calls among the functions a program imports, and a static program
# imports none (they are linked in, and checked here in the code instead); the x86 control-flow
# mark is kept by the linker only when every object has it, and the C library's static archive
# has none (arm programs never carry it).
explained_static=(
    " Stack protected: no, not found!"
    " Control flow integrity: no, not found!"
)
# A static program that is not a PIE (armhf) has no dynamic section at all: nothing is bound at
# run time, so there is no lazy binding to turn off.
explained_fixed_address=(
    " Position Independent Executable: no, normal executable!"
    " Immediate binding: no, not found!"
)

# FLAGS_FILE WANTED...: each flag is among the file's words.
flags_have() {
    local file=$1 flag
    shift
    for flag in "$@"; do
        grep -qw -- "$flag" "$file" || fail "${file#"$build"/} lacks $flag"
    done
}

# DISASSEMBLY PATTERN: how many of NUMO's own functions (C++ names in namespace numo) have a
# line that matches PATTERN (an awk regular expression).
numo_functions_with() {
    awk -v pattern="$2" '
        /^[0-9a-f]+ <.*>:$/ { numo = ($2 ~ /^<_+ZN4numo/); counted = 0; next }
        numo && !counted && $0 ~ pattern { n++; counted = 1 }
        END { print n + 0 }' "$1"
}

# DISASSEMBLY INSTRUCTION: how many of NUMO's own functions begin with INSTRUCTION.
numo_functions_starting_with() {
    awk -v instruction="$2" '
        /^[0-9a-f]+ <.*>:$/ { numo = ($2 ~ /^<_+ZN4numo/); first = 1; next }
        numo && first && NF >= 2 { if ($2 == instruction) n++; first = 0 }
        END { print n + 0 }' "$1"
}

check_elf() {  # PROGRAM
    local program=$1 name machine objdump type fixed=no found=() dis count line
    name=$(basename "$program")
    machine=$(readelf -h "$program" | sed -n 's/^ *Machine: *//p')
    case "$machine" in
        *X86-64*) objdump=objdump ;;
        AArch64) objdump=aarch64-linux-gnu-objdump ;;
        ARM) objdump=arm-linux-gnueabihf-objdump ;;
        *) fail "$name: unknown machine '$machine'"; return ;;
    esac
    command -v "$objdump" > /dev/null || { fail "$name: $objdump is missing"; return; }
    if readelf -lW "$program" | grep -q 'program interpreter'; then
        fail "$name: not a static program"
        return
    fi
    type=$(readelf -h "$program" | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p')
    case "$type/$machine" in
        DYN/*) found+=("static PIE") ;;
        EXEC/ARM) fixed=yes found+=("static at a fixed address (no rcrt1.o)") ;;
        *) fail "$name: $type, not a static PIE" ;;
    esac
    if readelf -lW "$program" | grep -q '^ *GNU_RELRO '; then
        found+=(RELRO)
    else
        fail "$name: no read-only relocations (GNU_RELRO)"
    fi
    if [ "$fixed" = no ]; then
        if readelf -dW "$program" | grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*\bNOW\b'; then
            found+=(BIND_NOW)
        else
            fail "$name: no immediate binding (BIND_NOW)"
        fi
    fi

    dis=$(mktemp)
    "$objdump" -d --no-show-raw-insn "$program" > "$dis"
    count=$(numo_functions_with "$dis" '<__stack_chk_fail>')
    [ "$count" -gt 0 ] || fail "$name: no function of NUMO checks its stack (-fstack-protector-strong)"
    found+=("stack protector in $count functions")
    count=$(numo_functions_with "$dis" '<__[a-z]*_chk>')
    found+=("fortified calls in $count")
    case "$machine" in
        *X86-64*)
            count=$(numo_functions_starting_with "$dis" endbr64)
            [ "$count" -gt 0 ] || fail "$name: no function of NUMO begins with endbr64 (-fcf-protection)"
            found+=("endbr64 at $count entries")
            ;;
        AArch64)
            count=$(numo_functions_with "$dis" '\tpaciasp')
            [ "$count" -gt 0 ] || fail "$name: no function of NUMO signs its return address (-mbranch-protection)"
            found+=("paciasp in $count")
            ;;
    esac
    rm -f "$dis"

    while IFS= read -r line; do
        case "$line" in
            *": no"*"(ignored)") continue ;;
            *": no"*) ;;
            *) continue ;;
        esac
        printf '%s\n' "${explained_static[@]}" | grep -qxF -- "$line" && continue
        if [ "$fixed" = yes ]; then
            printf '%s\n' "${explained_fixed_address[@]}" | grep -qxF -- "$line" && continue
        fi
        fail "$name: hardening-check:$line"
    done < <(hardening-check "$program" 2> /dev/null || true)
    (IFS=,; echo "   $name (${machine##* }): ${found[*]}" | sed 's/,/, /g')
}

check_pe() {  # PROGRAM
    local program=$1 name objdump listing magic found=() dis count
    name=$(basename "$program")
    for objdump in x86_64-w64-mingw32-objdump i686-w64-mingw32-objdump; do
        command -v "$objdump" > /dev/null && break
    done
    listing=$("$objdump" -p "$program")
    magic=$(awk '$1 == "Magic" { print $2; exit }' <<< "$listing")
    local wanted=(NX_COMPAT DYNAMIC_BASE) mark
    [ "$magic" = 020b ] && wanted+=(HIGH_ENTROPY_VA)
    for mark in "${wanted[@]}"; do
        # The marks are listed one a line under DllCharacteristics.
        grep -qx "[[:space:]]*$mark" <<< "$listing" || fail "$name: no $mark mark"
    done
    found+=("${wanted[@]}")
    if "$objdump" -h "$program" | grep -q ' \.reloc '; then
        found+=(.reloc)
    else
        fail "$name: no .reloc section: ASLR cannot move it"
    fi
    dis=$(mktemp)
    "$objdump" -d --no-show-raw-insn "$program" > "$dis"
    count=$(numo_functions_with "$dis" '<_+stack_chk_fail>')
    [ "$count" -gt 0 ] || fail "$name: no function of NUMO checks its stack (-fstack-protector-strong)"
    found+=("stack protector in $count functions")
    count=$(numo_functions_with "$dis" '<_+[a-z]*_chk>')
    found+=("fortified calls in $count")
    rm -f "$dis"
    (IFS=,; echo "   $name: ${found[*]}" | sed 's/,/, /g')
}

for build in "$@"; do
    build=$(cd "$build" && pwd)
    echo "== $build"
    # The processor the build is for, read from one of its programs.
    windows=no
    if [ -e "$build/numo-it-win.exe" ]; then
        windows=yes
        machine=pe32
        x86_64-w64-mingw32-objdump -p "$build/numo-it-win.exe" | grep -q '^Magic[[:space:]]*020b' && machine=pe32+
    elif [ -e "$build/numo-it-win" ]; then
        machine=$(readelf -h "$build/numo-it-win" | sed -n 's/^ *Machine: *//p')
    else
        fail "$build: no numo-it-win"
        continue
    fi
    # The flags each target is built with: a change to the build that drops one fails here even
    # where the code shows no trace of it (stack clash probes appear only in frames over a page).
    for target in numo_core numo_report "${programs[@]}"; do
        flags=$build/CMakeFiles/$target.dir/flags.make
        link=$build/CMakeFiles/$target.dir/link.txt
        [ -f "$flags" ] || { fail "$build: no $target.dir/flags.make (a build by CMake's Makefiles is checked)"; continue; }
        flags_have "$flags" -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Werror=format-security
        case "$machine" in
            *X86-64*) flags_have "$flags" -fstack-clash-protection -fcf-protection ;;
            AArch64) flags_have "$flags" -fstack-clash-protection -mbranch-protection=standard ;;
            ARM) flags_have "$flags" -fstack-clash-protection ;;
        esac
        # The libraries' link.txt archives; the programs' links it.
        case "$target" in numo_core | numo_report) continue ;; esac
        case "$machine" in
            pe32+) flags_have "$link" -fstack-protector-strong -Wl,--nxcompat -Wl,--dynamicbase \
                -Wl,--high-entropy-va ;;
            pe32) flags_have "$link" -fstack-protector-strong -Wl,--nxcompat -Wl,--dynamicbase ;;
            *) flags_have "$link" -Wl,-z,relro -Wl,-z,now ;;
        esac
    done
    for program in "${programs[@]}"; do
        if [ "$windows" = yes ]; then
            check_pe "$build/$program.exe"
        else
            check_elf "$build/$program"
        fi
    done
done
[ "$failures" = 0 ] || { echo "FAIL: $failures hardening check(s) failed" >&2; exit 1; }
