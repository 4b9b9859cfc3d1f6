#!/usr/bin/env bash
# Builds a package and checks it without installing anything on this machine: everything happens
# in a scratch folder under the build tree.
#
#   deb: the .deb holds the programs, the manual pages, the SysOp's README, the guide (compressed,
#        as every document over 4 KB) with its picture beside it, copyright, changelog and the
#        whole sample station; its version is the programs' with a Debian revision; the
#        description and the newest changelog entry name every program; the programs are static
#        PIEs (static on armhf); lintian, down to its pedantic, informational and experimental
#        tags, finds nothing that is not overridden with a reason; unpacked into a scratch root,
#        its manual pages carry the version and open for each program's name, and its programs
#        answer VER, --version and --check on the installed sample station (through EMULATOR,
#        e.g. qemu, when given); the .tar.gz holds the programs.
#   zip: the Windows ZIP holds one folder, numo-RELEASE (numo-1.6.1), with the four self-contained .exe files
#        that import only what Windows XP has, the Windows README, the guide and the licence as
#        plain .txt files for Notepad (UTF-8 with a byte-order mark, CR LF, at most 100
#        characters a line), the guide's picture and the whole sample station.
#
# usage: scripts/package-test.sh deb LINUX_BUILD_DIR [EMULATOR...]
#        scripts/package-test.sh zip WINDOWS_BUILD_DIR
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?usage: package-test.sh deb|zip BUILD_DIR [EMULATOR...]}
build=$(cd "${2:?build folder missing}" && pwd)
shift 2
emulator=("$@")
programs=(numo-it-win numo-it-dos numo-en-win)
export WINEDEBUG=-all

work=$build/package-test
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

version_of() {  # PROGRAM: its version text, from its build profile
    local short=${1#numo-}
    sed -n 's/.*\.versionText = "\([^"]*\)".*/\1/p' "$root/src/build/profile_${short//-/_}.cpp"
}

# Every file of the sample station, relative to it.
sample_files() { (cd "$root/examples/station" && find . -type f | sed 's#^\./##' | sort); }

same_station() {  # DIR: the sample station as shipped, byte for byte
    local file
    while IFS= read -r file; do
        cmp -s "$root/examples/station/$file" "$1/$file" || fail "$file of the sample differs in $1"
    done < <(sample_files)
}

notepad_text() {  # FILE: a text Notepad on Windows XP shows whole
    # UTF-8 with a byte-order mark (or, without one, CP1252 where every character fits, which is
    # not UTF-8 beyond ASCII: Notepad would take that for CP1252), CR LF after every line and no
    # CR or LF alone, at most 100 characters a line.
    python3 - "$1" <<'PYTHON' || fail "$1 is no text for Notepad"
import sys
path = sys.argv[1]
data = open(path, "rb").read()
name = path.rsplit("/", 1)[-1]
faults = []
if data.startswith(b"\xef\xbb\xbf"):
    try:
        text = data[3:].decode("utf-8")
    except UnicodeDecodeError as error:
        sys.exit(f"{name}: a byte-order mark, then no UTF-8: {error}")
else:
    try:
        data.decode("utf-8")
        if any(byte >= 0x80 for byte in data):
            sys.exit(f"{name}: UTF-8 without a byte-order mark")
    except UnicodeDecodeError:
        pass
    try:
        text = data.decode("cp1252")
    except UnicodeDecodeError as error:
        sys.exit(f"{name}: neither UTF-8 with a byte-order mark nor CP1252: {error}")
if not text.endswith("\r\n"):
    faults.append("the last line has no CR LF")
lines = text.split("\r\n")[:-1] if text.endswith("\r\n") else text.split("\r\n")
for number, line in enumerate(lines, 1):
    if "\r" in line or "\n" in line:
        faults.append(f"line {number}: a CR or LF alone")
    if len(line) > 100:
        faults.append(f"line {number}: {len(line)} characters")
if faults:
    sys.exit(f"{name}: " + "; ".join(faults[:5]))
PYTHON
}

package_deb() {
    rm -f "$build"/numo_*.deb "$build"/numo-*.tar.gz
    (cd "$build" && cpack -G "DEB;TGZ" > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
    deb=$(ls "$build"/numo_*.deb)
    local tgz listing program
    tgz=$(ls "$build"/numo-*.tar.gz)
    listing=$(tar tzf "$tgz")
    for program in "${programs[@]}"; do
        grep -q "/bin/$program\$" <<< "$listing" || fail "$program missing from $tgz"
    done
}

check_deb_contents() {
    local version expected file
    version=$(dpkg-deb -f "$deb" Version)
    expected=$(sed -n '1s/^numo (\([^)]*\)).*/\1/p' "$root/cmake/packaging/changelog")
    [ "$version" = "$expected" ] || fail "package version $version, changelog says $expected"
    # The programs' version, then the Debian revision.
    [[ $version =~ ^([0-9][^-]*)-([0-9]+)$ ]] || fail "package version $version has no revision"
    upstream=${BASH_REMATCH[1]}
    for program in "${programs[@]}"; do
        case "$upstream" in
            *"+$(tr -d '-' <<< "${program#numo-}")$(version_of "$program")"*) ;;
            *) fail "package version $version does not name $program $(version_of "$program")" ;;
        esac
    done
    # Where a SysOp reads about the package, every program is named, numo-report too.
    dpkg-deb -f "$deb" Description > "$work/description"
    sed -n '2,/^ -- /p' "$root/cmake/packaging/changelog" > "$work/newest-entry"
    for program in "${programs[@]}" numo-report; do
        grep -q "$program" "$work/description" || fail "the package description does not name $program"
        grep -q "$program" "$work/newest-entry" || fail "the newest changelog entry does not name $program"
    done
    dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's#^\./##' > "$work/contents"
    {
        for program in "${programs[@]}"; do
            echo "usr/bin/$program"
            echo "usr/share/man/man1/$program.1.gz"
        done
        echo usr/share/man/man1/numo.1.gz
        echo usr/bin/numo-report
        echo usr/share/man/man1/numo-report.1.gz
        # The Italian pages where Debian puts translations, each program's name too.
        for page in numo "${programs[@]}" numo-report; do echo "usr/share/man/it/man1/$page.1.gz"; done
        for file in README.md sysop.md.gz sysop.it.md.gz report-sample.png report-sample.it.png copyright \
                    changelog.Debian.gz; do
            echo "usr/share/doc/numo/$file"
        done
        sample_files | sed 's#^#usr/share/doc/numo/examples/station/#'
        for file in systemd/numo-report.service systemd/numo-report.timer logrotate/numo; do
            echo "usr/share/doc/numo/examples/$file"
        done
        echo usr/share/lintian/overrides/numo
    } | while IFS= read -r file; do
        grep -qx "$file" "$work/contents" || fail "$file missing from $(basename "$deb")"
    done
}

check_lintian() {
    # Every tag, down to the pedantic, informational and experimental ones, is either gone or
    # overridden with its reason: --show-overrides prints each overridden tag (O:) right after
    # the comment (N:) of its override. As root lintian says so first, which is no finding.
    # lintian's manual-page check leaves a man-db scratch file in TMPDIR: keep it in ours.
    mkdir -p "$work/tmp"
    TMPDIR=$work/tmp lintian --pedantic -I -E --show-overrides "$deb" > "$work/lintian" 2>&1 || true
    grep -v '^running with root privileges is not recommended!$' "$work/lintian" |
        awk '/^N: / { commented = 1; next }
             /^O: / && !commented { print "no reason given for: " $0 }
             /^O: / { commented = 0; next }
             { print; commented = 0 }' > "$work/findings" || true
    [ ! -s "$work/findings" ] || { cat "$work/findings" >&2; fail "lintian on $(basename "$deb")"; }
}

# FORM: the pairs of names a link in the sources has (sysop.it.md) and has in that package
# (sysop.it.md.gz), as the build writes them (cmake/packaging/doc-links.cmake).
link_names() {
    case $1 in
        deb) printf '%s\n' sysop.md=sysop.md.gz sysop.it.md=sysop.it.md.gz ;;
        zip) printf '%s\n' README.windows.md=README.txt README.windows.it.md=LEGGIMI.txt \
                 sysop.md=sysop.txt sysop.it.md=sysop.it.txt ../LICENSE=LICENSE.txt ;;
    esac
}

in_form() {  # FORM: standard input's Markdown with its links named for FORM, as the build does
    local pair from to script=()
    while IFS= read -r pair; do
        from=${pair%%=*} to=${pair#*=}
        from=${from//./\\.} from=${from//\//\\/}
        to=${to//\//\\/}
        script+=(-e "s/\[$from\]($from)/[$to]($to)/g" -e "s/]($from)/]($to)/g"
                 -e "s/]($from#/]($to#/g")
    done < <(link_names "$1")
    sed "${script[@]}"
}

links_of() {  # MARKDOWN_FILE: the files its links lead to, one a line (no address, no anchor)
    grep -o '](\([^)#][^)]*\))' "$1" | sed 's/^](\(.*\))$/\1/; s/#.*//' | grep -v '://' | sort -u ||
        true
}

check_documents() {  # SCRATCH_ROOT
    local doc=$1/usr/share/doc/numo file name target header source
    # Debian's rule: every document over 4 KB is compressed (gzip -9n: best compression, no name
    # and no time stamp inside); the copyright file and pictures never are.
    while IFS= read -r file; do
        case "$file" in
            */copyright | *.gz | *.png | */examples/*) ;;
            *) [ "$(stat -c %s "$file")" -le 4096 ] || fail "${file#"$1"/} is over 4 KB, not compressed" ;;
        esac
    done < <(find "$doc" -type f)
    for file in "$doc"/*.gz; do
        # Bytes 4 to 9 of the header: flags, time stamp, extra flags (2: best compression).
        header=$(od -A n -t x1 -j 3 -N 6 "$file" | tr -d ' \n')
        [ "$header" = 000000000002 ] || fail "${file#"$1"/} is not made with gzip -9n (header $header)"
    done
    # The SysOp's README (uncompressed while small) and the guides as written, their links
    # naming the files as this folder holds them; every link followed to a file beside it.
    mkdir -p "$work/doc"
    for file in README.md:README.linux.md sysop.md.gz:sysop.md sysop.it.md.gz:sysop.it.md; do
        name=${file%%:*} source=${file#*:}
        case $name in
            *.gz) gzip -dc "$doc/$name" > "$work/doc/$name.text" ;;
            *) cp "$doc/$name" "$work/doc/$name.text" ;;
        esac
        in_form deb < "$root/docs/$source" | cmp -s - "$work/doc/$name.text" ||
            fail "$name is not docs/$source with its links for the package"
        while IFS= read -r target; do
            [ -f "$doc/$target" ] || fail "$name links to $target, which is not beside it"
        done < <(links_of "$work/doc/$name.text")
    done
    # The README names both guides.
    for target in sysop.md.gz sysop.it.md.gz; do
        links_of "$work/doc/README.md.text" | grep -qx "$target" || fail "README.md does not link to $target"
    done
}

check_examples() {  # SCRATCH_ROOT
    # The SysOp's routine as installed: the nightly report's systemd units, which systemd finds
    # without a fault (their program the package's, as it will be once installed), and the
    # rotation of NUMO.LOG, after which the next run creates the log with its header.
    local examples=$1/usr/share/doc/numo/examples file out station
    for file in systemd/numo-report.service systemd/numo-report.timer logrotate/numo; do
        cmp -s "$root/examples/$file" "$examples/$file" || fail "examples/$file is not as written"
    done
    if command -v systemd-analyze > /dev/null; then
        mkdir -p "$work/systemd"
        sed "s#^ExecStart=/usr/bin/#ExecStart=$1/usr/bin/#" "$examples/systemd/numo-report.service" \
            > "$work/systemd/numo-report.service"
        cp "$examples/systemd/numo-report.timer" "$work/systemd/"
        # A unit systemd reads with a warning (an unknown key) still verifies: no word is allowed.
        if ! out=$(systemd-analyze verify --man=no "$work/systemd/numo-report.service" \
                   "$work/systemd/numo-report.timer" 2>&1) || [ -n "$out" ]; then
            fail "systemd-analyze verify on the example units: $out"
        fi
    else
        echo "   (no systemd-analyze here: the example units are not verified)"
    fi
    if command -v logrotate > /dev/null || [ -x /usr/sbin/logrotate ]; then
        local logrotate
        logrotate=$(command -v logrotate || echo /usr/sbin/logrotate)
        # The example for a station in the scratch folder, rotated by the user running this
        # (logrotate's su only as root).
        station=$work/rotated-station
        cp -r "$root/examples/station" "$station"
        if [ "$(id -u)" = 0 ]; then
            sed "s#/srv/station#$station#; s#^\( *su \).*#\1$(id -un) $(id -gn)#" \
                "$examples/logrotate/numo" > "$work/logrotate.conf"
        else
            sed "s#/srv/station#$station#; /^ *su /d" "$examples/logrotate/numo" > "$work/logrotate.conf"
        fi
        (cd "$station" && "${emulator[@]}" "$1/usr/bin/numo-it-win" QQ1XYZ-2 x VER > /dev/null)
        out=$("$logrotate" -d -s "$work/logrotate.state" "$work/logrotate.conf" 2>&1) ||
            fail "logrotate -d on the example: $out"
        ! grep -qi 'error' <<< "$out" || fail "logrotate -d on the example: $(grep -i error <<< "$out")"
        "$logrotate" -f -s "$work/logrotate.state" "$work/logrotate.conf" > "$work/logrotate.out" 2>&1 ||
            fail "logrotate -f on the example: $(cat "$work/logrotate.out")"
        if [ -e "$station/PG/NUMO.LOG" ] || [ ! -f "$station/PG/NUMO.LOG.1" ]; then
            fail "the example rotation did not move PG/NUMO.LOG away: $(ls "$station/PG")"
        fi
        (cd "$station" && "${emulator[@]}" "$1/usr/bin/numo-it-win" QQ1XYZ-2 x VER > /dev/null)
        # Header and one line each: the same but for the line's time.
        if ! cmp -s <(head -n 2 "$station/PG/NUMO.LOG.1") <(head -n 2 "$station/PG/NUMO.LOG") ||
            [ "$(wc -l < "$station/PG/NUMO.LOG")" != "$(wc -l < "$station/PG/NUMO.LOG.1")" ]; then
            fail "the run after the rotation did not create PG/NUMO.LOG with its header"
        fi
    else
        echo "   (no logrotate here: the example rotation is not tried)"
    fi
}

check_programs_linking() {  # SCRATCH_ROOT
    # Static PIEs where the C library has them (amd64, arm64): an ELF file of type DYN with no
    # program interpreter; on armhf static programs of type EXEC, again with none.
    local program type architecture expected
    architecture=$(dpkg-deb -f "$deb" Architecture)
    case "$architecture" in
        armhf) expected=EXEC ;;
        *) expected=DYN ;;
    esac
    for program in "$1"/usr/bin/*; do
        type=$(readelf -h "$program" | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p')
        [ "$type" = "$expected" ] ||
            fail "${program#"$1"/} is of type $type, not $expected on $architecture"
        ! readelf -l "$program" | grep -q 'INTERP' || fail "${program#"$1"/} names a program interpreter"
        ! readelf -d "$program" | grep -q 'NEEDED' || fail "${program#"$1"/} needs shared libraries"
    done
}

check_installed() {
    local scratch=$work/root name program out
    dpkg-deb -x "$deb" "$scratch"
    check_documents "$scratch"
    check_examples "$scratch"
    check_programs_linking "$scratch"
    [ -L "$scratch/usr/share/man/man1/numo-it-win.1.gz" ] || fail "numo-it-win(1) is no link"
    [ -L "$scratch/usr/share/man/it/man1/numo-it-win.1.gz" ] || fail "numo-it-win(1) in Italian is no link"
    # Every page as written, its footer naming the version.
    for name in $(cd "$root/docs/man" && ls -- *.1 | sed 's/\.1$//'); do
        sed "s/@NUMO_VERSION@/$upstream/" "$root/docs/man/$name.1" |
            cmp -s - <(gzip -dc "$scratch/usr/share/man/man1/$name.1.gz") ||
            fail "the installed $name(1) is not docs/man/$name.1 for version $upstream"
        out=$(MANPAGER=cat MANWIDTH=80 man -l "$scratch/usr/share/man/man1/$name.1.gz" 2> /dev/null |
              tail -n 1)
        [[ $out == "numo $upstream "*" ${name^^}(1)" ]] || fail "the footer of $name(1) is: $out"
    done
    for name in numo "${programs[@]}"; do
        out=$(MANPAGER=cat MANWIDTH=80 man -M "$scratch/usr/share/man" "$name" 2> "$work/man.err") ||
            fail "man $name: $(cat "$work/man.err")"
        grep -q "numo, numo-it-win, numo-it-dos, numo-en-win - station information" <<< "$out" ||
            fail "man $name shows no numo(1): $(head -3 <<< "$out")"
    done
    out=$(MANPAGER=cat MANWIDTH=80 man -l "$scratch/usr/share/man/man1/numo.1.gz" 2> /dev/null |
          sed -n '/^SEE ALSO/,/^[A-Z]/p')
    grep -q 'numo-report(1)' <<< "$out" || fail "numo(1)'s SEE ALSO does not name numo-report(1): $out"
    # The Italian pages as written, and found in Italian by every program's name.
    for name in $(cd "$root/docs/man/it" && ls -- *.1 | sed 's/\.1$//'); do
        sed "s/@NUMO_VERSION@/$upstream/" "$root/docs/man/it/$name.1" |
            cmp -s - <(gzip -dc "$scratch/usr/share/man/it/man1/$name.1.gz") ||
            fail "the installed Italian $name(1) is not docs/man/it/$name.1 for version $upstream"
    done
    # (man looks in a tree's language folders for a tree in MANPATH, not for one given by -M;
    # wide, so that the NAME line is not wrapped.)
    for name in numo "${programs[@]}"; do
        out=$(MANPAGER=cat MANWIDTH=200 MANPATH="$scratch/usr/share/man" man -L it "$name" \
              2> "$work/man.err") || fail "man -L it $name: $(cat "$work/man.err")"
        grep -q "numo, numo-it-win, numo-it-dos, numo-en-win - informazioni della stazione" <<< "$out" ||
            fail "man -L it $name shows no Italian numo(1): $(head -3 <<< "$out")"
    done
    out=$(MANPAGER=cat MANWIDTH=80 MANPATH="$scratch/usr/share/man" man -L it numo-report \
          2> "$work/man.err") || fail "man -L it numo-report: $(cat "$work/man.err")"
    grep -q "^NOME" <<< "$out" || fail "man -L it numo-report is not Italian: $(head -3 <<< "$out")"
    # The pages themselves: no warning of the formatter, in either language.
    for page in man1/numo.1.gz man1/numo-report.1.gz it/man1/numo.1.gz it/man1/numo-report.1.gz; do
        LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$scratch/usr/share/man/$page" \
            > /dev/null 2> "$work/man.err"
        [ ! -s "$work/man.err" ] || fail "$page has formatter warnings: $(cat "$work/man.err")"
    done

    # The installed sample station, as the manual page says to try it: copy, run there.
    same_station "$scratch/usr/share/doc/numo/examples/station"
    cp -r "$scratch/usr/share/doc/numo/examples/station" "$work/station"
    for program in "${programs[@]}"; do
        local binary=$scratch/usr/bin/$program version
        version=$(version_of "$program")
        out=$(cd "$work/station" && "${emulator[@]}" "$binary" QQ1XYZ-2 x VER | sed -n '1p;6p')
        case "$program" in
            numo-en-win) expected=$'NUMO v.'"$version"$' - QQ0AAA\r\nNUMO Version '"$version"$' - February\r' ;;
            numo-it-dos) expected=$'NUMO v.'"$version"$' - QQ0AAA\r\nNUMO Versione '"$version"$' - Novembre\r' ;;
            *) expected=$'NUMO v.'"$version"$' - QQ0AAA\r\nNUMO Versione '"$version"$' - Febbraio\r' ;;
        esac
        [ "$out" = "$expected" ] || fail "installed $program VER printed: $out"
        out=$("${emulator[@]}" "$binary" --version)
        [ "$out" = "$program $version" ] || fail "installed $program --version printed: $out"
        (cd "$work/station" && "${emulator[@]}" "$binary" --check > "$work/check.out") ||
            fail "installed $program --check on the sample: exit code $?: $(cat "$work/check.out")"
    done
    # The report of the installed sample station: a whole page.
    (cd "$work/station" && "${emulator[@]}" "$scratch/usr/bin/numo-report" -o "$work/report.html") ||
        fail "installed numo-report on the sample: exit code $?"
    grep -q '</html>' "$work/report.html" || fail "installed numo-report wrote no whole page"
    out=$("${emulator[@]}" "$scratch/usr/bin/numo-report" --version)
    [ "$out" = "numo-report $upstream" ] || fail "installed numo-report --version printed: $out"
    out=$(MANPAGER=cat MANWIDTH=80 man -M "$scratch/usr/share/man" numo-report 2> "$work/man.err") ||
        fail "man numo-report: $(cat "$work/man.err")"
    echo "   $(basename "$deb"): lintian clean; man pages, programs, report and sample station work"
}

case "$kind" in
    deb)
        echo "== Debian package"
        package_deb
        check_deb_contents
        check_lintian
        check_installed
        ;;
    zip)
        echo "== Windows ZIP"
        rm -f "$build"/numo-*-windows-*.zip
        (cd "$build" && cpack -G ZIP > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
        zip=$(ls "$build"/numo-*-windows-*.zip)
        # One folder, named for the release number alone (a name typed at a command prompt);
        # the ZIP itself names the whole version.
        version=$(sed -n '1s/^numo (\([^)]*\)-[0-9]*).*/\1/p' "$root/cmake/packaging/changelog")
        [ "$(basename "$zip")" = "numo-$version-windows-i686.zip" ] ||
            fail "$(basename "$zip") is not numo-$version-windows-i686.zip"
        top=$(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u)
        [ "$top" = "numo-${version%%+*}" ] || fail "$(basename "$zip") holds, at its top: $top"
        mkdir "$work/zip" && (cd "$work/zip" && unzip -q "$zip")
        folder=$work/zip/$top
        for file in numo-it-win.exe numo-it-dos.exe numo-en-win.exe numo-report.exe README.txt \
                    LEGGIMI.txt sysop.txt sysop.it.txt LICENSE.txt report-sample.png \
                    report-sample.it.png; do
            [ -f "$folder/$file" ] || fail "$file missing from $(basename "$zip")"
        done
        same_station "$folder/sample"
        for picture in report-sample.png report-sample.it.png; do
            cmp -s "$root/docs/$picture" "$folder/$picture" || fail "$picture is not docs/$picture"
        done
        # The texts for the station PC, made from the sources: the licence as it is; the README
        # and the guide as plain text, every heading of the guide in it, no Markdown left.
        for file in README.txt LEGGIMI.txt sysop.txt sysop.it.txt LICENSE.txt; do
            notepad_text "$folder/$file"
        done
        { printf '\357\273\277'; sed 's/$/\r/' "$root/LICENSE"; } | cmp -s - "$folder/LICENSE.txt" ||
            fail "LICENSE.txt is not LICENSE with CR LF"
        for guide in sysop sysop.it; do
            sed '1s/^\xef\xbb\xbf//; s/\r$//' "$folder/$guide.txt" > "$work/$guide.lines"
            sed -n 's/^##* //p' "$root/docs/$guide.md" | sed 's/`//g' |
                while IFS= read -r heading; do
                    grep -qxF "$heading" "$work/$guide.lines" ||
                        fail "$guide.txt lacks the heading '$heading'"
                done
        done
        # Every link of the read-mes and the guides leads to a file in the folder, named as the
        # folder holds it; both read-mes name the Italian guide.
        for file in README.windows.md:README.txt README.windows.it.md:LEGGIMI.txt sysop.md:sysop.txt \
                    sysop.it.md:sysop.it.txt; do
            source=${file%%:*} name=${file#*:}
            sed '1s/^\xef\xbb\xbf//; s/\r$//' "$folder/$name" > "$work/$name.lines"
            while IFS= read -r target; do
                target=$(link_names zip | sed -n "s#^${target//./\\.}=##p" | grep . || echo "$target")
                [ -f "$folder/$target" ] || fail "$name links to $target, which is not in the folder"
                grep -qF "$target" "$work/$name.lines" || fail "$name does not name $target, its link"
            done < <(links_of "$root/docs/$source")
        done
        for name in README.txt LEGGIMI.txt; do
            grep -qF sysop.it.txt "$work/$name.lines" || fail "$name does not name sysop.it.txt"
        done
        ! grep -nE '^#|^\|.*\|'$'\r''$|^```|\]\(' "$folder/README.txt" "$folder/LEGGIMI.txt" \
            "$folder/sysop.txt" "$folder/sysop.it.txt" || fail "Markdown left in the plain texts"
        # The Windows SysOp's read-mes: no step of a Linux machine or of a build.
        ! grep -niwE 'apt|apt-get|dpkg|sudo|cmake|cpack|/usr' "$folder/README.txt" "$folder/LEGGIMI.txt" ||
            fail "README.txt or LEGGIMI.txt tells what is not for Windows"
        [ -z "$(find "$work/zip" -name '*.md')" ] || fail "Markdown files in $(basename "$zip")"
        # Every import of the programs, against the reviewed list of what Windows XP has.
        "$root/scripts/check-pe-imports.sh" "$folder"/*.exe ||
            fail "the programs import what Windows XP lacks"
        echo "   $(basename "$zip"): $(unzip -Z1 "$zip" | wc -l) files, programs need only system DLLs"
        ;;
    *)
        fail "unknown package kind $kind (deb or zip)"
        ;;
esac
