#include "report/report_texts.h"

#include <string_view>

namespace numo::report {
namespace {

// Italian in the words of the station's own Italian texts ("cartella della stazione", "log delle
// connessioni dell'host", "codici di uscita"), the SysOp as "tu"; option names, file names and
// the system's reasons as they are.
constexpr ReportTexts texts[2] = {
    {
        .usage =
            "uso: numo-report [OPZIONE]...\n"
            "Scrive in una pagina HTML il rapporto d'uso della stazione NUMO nella cartella\n"
            "corrente: le connessioni per giorno, mese, ora e giorno della settimana, i\n"
            "nominativi pi\xC3\xB9 attivi, i comandi e le esecuzioni di NUMO, dal log delle\n"
            "connessioni dell'host e da {1}.\n"
            "\n"
            "  --host windows|dos  l'host: windows (predefinito) con {2},\n"
            "                      dos con {3}\n"
            "  --lang it|en        la lingua della pagina (predefinita: it se usi il sistema\n"
            "                      in italiano, altrimenti en)\n"
            "  --from gg/mm/aaaa   conta solo connessioni ed esecuzioni da questo giorno\n"
            "  --to gg/mm/aaaa     conta solo quelle fino a questo giorno; i grafici\n"
            "                      giornalieri finiscono l\xC3\xAC (predefinito: oggi)\n"
            "  -o FILE             scrive la pagina in FILE, intera o per niente, al posto\n"
            "                      di FILE (anche di un link, non di ci\xC3\xB2 a cui punta); mai\n"
            "                      sopra un file della stazione come {1}\n"
            "  -h, --help          questo testo\n"
            "  -V, --version       nome e versione del programma\n"
            "\n"
            "Senza -o la pagina va sullo standard output, che non pu\xC3\xB2 essere un terminale:\n"
            "  numo-report > report.html\n"
            "\n"
            "Codici di uscita: 0 fatto, 1 un log mancante o illeggibile o la pagina non\n"
            "scritta, 2 uso errato o standard output su un terminale, 3 memoria esaurita o\n"
            "un altro errore inatteso.\n",
        .tryHelp = "Prova 'numo-report --help'.\n",
        .unknownArgument = "argomento non riconosciuto '{1}'",
        .badHost = "--host vale windows o dos, non '{1}'",
        .badLanguage = "--lang vale it o en, non '{1}'",
        .notADate = "{1}: non \xC3\xA8 una data gg/mm/aaaa: '{2}'",
        .fromAfterTo = "la data di --from viene dopo quella di --to",
        .needsFileName = "{1} richiede un nome di file",
        .needsValue = "{1} richiede un valore",
        .standardOutputIsTerminal =
            "lo standard output \xC3\xA8 un terminale: indica un file con -o FILE\n"
            "             o reindirizza: numo-report > report.html",
        .stationFile = "{1} \xC3\xA8 il file {2} della stazione: la pagina non lo sovrascrive.",
        .windowsHostLogMissing =
            "{1} non trovato: avvia numo-report nella cartella della stazione (--host dos "
            "per il {2} di un host DOS).",
        .dosHostLogMissing =
            "{1} non trovato: avvia numo-report nella cartella della stazione (--host windows "
            "per {2}).",
        .cannotRead = "impossibile leggere {1}",
        .cannotWrite = "impossibile scrivere {1}",
        .cannotWriteStandardOutput = "impossibile scrivere sullo standard output",
        .outOfMemory = "numo-report: memoria esaurita.\n",
        .unexpectedFailure = "numo-report: errore inatteso.\n",
    },
    {
        .usage = "usage: numo-report [OPTION]...\n"
                 "Writes the usage report of the NUMO station in the current directory as one\n"
                 "HTML page: connections per day, month, hour and weekday, the busiest callers,\n"
                 "NUMO's commands and runs, from the host's connection log and {1}.\n"
                 "\n"
                 "  --host windows|dos  the host: windows (the default) with {2},\n"
                 "                      dos with {3}\n"
                 "  --lang it|en        the page's language (default: it if your system is in\n"
                 "                      Italian, en otherwise)\n"
                 "  --from dd/mm/yyyy   count only connections and runs from this day on\n"
                 "  --to dd/mm/yyyy     count only those up to this day; the daily charts end on\n"
                 "                      it (default: today)\n"
                 "  -o FILE             write the page to FILE, whole or not at all, replacing\n"
                 "                      FILE (a link there too, not what it leads to); never over\n"
                 "                      a station file such as {1}\n"
                 "  -h, --help          this text\n"
                 "  -V, --version       the program's name and version\n"
                 "\n"
                 "Without -o the page goes to standard output, which must not be a terminal:\n"
                 "  numo-report > report.html\n"
                 "\n"
                 "Exit status: 0 done, 1 a log missing or unreadable or the page not written,\n"
                 "2 bad usage or standard output a terminal, 3 out of memory or another\n"
                 "unexpected failure.\n",
        .tryHelp = "Try 'numo-report --help'.\n",
        .unknownArgument = "unknown argument '{1}'",
        .badHost = "--host is windows or dos, not '{1}'",
        .badLanguage = "--lang is it or en, not '{1}'",
        .notADate = "{1}: not a date dd/mm/yyyy: '{2}'",
        .fromAfterTo = "--from is after --to",
        .needsFileName = "{1} needs a file name",
        .needsValue = "{1} needs a value",
        .standardOutputIsTerminal = "standard output is a terminal: give a file with -o FILE\n"
                                    "             or redirect: numo-report > report.html",
        .stationFile = "{1} is the station's {2}: the page is not written over it.",
        .windowsHostLogMissing =
            "{1} not found: start numo-report in the station directory (--host dos for a DOS "
            "host's {2}).",
        .dosHostLogMissing =
            "{1} not found: start numo-report in the station directory (--host windows for "
            "{2}).",
        .cannotRead = "cannot read {1}",
        .cannotWrite = "cannot write {1}",
        .cannotWriteStandardOutput = "cannot write standard output",
        .outOfMemory = "numo-report: out of memory.\n",
        .unexpectedFailure = "numo-report: unexpected failure.\n",
    },
};

// True when `value` begins with `start`; no allocation.
bool beginsWith(std::string_view value, std::string_view start) {
    return value.substr(0, start.size()) == start;
}

}  // namespace

const ReportTexts& reportTexts(Language language) {
    return byLanguage(texts, language);
}

Language userLanguageOf(const std::function<const char*(const char* name)>& variable) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        if (value == nullptr || *value == '\0') continue;
        return beginsWith(value, "it") ? Language::italian : Language::english;
    }
    return Language::english;
}

}  // namespace numo::report
