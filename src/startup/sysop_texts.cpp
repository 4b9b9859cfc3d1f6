#include "startup/sysop_texts.h"

#include "common/terminal_text.h"

namespace numo {
namespace {

// Italian as the station's own texts have it: "connessioni", "registro", "stazione"; the runs'
// own words ("Runtime error", the command names) as the programs print them.
constexpr SysopTexts texts[2] = {
    {
        .helpHeading = "{1} {2}: NUMO, informazioni della stazione per una BBS packet-radio\n"
                       "(testi in {3}, per l'host {4}).\n"
                       "\n",
        .languageName = "italiano",
        .helpBody =
            "L'host avvia il programma una volta per ogni comando digitato da un utente\n"
            "collegato, nella cartella della stazione, con il nominativo del chiamante, un\n"
            "parametro non usato, il comando e i suoi argomenti:\n"
            "  {1} CHIAMANTE NON_USATO COMANDO [ARGOMENTO [ARGOMENTO]]\n"
            "  {1} QQ1XYZ-2 x TODAYC QQ1XYZ\n"
            "Risponde sullo standard output (CP437, CR LF) e aggiunge una riga per ogni\n"
            "esecuzione al suo log delle attivit\xC3\xA0.\n"
            "\n",
        .helpFilesHeading = "File della stazione, relativi alla cartella corrente:\n",
        .helpActivityLog = "log delle attivit\xC3\xA0 (scritto da NUMO)",
        .helpEnd =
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
        .guideInPackage = "/usr/share/doc/numo/sysop.it.md.gz",
        .guideInZip = "sysop.it.txt",
        .whatSettings = "impostazioni",
        .whatHostLog = "log delle connessioni dell'host",
        .whatRegister = "registro utenti",
        .whatStationCard = "scheda della stazione",
        .whatPgList = "elenco PG dell'host",
        .whatServerList = "elenco dei server",
        .whatActivityLog = "log delle attivit\xC3\xA0",
        .whatNewActivityLog = "log delle attivit\xC3\xA0, creato al primo comando eseguito",
        .checkHeading = "{1} {2}: controllo della stazione in {3}",
        .filesHeading = "File, nell'ordine in cui un'esecuzione li apre:",
        .stateWidth = 12,
        .stateFound = "trovato",
        .stateMissing = "mancante",
        .stateSpecial = "speciale",
        .stateUnread = "illeggibile",
        .stateNew = "nuovo",
        .stateFolder = "cartella",
        .settingsHeading = "Impostazioni in {1}:",
        .empty = "(vuota)",
        .line1 = "riga 1  nominativo stazione",
        .line2 = "riga 2  disco di sistema",
        .line3 = "riga 3  disco di upload",
        .line4 = "riga 4  cartella di upload",
        .line5 = "riga 5  filtro registrati",
        .line6 = "riga 6  nominativo SysOp",
        .line7 = "riga 7  dati personali",
        .line8 = "riga 8",
        .line9 = "riga 9  REG P anche a",
        .line10 = "riga 10 limite risposte",
        .line11 = "riga 11 riservatezza elenchi",
        .line12 = "riga 12 caratteri in uscita",
        .lines13On = "righe 13 e seguenti",
        .regPAllowedTo = "REG P concesso a",
        .currentDrive = "il disco corrente, {1}",
        .noSuchDriveHere = ", disco inesistente qui",
        .directory = ", cartella {1}",
        .gateOn = "attivo: solo chi \xC3\xA8 nel registro pu\xC3\xB2 usare NUMO",
        .gateOff = "disattivato: chiunque pu\xC3\xB2 usare NUMO",
        .personalShown = "INFO li mostra",
        .personalHidden = "INFO li nasconde",
        .line8Value = "letta e senza effetto",
        .line9Author = "assente nel file: {1}, l'autore",
        .line9Nobody = "nessuno (la riga 9 \xC3\xA8 vuota)",
        .limitOff = "disattivato: ogni risposta intera",
        .limitOn = "le ultime {1} righe di una ricerca nel log, i primi {1} record di un elenco "
                   "del registro",
        .limitOnOne =
            "l'ultima riga di una ricerca nel log, il primo record di un elenco del registro",
        .privacyOn = "attiva: REG ALL e le ricerche solo per chi pu\xC3\xB2 usare REG P",
        .privacyOff = "disattivata: REG ALL e le ricerche per chiunque",
        .charactersCp437 = "CP437, come i file della stazione",
        .charactersUtf8 = "UTF-8",
        .charactersAscii = "ASCII: lettere senza accenti, linee dei riquadri come - = | +",
        .notRead = "non lette da questo programma",
        .roleStation = "stazione",
        .roleSysop = "SysOp",
        .roleLine9 = "riga 9",
        .nobody = "nessuno",
        .hostLogHeading = "Log dell'host {1}:",
        .line = "riga",
        .lines = "righe",
        .noDates = "nessuna data",
        .dates = "prima data {1}, ultima data {2}",
        .tooShort = "righe troppo corte per contenere una data: {2}",
        .registerHeading = "Registro {1}:",
        .record = "record",
        .records = "record",
        .findingsHeading = "Problemi trovati:",
        .errorMark = "  errore:  ",
        .warningMark = "  avviso:  ",
        .none = "nessuno",
        .resultErrors = "Risultato: {1}, {2}.",
        .resultWarnings = "Risultato: {1}.",
        .resultWell = "Risultato: tutto a posto.",
        .error = "errore",
        .errors = "errori",
        .warning = "avviso",
        .warnings = "avvisi",
        .folderMissing = "{1} non trovato: manca la cartella {2}",
        .folderInOtherCase = "{1} non trovato: manca la cartella {2}, ma c'\xC3\xA8 \"{3}\"; qui "
                             "maiuscole e minuscole "
                             "contano: rinominala {2}",
        .notFound = "{1} non trovato: ogni esecuzione si ferma con il suo messaggio",
        .notFoundBecause = "{1} non trovato ({2}): ogni esecuzione si ferma con il suo messaggio",
        .notRegular = "{1} non \xC3\xA8 un file normale (una FIFO, un dispositivo o un socket): "
                      "ogni esecuzione "
                      "finisce con runtime error 100",
        .unreadable =
            "{1} non si pu\xC3\xB2 leggere (una cartella, o un errore di lettura): le esecuzioni "
            "finiscono con runtime error 100",
        .logIsAFolder = "{1} \xC3\xA8 una cartella: le esecuzioni finiscono con runtime error 005",
        .logLocked = "{1} \xC3\xA8 bloccato in questo momento da un altro programma: un'esecuzione "
                     "lo attende "
                     "fino a {2} secondi, poi finisce con runtime error 005",
        .logNotCreated = "{1} non si pu\xC3\xB2 creare ({2}): ogni esecuzione che arriva a un "
                         "comando finisce con "
                         "runtime error 005",
        .logNotOpened = "{1} non si pu\xC3\xB2 aprire in scrittura ({2}): ogni esecuzione che "
                        "arriva a un comando "
                        "finisce con runtime error 005",
        .configLineFeeds =
            "{1} ha fine riga LF: NUMO lo legge come un'unica riga e ogni impostazione \xC3\xA8 "
            "sbagliata; convertilo in CR LF:",
        .lineFeeds =
            "{1} ha fine riga LF: NUMO lo legge come un'unica lunga riga; convertilo in CR LF:",
        .doubledReturns = "{1} ha fine riga CR CR LF: NUMO legge una riga vuota dopo ogni riga e "
                          "ogni campo slitta; "
                          "convertili in CR LF:",
        .logNoRoom =
            "{1}: lo spazio libero sul suo disco \xC3\xA8 di {2}, meno dell'intestazione e di una "
            "riga: "
            "ogni esecuzione che arriva a un comando finisce con runtime error 101",
        .logLittleRoom = "{1}: lo spazio libero sul suo disco \xC3\xA8 di {2}, abbastanza per "
                         "circa {3}; a disco "
                         "pieno ogni esecuzione finisce con runtime error 101",
        .byte = "byte",
        .bytes = "byte",
        .noSuchDrive =
            "riga {1}: il disco {2} ({3}) non esiste su questo computer: SYS lo mostra con -1 byte",
        .noLine9 = "manca la riga 9: {1} pu\xC3\xB2 leggere i dati personali (REG P); termina il "
                   "file con una "
                   "riga 9 vuota",
        .notASetting =
            "{1} riga {2} \"{3}\" non \xC3\xA8 un valore valido; vale come {4}; se \xC3\xA8 una "
            "vecchia nota, toglila dal file",
        .noLimitMeant = "nessun limite alle risposte",
        .noPrivacyMeant = "riservatezza degli elenchi disattivata",
        .cp437Meant = "uscita in CP437",
        .linesAfter12 = "{1} ha del testo dopo la riga 12 ({2}) che nessuna impostazione legge; se "
                        "si tratta di "
                        "vecchie note, toglile dal file",
        .shortDateLines = "{1}: righe troppo corte per contenere una data nelle colonne 23-32: "
                          "{3}; nessuna ricerca "
                          "per data le trova",
        .lineIs = "riga",
        .linesAre = "righe",
        .gateWithEmptyRegister =
            "filtro attivo con il registro vuoto: ogni chiamante viene rifiutato",
        .cannotOpen = "impossibile aprire {1}",
        .cannotOpenForAppending = "impossibile aprire in scrittura {1}",
        .cannotRead = "impossibile leggere {1}",
        .cannotWrite = "impossibile scrivere {1}",
        .cannotWriteOutput = "impossibile scrivere sullo standard output",
        .cannotLock = "impossibile bloccare {1}",
        .inDirectory = "{1} in {2}",
        .isAFolder = "\xC3\xA8 una cartella",
        .isNotRegular = "non \xC3\xA8 un file normale",
        .lockHeld = "un altro programma lo ha tenuto bloccato per {1} secondi",
        .outOfMemory = "runtime error 203: memoria esaurita",
        .runtimeError = "runtime error {1}",
        .startedByHand = "{1}: l'host avvia il programma con CHIAMANTE NON_USATO COMANDO, per "
                         "esempio {1} QQ1XYZ x "
                         "VER; vedi {1} --help",
        .optionOutOfMemory = "memoria esaurita",
        .optionCannotRead = "impossibile leggere un file della stazione",
        .optionUnexpected = "errore inatteso",
    },
    {
        .helpHeading = "{1} {2}: NUMO, station information for a packet-radio mailbox\n"
                       "({3} texts, for the {4} host).\n"
                       "\n",
        .languageName = "English",
        .helpBody =
            "The host starts it once per command a connected user types, in the station\n"
            "directory, with the caller's call sign, one unused parameter, the command and\n"
            "its arguments:\n"
            "  {1} CALLER UNUSED COMMAND [ARGUMENT [ARGUMENT]]\n"
            "  {1} QQ1XYZ-2 x TODAYC QQ1XYZ\n"
            "It answers on standard output (CP437, CR LF) and appends one line per run to\n"
            "its activity log.\n"
            "\n",
        .helpFilesHeading = "Station files, relative to the current directory:\n",
        .helpActivityLog = "activity log (written by NUMO)",
        .helpEnd =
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
        .guideInPackage = "/usr/share/doc/numo/sysop.md.gz",
        .guideInZip = "sysop.txt",
        .whatSettings = "settings",
        .whatHostLog = "host connection log",
        .whatRegister = "user register",
        .whatStationCard = "station card",
        .whatPgList = "host PG list",
        .whatServerList = "server list",
        .whatActivityLog = "activity log",
        .whatNewActivityLog = "activity log, created by the first run that reaches a command",
        .checkHeading = "{1} {2}: check of the station in {3}",
        .filesHeading = "Files, in the order a run opens them:",
        .stateWidth = 8,
        .stateFound = "found",
        .stateMissing = "missing",
        .stateSpecial = "special",
        .stateUnread = "unread",
        .stateNew = "new",
        .stateFolder = "folder",
        .settingsHeading = "Settings in {1}:",
        .empty = "(empty)",
        .line1 = "line 1  station call",
        .line2 = "line 2  system drive",
        .line3 = "line 3  upload drive",
        .line4 = "line 4  upload directory",
        .line5 = "line 5  gate",
        .line6 = "line 6  SysOp call",
        .line7 = "line 7  personal lines",
        .line8 = "line 8",
        .line9 = "line 9  one more REG P call",
        .line10 = "line 10 answer limit",
        .line11 = "line 11 listing privacy",
        .line12 = "line 12 output characters",
        .lines13On = "lines 13 and after",
        .regPAllowedTo = "REG P allowed to",
        .currentDrive = "the current drive, {1}",
        .noSuchDriveHere = ", no such drive here",
        .directory = ", directory {1}",
        .gateOn = "on: only callers in the register may use NUMO",
        .gateOff = "off: every caller may use NUMO",
        .personalShown = "shown by INFO",
        .personalHidden = "hidden by INFO",
        .line8Value = "read and without effect",
        .line9Author = "none in the file: {1}, the author",
        .line9Nobody = "nobody (line 9 is empty)",
        .limitOff = "off: every answer whole",
        .limitOn = "the last {1} lines of a log query, the first {1} records of a register listing",
        .limitOnOne = "the last line of a log query, the first record of a register listing",
        .privacyOn = "on: REG ALL and the searches only for who may use REG P",
        .privacyOff = "off: REG ALL and the searches for every caller",
        .charactersCp437 = "CP437, as the station's files",
        .charactersUtf8 = "UTF-8",
        .charactersAscii = "ASCII: letters without their marks, box lines as - = | +",
        .notRead = "not read by this program",
        .roleStation = "station",
        .roleSysop = "SysOp",
        .roleLine9 = "line 9",
        .nobody = "nobody",
        .hostLogHeading = "Host log {1}:",
        .line = "line",
        .lines = "lines",
        .noDates = "no dates",
        .dates = "first date {1}, last date {2}",
        .tooShort = "{1} too short to carry a date",
        .registerHeading = "Register {1}:",
        .record = "record",
        .records = "records",
        .findingsHeading = "Findings:",
        .errorMark = "  error:   ",
        .warningMark = "  warning: ",
        .none = "none",
        .resultErrors = "Result: {1}, {2}.",
        .resultWarnings = "Result: {1}.",
        .resultWell = "Result: all well.",
        .error = "error",
        .errors = "errors",
        .warning = "warning",
        .warnings = "warnings",
        .folderMissing = "{1} not found: the folder {2} is missing",
        .folderInOtherCase = "{1} not found: the folder {2} is missing, but there is \"{3}\"; "
                             "names are case-sensitive "
                             "here: rename it {2}",
        .notFound = "{1} not found: every run stops with its message",
        .notFoundBecause = "{1} not found ({2}): every run stops with its message",
        .notRegular =
            "{1} is not a regular file (a FIFO, a device or a socket): every run ends with runtime "
            "error 100",
        .unreadable =
            "{1} cannot be read (a folder, or a read error): runs end with runtime error 100",
        .logIsAFolder = "{1} is a folder: runs end with runtime error 005",
        .logLocked = "{1} is locked by another program at this moment: a run waits up to {2} "
                     "seconds for it, "
                     "then ends with runtime error 005",
        .logNotCreated = "{1} cannot be created ({2}): every run that reaches a command ends with "
                         "runtime error 005",
        .logNotOpened =
            "{1} cannot be opened for appending ({2}): every run that reaches a command ends with "
            "runtime error 005",
        .configLineFeeds = "{1} has LF line ends: NUMO reads it as one line and every setting is "
                           "wrong; convert it to "
                           "CR LF:",
        .lineFeeds = "{1} has LF line ends: NUMO reads it as one long line; convert it to CR LF:",
        .doubledReturns = "{1} has CR CR LF line ends: NUMO reads an empty line after each line, "
                          "which shifts every "
                          "field; convert them to CR LF:",
        .logNoRoom = "{1}: the free space on its disk is {2}, less than a header and one line: "
                     "every run that "
                     "reaches a command ends with runtime error 101",
        .logLittleRoom =
            "{1}: the free space on its disk is {2}, room for about {3}; once it is full every run "
            "ends "
            "with runtime error 101",
        .byte = "byte",
        .bytes = "bytes",
        .noSuchDrive =
            "line {1}: drive {2} ({3}) does not exist on this computer: SYS shows it with -1 bytes",
        .noLine9 =
            "no line 9: {1} may read personal records (REG P); end the file with an empty line 9",
        .notASetting = "{1} line {2} \"{3}\" does not read as a setting: {4}; if it is an old "
                       "note, move it out "
                       "of the file",
        .noLimitMeant = "no answer limit",
        .noPrivacyMeant = "listing privacy off",
        .cp437Meant = "output in CP437",
        .linesAfter12 = "{1} has text after line 12 ({2}) that no setting reads; if it holds old "
                        "notes, move them "
                        "out of the file",
        .shortDateLines =
            "{1}: {2} too short to carry a date in columns 23-32: no date query finds them",
        .lineIs = "line is",
        .linesAre = "lines are",
        .gateWithEmptyRegister = "gate on with an empty register: every caller is refused",
        .cannotOpen = "cannot open {1}",
        .cannotOpenForAppending = "cannot open {1} for appending",
        .cannotRead = "cannot read {1}",
        .cannotWrite = "cannot write {1}",
        .cannotWriteOutput = "cannot write to standard output",
        .cannotLock = "cannot lock {1}",
        .inDirectory = "{1} in {2}",
        .isAFolder = "it is a folder",
        .isNotRegular = "it is not a regular file",
        .lockHeld = "another program held it for {1} seconds",
        .outOfMemory = "runtime error 203: out of memory",
        .runtimeError = "runtime error {1}",
        .startedByHand =
            "{1}: the host starts the program with CALLER UNUSED COMMAND, for example {1} QQ1XYZ x "
            "VER; "
            "see {1} --help",
        .optionOutOfMemory = "out of memory",
        .optionCannotRead = "cannot read a station file",
        .optionUnexpected = "unexpected failure",
    },
};

}  // namespace

const SysopTexts& sysopTexts(Language language) {
    return byLanguage(texts, language);
}

namespace {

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
        line.replace(0, next, pad);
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
