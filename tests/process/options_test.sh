#!/usr/bin/env bash
# The SysOp's options as a real process: --version, --help and --check, each alone, write their
# whole text for a terminal (native line ends) with the right exit code and never touch
# PG/NUMO.LOG; --check on the sample station and on stations with each problem it reports; any
# other command line runs as a PG; the note on standard error appears at a terminal only.
#
# usage: options_test.sh BINARY DELIVERABLE [EMULATOR...]
set -u
shopt -s lastpipe  # the expected outputs are piped into the checks, which count failures

# shellcheck source=common.sh
. "$(dirname "$0")/common.sh"
take_parameters "$@"

crlf() { printf '%s\r\n' "$@"; }
sample=$(cd "$(dirname "$0")/../../examples/station" && pwd)

# The texts are in the deliverable's language: say ENGLISH ITALIAN prints the one it writes.
say() {
    if [ "$italian" = 1 ]; then printf '%s\n' "$2"; else printf '%s\n' "$1"; fi
}

# Paths as the system writes them, line ends as the system ends lines (an emulator may run a
# Windows program or a Linux one for another processor). A Windows program writes its texts in
# the console's code page, redirected as here in Wine's OEM code page: 437 with the C.UTF-8 or an
# English locale, 850 with an Italian one; à, è, ò and ù are the same bytes in both.
if [[ "$binary" == *.exe ]]; then
    s=\\
    native_ends() { sed 's/$/\r/' | iconv -f UTF-8 -t CP437; }
else
    s=/
    native_ends() { cat; }
fi
hostlog=${host//\//$s}.LOG
hostpgs=${host//\//$s}.PGS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_numo() {  # in the current directory; stdout to $work/out, stderr to $work/err
    "${emulator[@]}" "$binary" "$@" > "$work/out" 2> "$work/err"
    rc=$?
}

run_in() {  # DIR ARGS...
    local back=$PWD
    cd "$1" || exit 2
    shift
    run_numo "$@"
    cd "$back" || exit 2
}

# The directory a check looked in differs from run to run (and Wine shows its own drive).
masked() {
    local cr=$'\r' heading directory
    heading=$(say "check of the station in" "controllo della stazione in")
    directory=$(say directory cartella)
    unwrapped < "$work/out" |
        sed -e "s/: $heading [^$cr]*/: $heading DIR/" -e "s/, $directory [^$cr]*/, $directory DIR/"
}

# No line of a text for the terminal is wider than the console: 79 columns, a byte each in the
# console's code page (a Windows program's), a character each in UTF-8.
within_console() {  # NAME FILE
    local wide
    wide=$(if [[ "$binary" == *.exe ]]; then cat "$2"; else iconv -c -f UTF-8 -t CP437 "$2"; fi |
        tr -d '\r' | LC_ALL=C awk 'length > 79' | head -n 1)
    [ -z "$wide" ] || fail "$1: a line wider than 79 columns: $wide"
}

# A longer line goes on indented under its text: each line that begins with 11 spaces or more
# joined to the one before, so that a finding reads as one line whatever the lengths wrapped.
unwrapped() {
    awk '{
        cr = sub(/\r$/, "")
        if (NR > 1 && /^           +[^ ]/) {
            sub(/^ +/, "")
            held = held " " $0
        } else {
            if (NR > 1) print held ends
            held = $0
        }
        ends = cr ? "\r" : ""
    } END { if (NR > 0) print held ends }'
}

compare() {  # NAME EXPECTED_RC EXPECTED_FILE ACTUAL_FILE
    [ "$rc" = "$2" ] || fail "$1: exit code $rc, expected $2"
    cmp -s "$3" "$4" || fail "$1: output differs:$(diff "$3" "$4" | head -20)"
    [ ! -s "$work/err" ] || fail "$1: wrote to standard error: $(head -3 "$work/err")"
    within_console "$1" "$work/out"
}

no_log() {  # NAME DIR
    [ ! -e "$2/PG/NUMO.LOG" ] || fail "$1: wrote PG/NUMO.LOG"
}

station=$work/station
make_station small "$station"
cd "$station" || exit 2

# --version: one line, the same in every language.
run_numo --version
echo "$deliverable $version" | native_ends > "$work/expected"
compare "--version" 0 "$work/expected" "$work/out"
no_log "--version" "$station"

# --help: the whole text.
# The station files, in the order a run opens them.
station_files=("PG${s}NUMO.CFG" "$hostlog" "REGISTER${s}REGISTER.DBU" "PG${s}INFO.TXT" "$hostpgs"
    "PG${s}NUMO.SRV" "PG${s}NUMO.LOG")
help_files() {  # WHAT..., one per station file
    local file
    for file in "${station_files[@]}"; do
        printf '  %-23s%s\n' "$file" "$1"
        shift
    done
}
if [ "$italian" = 1 ]; then
    cat << END
$deliverable $version: NUMO, informazioni della stazione per una BBS packet-radio
(testi in italiano, per l'host ${host#*/}).

L'host avvia il programma una volta per ogni comando digitato da un utente
collegato, nella cartella della stazione, con il nominativo del chiamante, un
parametro non usato, il comando e i suoi argomenti:
  $deliverable CHIAMANTE NON_USATO COMANDO [ARGOMENTO [ARGOMENTO]]
  $deliverable QQ1XYZ-2 x TODAYC QQ1XYZ
Risponde sullo standard output (CP437, CR LF) e aggiunge una riga per ogni
esecuzione al suo log delle attività.

File della stazione, relativi alla cartella corrente:
END
    help_files impostazioni "log delle connessioni dell'host" "registro utenti" \
        "scheda della stazione" "elenco PG dell'host" "elenco dei server" \
        "log delle attività (scritto da NUMO)"
    cat << END

Codici di uscita:
  0    una risposta, un rifiuto o un arresto per un file mancante
  5    runtime error 005: il log delle attività non si apre, non si crea o è
       bloccato
  100  runtime error 100: un file della stazione non si può leggere
  101  runtime error 101: scrittura non riuscita (log o standard output)
  203  runtime error 203: memoria esaurita
  217  runtime error 217: un altro errore inatteso

Opzioni, ciascuna da sola come unico parametro (nulla va nel log):
  -h, --help     questo testo
  -V, --version  nome e versione del programma
  --check        controlla la stazione nella cartella corrente: codice di
                 uscita 0 tutto a posto, 1 avvisi, 2 errori

La guida del SysOp: man $deliverable su Linux, oppure
/usr/share/doc/numo/sysop.it.md.gz; sysop.it.txt nello ZIP per Windows.
END
else
    cat << END
$deliverable $version: NUMO, station information for a packet-radio mailbox
(English texts, for the ${host#*/} host).

The host starts it once per command a connected user types, in the station
directory, with the caller's call sign, one unused parameter, the command and
its arguments:
  $deliverable CALLER UNUSED COMMAND [ARGUMENT [ARGUMENT]]
  $deliverable QQ1XYZ-2 x TODAYC QQ1XYZ
It answers on standard output (CP437, CR LF) and appends one line per run to
its activity log.

Station files, relative to the current directory:
END
    help_files settings "host connection log" "user register" "station card" "host PG list" \
        "server list" "activity log (written by NUMO)"
    cat << END

Exit codes:
  0    an answer, a refusal or a stop on a missing file
  5    runtime error 005: the activity log cannot be opened, created or locked
  100  runtime error 100: a station file cannot be read
  101  runtime error 101: a write failed (activity log or standard output)
  203  runtime error 203: memory ran out
  217  runtime error 217: another unexpected failure

Options, each alone as the only parameter (nothing is logged):
  -h, --help     this text
  -V, --version  the program's name and version
  --check        check the station in the current directory: exit code 0
                 all well, 1 warnings, 2 errors

The SysOp guide: man $deliverable on Linux, also
/usr/share/doc/numo/sysop.md.gz; sysop.txt in the Windows ZIP.
END
fi | native_ends > "$work/expected"
run_numo --help
compare "--help" 0 "$work/expected" "$work/out"
no_log "--help" "$station"

# Only the exact options, and only alone: anything else is a PG run (banner first, logged).
for words in "--Version" "--version x" "--check QQ1XYZ x VER"; do
    # shellcheck disable=SC2086  # the words are meant to split
    run_numo $words
    [ "$rc" = 0 ] || fail "'$words': exit code $rc"
    [ "$(head -n 1 "$work/out")" = $'NUMO v.'"$version"$' - QQ0AAA\r' ] ||
        fail "'$words' did not run as a PG: $(head -n 1 "$work/out")"
    [ -f PG/NUMO.LOG ] || fail "'$words' was not logged"
    rm -f PG/NUMO.LOG
done

# The command a finding gives for a file with LF or CR CR LF line ends, its lines joined.
convert_command() {  # FILE
    if [ "$s" = / ]; then
        printf '%s\n' "sed -i 's/\\r*\$/\\r/' $1"
    else
        echo "type $1 | more /p > NUMO.NEW move /y NUMO.NEW $1"
    fi
}

# The whole text of each check of a station made here is kept in
# expected/DELIVERABLE/check-CASE.txt as the check writes it on Linux, its wrapped lines joined,
# the station's directory as DIR and the command that converts a file's line ends as
# {convert FILE}: here it gets the system's separators, that command and the line ends.
expected_check() {  # CASE
    local line file folder
    while IFS= read -r line; do
        for folder in PG REGISTER SYSTEM; do line=${line//"$folder/"/"$folder$s"}; done
        if [[ $line =~ \{convert\ ([^}]*)\} ]]; then
            file=${BASH_REMATCH[1]}
            line=${line/"${BASH_REMATCH[0]}"/$(convert_command "$file")}
        fi
        printf '%s\n' "$line"
    done < "$process_dir/expected/$deliverable/check-$1.txt" | native_ends
}

findings_heading=$(say "Findings:" "Problemi trovati:")
error_line() { say "  error:   $1" "  errore:  $2"; }    # ENGLISH ITALIAN
warning_line() { say "  warning: $1" "  avviso:  $2"; }  # ENGLISH ITALIAN

check_station() {  # NAME DIR EXPECTED_RC CASE
    expected_check "$4" > "$work/expected"
    run_in "$2" --check
    masked > "$work/masked"
    compare "--check: $1" "$3" "$work/expected" "$work/masked"
}

# The sample station as shipped: all well.
cp -r "$sample" "$work/sample"
check_station "the sample station" "$work/sample" 0 sample
no_log "--check" "$work/sample"

# The station the guide warns of: an 8-line NUMO.CFG, a list with LF line ends and no REGISTER
# folder.
b=$work/broken
make_station small "$b"
rm -r "$b/REGISTER"
printf 'REQDIR   Directory server\nREQFIL   File server\n' > "$b/PG/NUMO.SRV"
check_station "8-line NUMO.CFG, LF line ends, missing folder" "$b" 2 broken
no_log "--check" "$b"

# The gate on with an empty register; a host-log line too short for a date; a drive that does
# not exist (9, I:); a folder in place of NUMO.LOG.
g=$work/gate
make_station small "$g"
crlf QQ9ZZZ 9 3 UPLOAD Y QQ9SYS N - QQ9AUT > "$g/PG/NUMO.CFG"
: > "$g/REGISTER/REGISTER.DBU"
crlf "QQ1XYZ-2  Port 1      01/03/1999 09:01  00:05:12" "QQ2ABC    Port 1" > "$g/$host.LOG"
mkdir "$g/PG/NUMO.LOG"
check_station "gate, short log line, no such drive, NUMO.LOG a folder" "$g" 2 gate

# No station at all: every file missing, nothing created.
e=$work/empty
mkdir "$e"
expected_check empty > "$work/expected"
run_in "$e" --check
# The system's reason for a missing file is its own text.
not_found_text=$(say "not found" "non trovato")
masked | sed -e "s/ $not_found_text ([^)]*):/ $not_found_text (REASON):/" > "$work/masked"
compare "--check: no station" 2 "$work/expected" "$work/masked"
[ -z "$(ls -A "$e")" ] || fail "--check created files in an empty directory: $(ls -A "$e")"

# A named pipe and a device as station files (also as Wine shows them to a Windows program):
# errors of the check, never an abort, and nothing waited on.
p=$work/pipes-and-devices
make_station small "$p"
crlf QQ9ZZZ 3 3 UPLOAD N QQ9SYS N - "" > "$p/PG/NUMO.CFG"
rm "$p/PG/INFO.TXT" "$p/PG/NUMO.SRV"
mkfifo "$p/PG/INFO.TXT"
ln -s /dev/zero "$p/PG/NUMO.SRV"
not_regular() {  # FILE
    error_line "$1 is not a regular file (a FIFO, a device or a socket): every run ends with runtime error 100" \
        "$1 non è un file normale (una FIFO, un dispositivo o un socket): ogni esecuzione finisce con runtime error 100"
}
# Its findings, from their heading on: what a pipe and a device change.
expected_check pipes > "$work/expected"
(cd "$p" && timeout 120 "${emulator[@]}" "$binary" --check > "$work/out" 2> "$work/err")
rc=$?
unwrapped < "$work/out" | sed -n "/^$findings_heading\r*\$/,\$p" > "$work/masked"
compare "--check: a named pipe and a device as station files" 2 "$work/expected" "$work/masked"

# What every run would meet, seen by the check as the user who runs it: NUMO.LOG read-only, a
# read-only PG folder, a link into a missing folder, named pipes as a station file and as the
# log (refused, never waited on), a folder in another letter case, NUMO.CFG with LF line ends.
# As root every write would succeed: the checks of permissions run as an unprivileged user, from
# a copy of the program that user may reach. Linux programs only (permissions, pipes, links).
if [[ "$binary" != *.exe ]]; then
    as_user=()
    user_binary=$binary
    if [ "$(id -u)" = 0 ]; then
        mkdir -m 755 "$work/bin"
        cp "$binary" "$work/bin/" && user_binary=$work/bin/$(basename "$binary")
        chmod 755 "$user_binary" "$work"
        user_emulator=("${emulator[@]}")
        if [ ${#emulator[@]} -gt 0 ] && [ -f "${emulator[0]}" ]; then
            cp "${emulator[0]}" "$work/bin/" && user_emulator[0]=$work/bin/$(basename "${emulator[0]}")
            chmod 755 "${user_emulator[0]}"
        fi
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    else
        user_emulator=("${emulator[@]}")
    fi
    check_as_user() {  # NAME DIR EXPECTED_RC ; the expected findings on stdin
        cat > "$work/expected"
        (cd "$2" && timeout 60 "${as_user[@]}" "${user_emulator[@]}" "$user_binary" --check \
            > "$work/out" 2> "$work/err")
        rc=$?
        unwrapped < "$work/out" | sed -n "/^$findings_heading\$/,\$p" |
            sed -e 's/ (\([A-Z][a-z][^)]*\)):/ (REASON):/' > "$work/masked"
        compare "--check: $1" "$3" "$work/expected" "$work/masked"
    }
    user_station() {  # DIR: the small station with an empty line 9 and a log
        make_station small "$1"
        crlf QQ9ZZZ 3 3 UPLOAD N QQ9SYS N - "" > "$1/PG/NUMO.CFG"
        printf 'FILE LOG\r\n\r\n' > "$1/PG/NUMO.LOG"
        chmod -R a+rwX "$1"  # the checks may be made by an unprivileged user
    }
    log_not_opened=$(error_line \
        "PG/NUMO.LOG cannot be opened for appending (REASON): every run that reaches a command ends with runtime error 005" \
        "PG/NUMO.LOG non si può aprire in scrittura (REASON): ogni esecuzione che arriva a un comando finisce con runtime error 005")
    log_not_created=$(error_line \
        "PG/NUMO.LOG cannot be created (REASON): every run that reaches a command ends with runtime error 005" \
        "PG/NUMO.LOG non si può creare (REASON): ogni esecuzione che arriva a un comando finisce con runtime error 005")
    one_error=$(say "Result: 1 error, 0 warnings." "Risultato: 1 errore, 0 avvisi.")

    r=$work/log-read-only
    user_station "$r"
    chmod a-w "$r/PG/NUMO.LOG"
    printf '%s\n' "$findings_heading" "$log_not_opened" "" "$one_error" |
        check_as_user "NUMO.LOG read-only" "$r" 2

    r=$work/pg-read-only
    user_station "$r"
    rm "$r/PG/NUMO.LOG"
    chmod a-w "$r/PG"
    printf '%s\n' "$findings_heading" "$log_not_created" "" "$one_error" |
        check_as_user "PG read-only" "$r" 2
    chmod u+w "$r/PG"

    r=$work/link-into-nowhere
    user_station "$r"
    rm "$r/PG/NUMO.LOG"
    ln -s ../GONE/NUMO.LOG "$r/PG/NUMO.LOG"
    printf '%s\n' "$findings_heading" "$log_not_created" "" "$one_error" |
        check_as_user "NUMO.LOG a link into a missing folder" "$r" 2

    r=$work/pipes
    user_station "$r"
    rm "$r/PG/INFO.TXT" "$r/PG/NUMO.LOG"
    mkfifo -m 666 "$r/PG/INFO.TXT" "$r/PG/NUMO.LOG"
    { echo "$findings_heading"
      not_regular PG/INFO.TXT
      echo "$log_not_opened"
      echo
      say "Result: 2 errors, 0 warnings." "Risultato: 2 errori, 0 avvisi."
    } | check_as_user "named pipes as a station file and as the log" "$r" 2

    r=$work/lower-case
    user_station "$r"
    mv "$r/REGISTER" "$r/register"
    { echo "$findings_heading"
      error_line "REGISTER/REGISTER.DBU not found: the folder REGISTER is missing, but there is \"register\"; names are case-sensitive here: rename it REGISTER" \
          "REGISTER/REGISTER.DBU non trovato: manca la cartella REGISTER, ma c'è \"register\"; qui maiuscole e minuscole contano: rinominala REGISTER"
      echo
      echo "$one_error"
    } | check_as_user "a folder in lower case" "$r" 2

    r=$work/config-lf
    user_station "$r"
    printf 'QQ9ZZZ\n3\n3\nUPLOAD\nN\nQQ9SYS\nN\n-\n\n' > "$r/PG/NUMO.CFG"
    { echo "$findings_heading"
      error_line "PG/NUMO.CFG has LF line ends: NUMO reads it as one line and every setting is wrong; convert it to CR LF: sed -i 's/\\r*\$/\\r/' PG/NUMO.CFG" \
          "PG/NUMO.CFG ha fine riga LF: NUMO lo legge come un'unica riga e ogni impostazione è sbagliata; convertilo in CR LF: sed -i 's/\\r*\$/\\r/' PG/NUMO.CFG"
      warning_line "no line 9: QQ0AAA may read personal records (REG P); end the file with an empty line 9" \
          "manca la riga 9: QQ0AAA può leggere i dati personali (REG P); termina il file con una riga 9 vuota"
      echo
      say "Result: 1 error, 1 warning." "Risultato: 1 errore, 1 avviso."
    } | check_as_user "NUMO.CFG with LF line ends" "$r" 2
    # The command the check gives mends the file.
    (cd "$r" && sed -i 's/\r*$/\r/' PG/NUMO.CFG)
    { echo "$findings_heading"
      say "  none" "  nessuno"
      echo
      say "Result: all well." "Risultato: tutto a posto."
    } | check_as_user "NUMO.CFG converted" "$r" 0
fi

# At a terminal, a stop on a missing file also tells the SysOp on standard error where it
# looked and why (the reason in the system's words); with standard error not a terminal (any
# host) nothing is written there.
run_in "$e" QQ1XYZ x VER
[ ! -s "$work/err" ] || fail "standard error written without a terminal: $(cat "$work/err")"
if [ ${#emulator[@]} = 0 ] && command -v script > /dev/null; then
    # script(1) runs it on a terminal; standard output goes elsewhere, standard error stays there.
    (cd "$e" && script -qec "'$binary' QQ1XYZ x VER > /dev/null" /dev/null > "$work/tty")
    printf '%s: %s PG/NUMO.CFG in %s: No such file or directory\r\n' "$deliverable" \
        "$(say "cannot open" "impossibile aprire")" "$(cd "$e" && pwd -P)" > "$work/expected"
    unwrapped < "$work/tty" | cmp -s "$work/expected" - ||
        fail "note at a terminal: $(cat -A "$work/tty"), expected $(cat -A "$work/expected")"
    within_console "note at a terminal" "$work/tty"
    [ -z "$(ls -A "$e")" ] || fail "the stop created files: $(ls -A "$e")"

    # A station folder whose name holds a terminal's commands (a window title, a cleared screen,
    # red text): the check's heading, the note and the hint show them as "?", at a terminal.
    h=$work/$'st\e]0;PWNED\a\e[2J\e[31mRED'
    mkdir "$h"
    (cd "$h" && script -qec "'$binary' --check" /dev/null > "$work/tty")
    # The heading, its lines joined.
    awk '{ sub(/\r$/, "") } $0 == "" { exit } { sub(/^ +/, ""); printf "%s%s", sep, $0; sep = " " }
        END { print "" }' "$work/tty" > "$work/heading"
    printf '%s %s: %s %s\n' "$deliverable" "$version" \
        "$(say "check of the station in" "controllo della stazione in")" \
        "$(cd "$work" && pwd -P)/st?]0;PWNED??[2J?[31mRED" > "$work/expected"
    cmp -s "$work/expected" "$work/heading" ||
        fail "check heading of a hostile folder: $(od -c "$work/tty" | head -8)"
    within_console "check in a hostile folder" "$work/tty"
    shown_folder="$(cd "$work" && pwd -P)/st?]0;PWNED??[2J?[31mRED"
    {
        printf '%s: %s PG/NUMO.CFG in %s: No such file or directory\r\n' "$deliverable" \
            "$(say "cannot open" "impossibile aprire")" "$shown_folder"
        say "$deliverable: the host starts the program with CALLER UNUSED COMMAND, for example $deliverable QQ1XYZ x VER; see $deliverable --help" \
            "$deliverable: l'host avvia il programma con CHIAMANTE NON_USATO COMANDO, per esempio $deliverable QQ1XYZ x VER; vedi $deliverable --help" |
            sed 's/$/\r/'
    } > "$work/expected"
    # The answer (standard output) is the run's own, for the host: only the note and the hint.
    (cd "$h" && ARGUMENT=$'\e[2J' script -qec "'$binary' \"\$ARGUMENT\" x > /dev/null" /dev/null \
        > "$work/tty")
    unwrapped < "$work/tty" | cmp -s "$work/expected" - ||
        fail "note and hint in a hostile folder: $(od -c "$work/tty" | head -20)"
    ! grep -q $'[\e\a]' "$work/tty" || fail "a control byte reached the terminal"
    rm -rf "$h"
fi

# --version, --help and --check whose standard output cannot be written (a full disk, a closed
# output): one line on standard error, exit code 101.
cant_write=$(say "cannot write to standard output" "impossibile scrivere sullo standard output")
for option in --version --help --check; do
    (cd "$station" && "${emulator[@]}" "$binary" "$option" > /dev/full 2> "$work/err")
    rc=$?
    [ "$rc" = 101 ] || fail "$option to a full disk: exit code $rc"
    unwrapped < "$work/err" | tr -d '\r' > "$work/err.lf"
    if [[ "$binary" == *.exe ]]; then
        # The reason in Wine's words.
        if [ "$(wc -l < "$work/err.lf")" != 1 ] ||
            ! grep -q "^$deliverable: $cant_write: ." "$work/err.lf"; then
            fail "$option to a full disk: $(cat "$work/err")"
        fi
    else
        [ "$(cat "$work/err.lf")" = "$deliverable: $cant_write: No space left on device" ] ||
            fail "$option to a full disk: $(cat "$work/err")"
        # An emulator could take the closed descriptor for a file of its own.
        [ ${#emulator[@]} = 0 ] || continue
        (cd "$station" && "$binary" "$option" >&- 2> "$work/err")
        rc=$?
        if [ "$rc" != 101 ] ||
            [ "$(unwrapped < "$work/err")" != "$deliverable: $cant_write: Bad file descriptor" ]; then
            fail "$option to a closed output: exit code $rc, $(cat "$work/err")"
        fi
    fi
done
no_log "options to a full disk" "$station"

finish "options"
