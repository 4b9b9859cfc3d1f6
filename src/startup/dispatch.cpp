#include "startup/dispatch.h"

#include "common/cp437.h"
#include "hostlog/log_queries.h"
#include "register/register_command.h"
#include "station/station_commands.h"

namespace numo {
namespace {

struct GeneralTexts {
    const char* help[20];
    const char* versionLabel;
    const char* authorLabel;
    const char* todayLabel;
    const char* timeLabel;
    const char* commandNotFound;
};

// Kept out of the table: among its plain literals, one joined from pieces reads to the
// analyser as a missing comma.
constexpr char italianCityHelp[] = "           REG CITY [citt" CP437_A_GRAVE "]";

// The command names of lines 2 to 20 stand under the "C" of line 1: eleven spaces.
constexpr GeneralTexts generalTexts[2] = {
    {{"Usa : NUMO C [nominativo]",
      "           COUNT [nominativo]",
      "           ALL",
      "           DATE [data]",
      "           DATEC [data] [nominativo]",
      "           TODAYC [nominativo]",
      "           TODAY",
      "           REG [nominativo]",
      "           REG P [nominativo]",
      "           REG MY",
      "           REG ALL",
      "           REG NAME [nome]",
      "           REG BBS [bbs]",
      italianCityHelp,
      "           REG LOC [locator]",
      "           INFO",
      "           SYS",
      "           PG",
      "           SERV",
      "           TIME"},
     "NUMO Versione ",
     "Creato da ",
     "Data odierna : ",
     "Ora locale   : ",
     "Comando non trovato !"},
    {{"Usa : NUMO C [call]",
      "           COUNT [call]",
      "           ALL",
      "           DATE [date]",
      "           DATEC [date] [call]",
      "           TODAYC [call]",
      "           TODAY",
      "           REG [call]",
      "           REG P [call]",
      "           REG MY",
      "           REG ALL",
      "           REG NAME [name]",
      "           REG BBS [bbs]",
      "           REG CITY [city]",
      "           REG LOC [locator]",
      "           INFO",
      "           SYS",
      "           PG",
      "           SERV",
      "           TIME"},
     "NUMO Version ",
     "Created by ",
     "Today date : ",
     "Local time : ",
     "Command not found!"},
};

}  // namespace

void printHelp(Language language, Output& out) {
    for (const char* line : byLanguage(generalTexts, language).help) out.line(line);
}

void printVersionCard(const RunContext& context, Output& out) {
    const GeneralTexts& texts = byLanguage(generalTexts, context.language);
    out.endLine();
    out.line(texts.versionLabel, context.versionText, " - ", context.monthText);
    out.endLine();
    out.line(texts.authorLabel, context.authorCall, " - Ugo Nessuno");
    out.endLine();
    out.line(context.mailLabel, context.packetMail);
    if (context.hasInternetMail) out.line("Email: ", context.internetMail);
}

void printDateAndTime(const RunContext& context, Output& out) {
    const GeneralTexts& texts = byLanguage(generalTexts, context.language);
    out.endLine();
    out.line(texts.todayLabel, context.dateText, ", ", context.dayName);
    out.line(texts.timeLabel, context.timeText);
}

void dispatchCommand(RunContext& context, const Config& config, StationFiles& files,
                     Platform& platform, Output& out) {
    QueryState state;
    const std::string& word = context.commandWord;
    const Language language = context.language;
    if (word == "?") {
        printHelp(language, out);
    } else if (word == "VER") {
        printVersionCard(context, out);
    } else if (word == "TIME") {
        printDateAndTime(context, out);
    } else if (word == "PG") {
        runPgCommand(config, language, *files.hostPgList, out);
    } else if (word == "SERV") {
        runServCommand(config, language, *files.serverList, out);
    } else if (word == "SYS") {
        runSysCommand(context, config, platform, out);
    } else if (word == "INFO") {
        runInfoCommand(*files.stationCard, config, language, out);
    } else if (word == "TODAYC" || word == "TODAY" || word == "DATE" || word == "DATEC") {
        runDatedQuery(context, state, *files.hostLog, config.answerLimit, out);
    } else if (word == "C" || word == "ALL" || word == "COUNT") {
        runCallHistory(context, state, *files.hostLog, config.answerLimit, out);
    } else if (word == "REG") {
        runRegCommand(context, config, state, *files.registerFile, *files.hostLog, out);
    } else {
        out.line(byLanguage(generalTexts, language).commandNotFound);
    }
}

}  // namespace numo
