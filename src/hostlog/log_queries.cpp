#include "hostlog/log_queries.h"

#include <cstring>
#include <string_view>

#include "common/fixed_text.h"
#include "common/host_log_line.h"

namespace numo {
namespace {

// Each header is its pieces written one after the other; the words between them come from the
// run context.
struct LogQueryTexts {
    const char* todayCallHeader;  // + raw first argument + ":"
    const char* todayHeader;      // + dateText
    const char* dateHeader;       // + argument1 + dateHeaderEnd
    const char* dateHeaderEnd;
    const char* dateCallHeader;  // + argument1 + dateCallMiddle + argument2 + ":"
    const char* dateCallMiddle;
    const char* countHeader;  // + raw first argument + countHeaderEnd
    const char* countHeaderEnd;
    const char* callHeader;  // + raw first argument + ":"
    const char* allHeader;
    const char* totalLabel;  // + matchCount + totalUnit
    const char* totalUnit;
};

constexpr LogQueryTexts logQueryTexts[2] = {
    {
        .todayCallHeader = "Connessioni odierne al PMS di ",
        .todayHeader = "Connessioni odierne al PMS : ",
        .dateHeader = "Connessioni effettuate in DATA ",
        .dateHeaderEnd = " al PMS :",
        .dateCallHeader = "Connessioni in  DATA ",
        .dateCallMiddle = " per il nominativo ",
        .countHeader = "Totale numero connessioni per ",
        .countHeaderEnd = " nel PMS :",
        .callHeader = "Log per ",
        .allHeader = "Visualizzazione di tutto il LOG.",
        .totalLabel = "Totale :",
        .totalUnit = " connessione(i).",
    },
    {
        .todayCallHeader = "Connection this day for call ",
        .todayHeader = "Connection this day : ",
        .dateHeader = "Log for DATE ",
        .dateHeaderEnd = " :",
        .dateCallHeader = "Log for DATE ",
        .dateCallMiddle = " and CALL equal ",
        .countHeader = "Count for ",
        .countHeaderEnd = ":",
        .callHeader = "Log for ",
        .allHeader = "Log for ALL",
        .totalLabel = "Total :",
        .totalUnit = " cnx.",
    },
};

// The ending every log query shares: the total only when something was found.
void finishLogQuery(const QueryState& state, const LogQueryTexts& texts, Output& out) {
    if (state.foundState != 1) return;
    out.endLine();
    out.line(texts.totalLabel, decimalText(state.matchCount), texts.totalUnit);
}

// A date field against the wanted date. Dates have ten characters, and a comparison of a length
// known here is done in place, without a library call for every line of the log.
bool sameDate(std::string_view field, std::string_view wanted) {
    constexpr std::size_t dateLength = 10;
    if (field.size() != wanted.size()) return false;
    if (wanted.size() == dateLength) {
        return std::memcmp(field.data(), wanted.data(), dateLength) == 0;
    }
    return field == wanted;
}

enum class DatedCommand { todayCall, today, date, dateCall };

DatedCommand datedCommandOf(std::string_view word) {
    if (word == "TODAYC") return DatedCommand::todayCall;
    if (word == "TODAY") return DatedCommand::today;
    if (word == "DATE") return DatedCommand::date;
    return DatedCommand::dateCall;
}

void printDatedHeader(DatedCommand command, const RunContext& context, const LogQueryTexts& texts,
                      Output& out) {
    switch (command) {
        case DatedCommand::todayCall:
            out.line(texts.todayCallHeader, context.rawArgument1, ":");
            break;
        case DatedCommand::today:
            out.line(texts.todayHeader, context.dateText);
            break;
        case DatedCommand::date:
            out.line(texts.dateHeader, context.argument1, texts.dateHeaderEnd);
            break;
        case DatedCommand::dateCall:
            out.line(texts.dateCallHeader, context.argument1, texts.dateCallMiddle,
                     context.argument2, ":");
            break;
    }
    out.endLine();
}

}  // namespace

void runDatedQuery(RunContext& context, QueryState& state, TextReader& hostLog, Output& out) {
    const LogQueryTexts& texts = byLanguage(logQueryTexts, context.language);
    const DatedCommand command = datedCommandOf(context.commandWord);
    const bool today = command == DatedCommand::todayCall || command == DatedCommand::today;
    const bool byCall = command == DatedCommand::todayCall || command == DatedCommand::dateCall;
    const std::string_view wantedDate = today ? context.dateText : context.argument1;
    const std::string_view wantedCall =
        command == DatedCommand::todayCall ? context.argument1 : context.argument2;
    if (!today) {
        state.matchCount = 0;
        state.foundState = 0;
    }
    HostLogLine line;
    while (readHostLogLine(hostLog, logQueryLineLimit, line)) {
        // DATE and DATEC head their answer as soon as the log has yielded a line, matching or not.
        if (!today && state.dateHeaderPending) {
            printDatedHeader(command, context, texts, out);
            state.dateHeaderPending = false;
        }
        // The date decides most lines, so the call field is derived only behind a matching date.
        if (!sameDate(dateField(line.lineText), wantedDate)) continue;
        if (byCall && !callFieldIs(line.lineText, wantedCall)) continue;
        if (today) {
            if (state.firstMatchPending) printDatedHeader(command, context, texts, out);
            state.firstMatchPending = false;
        }
        state.foundState = 1;
        ++state.matchCount;
        out.line(line.lineText);
    }
    finishLogQuery(state, texts, out);
}

void runCallHistory(RunContext& context, QueryState& state, TextReader& hostLog, Output& out) {
    const LogQueryTexts& texts = byLanguage(logQueryTexts, context.language);
    const std::string_view wantedCall = context.argument1;
    // Steps 2, 3 and 5 test the command word; it is tested again only when COUNT replaces it.
    struct WordTests {
        bool count, call, all;
    };
    const auto testsOf = [](std::string_view word) {
        return WordTests{word == "COUNT", word == "C", word == "ALL"};
    };
    WordTests is = testsOf(context.commandWord);
    // The steps run in this order for every line; COUNT's replacement of the command word after
    // the first line steers the rest of the loop (COUNT ALL lists the log, COUNT COUNT heads every
    // line), and a line can be counted both as the call sign's and as one of ALL's.
    HostLogLine line;
    while (readHostLogLine(hostLog, logQueryLineLimit, line)) {
        if (is.count) {
            state.countOnly = true;
            context.commandWord = context.argument1;
            out.line(texts.countHeader, context.rawArgument1, texts.countHeaderEnd);
            is = testsOf(context.commandWord);
        }
        const bool callMatches = callFieldIs(line.lineText, wantedCall);
        if (callMatches && is.call && state.firstMatchPending && !state.countOnly) {
            out.line(texts.callHeader, context.rawArgument1, ":");
            out.endLine();
        }
        if (callMatches) {
            state.firstMatchPending = false;
            state.foundState = 1;
            ++state.matchCount;
            if (!state.countOnly) out.line(line.lineText);
        }
        if (is.all && state.allHeaderPending) {
            out.line(texts.allHeader);
            out.endLine();
        }
        if (is.all) {
            state.allHeaderPending = false;
            state.foundState = 1;
            ++state.matchCount;
            out.line(line.lineText);
        }
    }
    finishLogQuery(state, texts, out);
}

}  // namespace numo
