#include "startup/sysop_texts.h"

#include "common/terminal_text.h"

namespace numo {
namespace {

// Italian as the station's own texts have it: "connessioni", "registro", "stazione"; the runs'
// own words ("Runtime error", the command names) as the programs print them.
constexpr SysopTexts texts[2] = {
    {
        // helpHeading
        "{1} {2}: NUMO, informazioni della stazione per una BBS packet-radio\n"
        "(testi in {3}, per l'host {4}).\n"
        "\n",
        "italiano",  // languageName
                     // helpBody
        "L'host avvia il programma una volta per ogni comando digitato da un utente\n"
        "collegato, nella cartella della stazione, con il nominativo del chiamante, un\n"
        "parametro non usato, il comando e i suoi argomenti:\n"
        "  {1} CHIAMANTE NON_USATO COMANDO [ARGOMENTO [ARGOMENTO]]\n"
        "  {1} QQ1XYZ-2 x TODAYC QQ1XYZ\n"
        "Risponde sullo standard output (CP437, CR LF) e aggiunge una riga per ogni\n"
        "esecuzione al suo log delle attivit\xC3\xA0.\n"
        "\n",
        "File della stazione, relativi alla cartella corrente:\n",  // helpFilesHeading
        "log delle attivit\xC3\xA0 (scritto da NUMO)",              // helpActivityLog
                                                                    // helpEnd
        "\n"
        "Codici di uscita:\n"
        "  0    una risposta, un rifiuto o un arresto per un file mancante\n"
        "  5    runtime error 005: il log delle attivit\xC3\xA0 non si apre, non si crea o "
        "\xC3\xA8\n"
        "       bloccato\n"
        "  100  runtime error 100: un file della stazione non si pu\xC3\xB2 leggere\n"
        "  101  runtime error 101: scrittura non riuscita (log o standard output)\n"
        "  203  runtime error 203: memoria esaurita\n"
        "  217  runtime error 217: un altro errore inatteso\n"
        "\n"
        "Opzioni, ciascuna da sola come unico parametro (nulla va nel log):\n"
        "  -h, --help     questo testo\n"
        "  -V, --version  nome e versione del programma\n"
        "  --check        controlla la stazione nella cartella corrente: codice di\n"
        "                 uscita 0 tutto a posto, 1 avvisi, 2 errori\n"
        "\n"
        "La guida del SysOp: man {1} su Linux, oppure\n"
        "{2}; {3} nello ZIP per Windows.\n",
        "/usr/share/doc/numo/sysop.it.md.gz",                            // guideInPackage
        "sysop.it.txt",                                                  // guideInZip
        "impostazioni",                                                  // whatSettings
        "log delle connessioni dell'host",                               // whatHostLog
        "registro utenti",                                               // whatRegister
        "scheda della stazione",                                         // whatStationCard
        "elenco PG dell'host",                                           // whatPgList
        "elenco dei server",                                             // whatServerList
        "log delle attivit\xC3\xA0",                                     // whatActivityLog
        "log delle attivit\xC3\xA0, creato al primo comando eseguito",   // whatNewActivityLog
        "{1} {2}: controllo della stazione in {3}",                      // checkHeading
        "File, nell'ordine in cui un'esecuzione li apre:",               // filesHeading
        12,                                                              // stateWidth
        "trovato",                                                       // stateFound
        "mancante",                                                      // stateMissing
        "speciale",                                                      // stateSpecial
        "illeggibile",                                                   // stateUnread
        "nuovo",                                                         // stateNew
        "cartella",                                                      // stateFolder
        "Impostazioni in {1}:",                                          // settingsHeading
        "(vuota)",                                                       // empty
        "riga 1  nominativo stazione",                                   // line1
        "riga 2  disco di sistema",                                      // line2
        "riga 3  disco di upload",                                       // line3
        "riga 4  cartella di upload",                                    // line4
        "riga 5  filtro registrati",                                     // line5
        "riga 6  nominativo SysOp",                                      // line6
        "riga 7  dati personali",                                        // line7
        "riga 8",                                                        // line8
        "riga 9  REG P anche a",                                         // line9
        "riga 10 limite risposte",                                       // line10
        "riga 11 riservatezza elenchi",                                  // line11
        "riga 12 caratteri in uscita",                                   // line12
        "righe 13 e seguenti",                                           // lines13On
        "REG P concesso a",                                              // regPAllowedTo
        "il disco corrente, {1}",                                        // currentDrive
        ", disco inesistente qui",                                       // noSuchDriveHere
        ", cartella {1}",                                                // directory
        "attivo: solo chi \xC3\xA8 nel registro pu\xC3\xB2 usare NUMO",  // gateOn
        "disattivato: chiunque pu\xC3\xB2 usare NUMO",                   // gateOff
        "INFO li mostra",                                                // personalShown
        "INFO li nasconde",                                              // personalHidden
        "letta e senza effetto",                                         // line8Value
        "assente nel file: {1}, l'autore",                               // line9Author
        "nessuno (la riga 9 \xC3\xA8 vuota)",                            // line9Nobody
        "disattivato: ogni risposta intera",                             // limitOff
                                                                         // limitOn
        "le ultime {1} righe di una ricerca nel log, i primi {1} record di un elenco del registro",
        // limitOnOne
        "l'ultima riga di una ricerca nel log, il primo record di un elenco del registro",
        "attiva: REG ALL e le ricerche solo per chi pu\xC3\xB2 usare REG P",  // privacyOn
        "disattivata: REG ALL e le ricerche per chiunque",                    // privacyOff
        "CP437, come i file della stazione",                                  // charactersCp437
        "UTF-8",                                                              // charactersUtf8
        "ASCII: lettere senza accenti, linee dei riquadri come - = | +",      // charactersAscii
        "non lette da questo programma",                                      // notRead
        "stazione",                                                           // roleStation
        "SysOp",                                                              // roleSysop
        "riga 9",                                                             // roleLine9
        "nessuno",                                                            // nobody
        "Log dell'host {1}:",                                                 // hostLogHeading
        "riga",                                                               // line
        "righe",                                                              // lines
        "nessuna data",                                                       // noDates
        "prima data {1}, ultima data {2}",                                    // dates
        "righe troppo corte per contenere una data: {2}",                     // tooShort
        "Registro {1}:",                                                      // registerHeading
        "record",                                                             // record
        "record",                                                             // records
        "Problemi trovati:",                                                  // findingsHeading
        "  errore:  ",                                                        // errorMark
        "  avviso:  ",                                                        // warningMark
        "nessuno",                                                            // none
        "Risultato: {1}, {2}.",                                               // resultErrors
        "Risultato: {1}.",                                                    // resultWarnings
        "Risultato: tutto a posto.",                                          // resultWell
        "errore",                                                             // error
        "errori",                                                             // errors
        "avviso",                                                             // warning
        "avvisi",                                                             // warnings
        "{1} non trovato: manca la cartella {2}",                             // folderMissing
                                                                              // folderInOtherCase
        "{1} non trovato: manca la cartella {2}, ma c'\xC3\xA8 \"{3}\"; qui maiuscole e minuscole "
        "contano: rinominala {2}",
        "{1} non trovato: ogni esecuzione si ferma con il suo messaggio",  // notFound
                                                                           // notFoundBecause
        "{1} non trovato ({2}): ogni esecuzione si ferma con il suo messaggio",
        // notRegular
        "{1} non \xC3\xA8 un file normale (una FIFO, un dispositivo o un socket): ogni esecuzione "
        "finisce con runtime error 100",
        // unreadable
        "{1} non si pu\xC3\xB2 leggere (una cartella, o un errore di lettura): le esecuzioni "
        "finiscono con runtime error 100",
        // logIsAFolder
        "{1} \xC3\xA8 una cartella: le esecuzioni finiscono con runtime error 005",
        // logLocked
        "{1} \xC3\xA8 bloccato in questo momento da un altro programma: un'esecuzione lo attende "
        "fino a {2} secondi, poi finisce con runtime error 005",
        // logNotCreated
        "{1} non si pu\xC3\xB2 creare ({2}): ogni esecuzione che arriva a un comando finisce con "
        "runtime error 005",
        // logNotOpened
        "{1} non si pu\xC3\xB2 aprire in scrittura ({2}): ogni esecuzione che arriva a un comando "
        "finisce con runtime error 005",
        // configLineFeeds
        "{1} ha fine riga LF: NUMO lo legge come un'unica riga e ogni impostazione \xC3\xA8 "
        "sbagliata; convertilo in CR LF:",
        // lineFeeds
        "{1} ha fine riga LF: NUMO lo legge come un'unica lunga riga; convertilo in CR LF:",
        // doubledReturns
        "{1} ha fine riga CR CR LF: NUMO legge una riga vuota dopo ogni riga e ogni campo slitta; "
        "convertili in CR LF:",
        // logNoRoom
        "{1}: lo spazio libero sul suo disco \xC3\xA8 di {2}, meno dell'intestazione e di una "
        "riga: "
        "ogni esecuzione che arriva a un comando finisce con runtime error 101",
        // logLittleRoom
        "{1}: lo spazio libero sul suo disco \xC3\xA8 di {2}, abbastanza per circa {3}; a disco "
        "pieno ogni esecuzione finisce con runtime error 101",
        "byte",  // byte
        "byte",  // bytes
                 // noSuchDrive
        "riga {1}: il disco {2} ({3}) non esiste su questo computer: SYS lo mostra con -1 byte",
        // noLine9
        "manca la riga 9: {1} pu\xC3\xB2 leggere i dati personali (REG P); termina il file con una "
        "riga 9 vuota",
        // notASetting
        "{1} riga {2} \"{3}\" non \xC3\xA8 un valore valido; vale come {4}; se \xC3\xA8 una "
        "vecchia nota, toglila dal file",
        "nessun limite alle risposte",             // noLimitMeant
        "riservatezza degli elenchi disattivata",  // noPrivacyMeant
        "uscita in CP437",                         // cp437Meant
                                                   // linesAfter12
        "{1} ha del testo dopo la riga 12 ({2}) che nessuna impostazione legge; se si tratta di "
        "vecchie note, toglile dal file",
        // shortDateLines
        "{1}: righe troppo corte per contenere una data nelle colonne 23-32: {3}; nessuna ricerca "
        "per data le trova",
        "riga",   // lineIs
        "righe",  // linesAre
                  // gateWithEmptyRegister
        "filtro attivo con il registro vuoto: ogni chiamante viene rifiutato",
        "impossibile aprire {1}",                                    // cannotOpen
        "impossibile aprire in scrittura {1}",                       // cannotOpenForAppending
        "impossibile leggere {1}",                                   // cannotRead
        "impossibile scrivere {1}",                                  // cannotWrite
        "impossibile scrivere sullo standard output",                // cannotWriteOutput
        "impossibile bloccare {1}",                                  // cannotLock
        "{1} in {2}",                                                // inDirectory
        "\xC3\xA8 una cartella",                                     // isAFolder
        "non \xC3\xA8 un file normale",                              // isNotRegular
        "un altro programma lo ha tenuto bloccato per {1} secondi",  // lockHeld
        "runtime error 203: memoria esaurita",                       // outOfMemory
        "runtime error {1}",                                         // runtimeError
                                                                     // startedByHand
        "{1}: l'host avvia il programma con CHIAMANTE NON_USATO COMANDO, per esempio {1} QQ1XYZ x "
        "VER; vedi {1} --help",
        "memoria esaurita",                            // optionOutOfMemory
        "impossibile leggere un file della stazione",  // optionCannotRead
        "errore inatteso",                             // optionUnexpected
    },
    {
        // helpHeading
        "{1} {2}: NUMO, station information for a packet-radio mailbox\n"
        "({3} texts, for the {4} host).\n"
        "\n",
        "English",  // languageName
                    // helpBody
        "The host starts it once per command a connected user types, in the station\n"
        "directory, with the caller's call sign, one unused parameter, the command and\n"
        "its arguments:\n"
        "  {1} CALLER UNUSED COMMAND [ARGUMENT [ARGUMENT]]\n"
        "  {1} QQ1XYZ-2 x TODAYC QQ1XYZ\n"
        "It answers on standard output (CP437, CR LF) and appends one line per run to\n"
        "its activity log.\n"
        "\n",
        "Station files, relative to the current directory:\n",  // helpFilesHeading
        "activity log (written by NUMO)",                       // helpActivityLog
                                                                // helpEnd
        "\n"
        "Exit codes:\n"
        "  0    an answer, a refusal or a stop on a missing file\n"
        "  5    runtime error 005: the activity log cannot be opened, created or locked\n"
        "  100  runtime error 100: a station file cannot be read\n"
        "  101  runtime error 101: a write failed (activity log or standard output)\n"
        "  203  runtime error 203: memory ran out\n"
        "  217  runtime error 217: another unexpected failure\n"
        "\n"
        "Options, each alone as the only parameter (nothing is logged):\n"
        "  -h, --help     this text\n"
        "  -V, --version  the program's name and version\n"
        "  --check        check the station in the current directory: exit code 0\n"
        "                 all well, 1 warnings, 2 errors\n"
        "\n"
        "The SysOp guide: man {1} on Linux, also\n"
        "{2}; {3} in the Windows ZIP.\n",
        "/usr/share/doc/numo/sysop.md.gz",                                // guideInPackage
        "sysop.txt",                                                      // guideInZip
        "settings",                                                       // whatSettings
        "host connection log",                                            // whatHostLog
        "user register",                                                  // whatRegister
        "station card",                                                   // whatStationCard
        "host PG list",                                                   // whatPgList
        "server list",                                                    // whatServerList
        "activity log",                                                   // whatActivityLog
        "activity log, created by the first run that reaches a command",  // whatNewActivityLog
        "{1} {2}: check of the station in {3}",                           // checkHeading
        "Files, in the order a run opens them:",                          // filesHeading
        8,                                                                // stateWidth
        "found",                                                          // stateFound
        "missing",                                                        // stateMissing
        "special",                                                        // stateSpecial
        "unread",                                                         // stateUnread
        "new",                                                            // stateNew
        "folder",                                                         // stateFolder
        "Settings in {1}:",                                               // settingsHeading
        "(empty)",                                                        // empty
        "line 1  station call",                                           // line1
        "line 2  system drive",                                           // line2
        "line 3  upload drive",                                           // line3
        "line 4  upload directory",                                       // line4
        "line 5  gate",                                                   // line5
        "line 6  SysOp call",                                             // line6
        "line 7  personal lines",                                         // line7
        "line 8",                                                         // line8
        "line 9  one more REG P call",                                    // line9
        "line 10 answer limit",                                           // line10
        "line 11 listing privacy",                                        // line11
        "line 12 output characters",                                      // line12
        "lines 13 and after",                                             // lines13On
        "REG P allowed to",                                               // regPAllowedTo
        "the current drive, {1}",                                         // currentDrive
        ", no such drive here",                                           // noSuchDriveHere
        ", directory {1}",                                                // directory
        "on: only callers in the register may use NUMO",                  // gateOn
        "off: every caller may use NUMO",                                 // gateOff
        "shown by INFO",                                                  // personalShown
        "hidden by INFO",                                                 // personalHidden
        "read and without effect",                                        // line8Value
        "none in the file: {1}, the author",                              // line9Author
        "nobody (line 9 is empty)",                                       // line9Nobody
        "off: every answer whole",                                        // limitOff
                                                                          // limitOn
        "the last {1} lines of a log query, the first {1} records of a register listing",
        // limitOnOne
        "the last line of a log query, the first record of a register listing",
        "on: REG ALL and the searches only for who may use REG P",   // privacyOn
        "off: REG ALL and the searches for every caller",            // privacyOff
        "CP437, as the station's files",                             // charactersCp437
        "UTF-8",                                                     // charactersUtf8
        "ASCII: letters without their marks, box lines as - = | +",  // charactersAscii
        "not read by this program",                                  // notRead
        "station",                                                   // roleStation
        "SysOp",                                                     // roleSysop
        "line 9",                                                    // roleLine9
        "nobody",                                                    // nobody
        "Host log {1}:",                                             // hostLogHeading
        "line",                                                      // line
        "lines",                                                     // lines
        "no dates",                                                  // noDates
        "first date {1}, last date {2}",                             // dates
        "{1} too short to carry a date",                             // tooShort
        "Register {1}:",                                             // registerHeading
        "record",                                                    // record
        "records",                                                   // records
        "Findings:",                                                 // findingsHeading
        "  error:   ",                                               // errorMark
        "  warning: ",                                               // warningMark
        "none",                                                      // none
        "Result: {1}, {2}.",                                         // resultErrors
        "Result: {1}.",                                              // resultWarnings
        "Result: all well.",                                         // resultWell
        "error",                                                     // error
        "errors",                                                    // errors
        "warning",                                                   // warning
        "warnings",                                                  // warnings
        "{1} not found: the folder {2} is missing",                  // folderMissing
                                                                     // folderInOtherCase
        "{1} not found: the folder {2} is missing, but there is \"{3}\"; names are case-sensitive "
        "here: rename it {2}",
        "{1} not found: every run stops with its message",        // notFound
        "{1} not found ({2}): every run stops with its message",  // notFoundBecause
                                                                  // notRegular
        "{1} is not a regular file (a FIFO, a device or a socket): every run ends with runtime "
        "error 100",
        // unreadable
        "{1} cannot be read (a folder, or a read error): runs end with runtime error 100",
        "{1} is a folder: runs end with runtime error 005",  // logIsAFolder
                                                             // logLocked
        "{1} is locked by another program at this moment: a run waits up to {2} seconds for it, "
        "then ends with runtime error 005",
        // logNotCreated
        "{1} cannot be created ({2}): every run that reaches a command ends with runtime error 005",
        // logNotOpened
        "{1} cannot be opened for appending ({2}): every run that reaches a command ends with "
        "runtime error 005",
        // configLineFeeds
        "{1} has LF line ends: NUMO reads it as one line and every setting is wrong; convert it to "
        "CR LF:",
        // lineFeeds
        "{1} has LF line ends: NUMO reads it as one long line; convert it to CR LF:",
        // doubledReturns
        "{1} has CR CR LF line ends: NUMO reads an empty line after each line, which shifts every "
        "field; convert them to CR LF:",
        // logNoRoom
        "{1}: the free space on its disk is {2}, less than a header and one line: every run that "
        "reaches a command ends with runtime error 101",
        // logLittleRoom
        "{1}: the free space on its disk is {2}, room for about {3}; once it is full every run "
        "ends "
        "with runtime error 101",
        "byte",   // byte
        "bytes",  // bytes
                  // noSuchDrive
        "line {1}: drive {2} ({3}) does not exist on this computer: SYS shows it with -1 bytes",
        // noLine9
        "no line 9: {1} may read personal records (REG P); end the file with an empty line 9",
        // notASetting
        "{1} line {2} \"{3}\" does not read as a setting: {4}; if it is an old note, move it out "
        "of the file",
        "no answer limit",      // noLimitMeant
        "listing privacy off",  // noPrivacyMeant
        "output in CP437",      // cp437Meant
                                // linesAfter12
        "{1} has text after line 12 ({2}) that no setting reads; if it holds old notes, move them "
        "out of the file",
        // shortDateLines
        "{1}: {2} too short to carry a date in columns 23-32: no date query finds them",
        "line is",                                                  // lineIs
        "lines are",                                                // linesAre
        "gate on with an empty register: every caller is refused",  // gateWithEmptyRegister
        "cannot open {1}",                                          // cannotOpen
        "cannot open {1} for appending",                            // cannotOpenForAppending
        "cannot read {1}",                                          // cannotRead
        "cannot write {1}",                                         // cannotWrite
        "cannot write to standard output",                          // cannotWriteOutput
        "cannot lock {1}",                                          // cannotLock
        "{1} in {2}",                                               // inDirectory
        "it is a folder",                                           // isAFolder
        "it is not a regular file",                                 // isNotRegular
        "another program held it for {1} seconds",                  // lockHeld
        "runtime error 203: out of memory",                         // outOfMemory
        "runtime error {1}",                                        // runtimeError
                                                                    // startedByHand
        "{1}: the host starts the program with CALLER UNUSED COMMAND, for example {1} QQ1XYZ x "
        "VER; "
        "see {1} --help",
        "out of memory",               // optionOutOfMemory
        "cannot read a station file",  // optionCannotRead
        "unexpected failure",          // optionUnexpected
    },
};

}  // namespace

const SysopTexts& sysopTexts(Language language) {
    return byLanguage(texts, language);
}

namespace {

// Where the character at column `column` of `text` begins, its size when there is none.
std::size_t byteAtColumn(std::string_view text, std::size_t column) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) continue;
        if (seen++ == column) return at;
    }
    return text.size();
}

void appendWrapped(std::string line, std::size_t indent, std::string& out) {
    const std::string pad(indent, ' ');
    while (terminalColumns(line) > terminalWidth) {
        const std::size_t cut = byteAtColumn(line, terminalWidth);
        const std::size_t space = line.rfind(' ', cut);
        std::size_t end = cut;
        std::size_t next = cut;
        if (space != std::string::npos && space > byteAtColumn(line, indent)) {
            end = line.find_last_not_of(' ', space) + 1;
            next = line.find_first_not_of(' ', space);
        }
        out.append(line, 0, end);
        out += '\n';
        if (next == std::string::npos) return;  // only spaces were left
        line = pad + line.substr(next);
    }
    out += line;
    out += '\n';
}

}  // namespace

std::string wrappedLines(std::string_view text, std::size_t indent) {
    std::string out;
    std::size_t start = 0;
    for (bool first = true;; first = false) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece = text.substr(start, end - start);
        appendWrapped((first ? std::string() : std::string(indent, ' ')) + std::string(piece),
                      indent, out);
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

}  // namespace numo
