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

namespace {

// What a command may need of the run.
struct CommandCall {
    RunContext& context;
    const Config& config;
    StationFiles& files;
    Platform& platform;
    QueryState& state;
    Output& out;
};

struct Command {
    std::string_view word;
    void (*run)(CommandCall& call);
};

// The table says which query a word runs; the query never compares the word again.
template <DatedQuery query>
void runDatedQueryOf(CommandCall& c) {
    runDatedQuery(query, c.context, c.state, *c.files.hostLog, c.config.answerLimit, c.out);
}

template <CallHistoryQuery query>
void runCallHistoryOf(CommandCall& c) {
    runCallHistory(query, c.context, c.state, *c.files.hostLog, c.config.answerLimit, c.out);
}

constexpr Command commands[] = {
    {"?", [](CommandCall& c) { printHelp(c.context.language, c.out); }},
    {"VER", [](CommandCall& c) { printVersionCard(c.context, c.out); }},
    {"TIME", [](CommandCall& c) { printDateAndTime(c.context, c.out); }},
    {"PG",
     [](CommandCall& c) {
         runPgCommand(c.config, c.context.language, *c.files.hostPgList, c.out);
     }},
    {"SERV",
     [](CommandCall& c) {
         runServCommand(c.config, c.context.language, *c.files.serverList, c.out);
     }},
    {"SYS", [](CommandCall& c) { runSysCommand(c.context, c.config, c.platform, c.out); }},
    {"INFO",
     [](CommandCall& c) {
         runInfoCommand(*c.files.stationCard, c.config, c.context.language, c.out);
     }},
    {"TODAYC", runDatedQueryOf<DatedQuery::todayCall>},
    {"TODAY", runDatedQueryOf<DatedQuery::today>},
    {"DATE", runDatedQueryOf<DatedQuery::date>},
    {"DATEC", runDatedQueryOf<DatedQuery::dateCall>},
    {"C", runCallHistoryOf<CallHistoryQuery::call>},
    {"ALL", runCallHistoryOf<CallHistoryQuery::all>},
    {"COUNT", runCallHistoryOf<CallHistoryQuery::count>},
    {"REG",
     [](CommandCall& c) {
         runRegCommand(c.context, c.config, c.state, *c.files.registerFile, *c.files.hostLog,
                       c.out);
     }},
};

const Command* commandNamed(std::string_view word) {
    for (const Command& command : commands) {
        if (command.word == word) return &command;
    }
    return nullptr;
}

}  // namespace

bool isCommandWord(std::string_view word) {
    return commandNamed(word) != nullptr;
}

void dispatchCommand(RunContext& context, const Config& config, StationFiles& files,
                     Platform& platform, Output& out) {
    QueryState state;
    const Command* command = commandNamed(context.commandWord);
    if (command == nullptr) {
        out.line(byLanguage(generalTexts, context.language).commandNotFound);
        return;
    }
    CommandCall call{context, config, files, platform, state, out};
    command->run(call);
}

}  // namespace numo
