#include "hostlog/log_queries.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    const char* leftOutUnit;  // "(" + lines left out + leftOutUnit, under the answer limit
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
        .leftOutUnit = " connessioni precedenti non mostrate)",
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
        .leftOutUnit = " earlier lines not shown)",
    },
};

// The ending every log query shares: the total only when a line was counted.
void finishLogQuery(const QueryState& state, const LogQueryTexts& texts, Output& out) {
    if (state.matchCount == 0) return;
    out.endLine();
    out.line(texts.totalLabel, decimalText(state.matchCount), texts.totalUnit);
}

// Where a query's lines go without an answer limit: straight to the output.
struct EveryLogLine {
    Output& out;

    template <class... Pieces>
    void line(const Pieces&... pieces) {
        out.line(pieces...);
    }
    void endLine() { out.endLine(); }
    void logLine(std::string_view text) { out.line(text); }
    void finish() {}
};

// Where a query's lines go under an answer limit of N: of the log lines it writes (a line
// written twice counts twice) only the last N come out, and a note with the number left out
// stands in place of the first one left out; every other line comes out where it was written.
// How many lines are left out is known only at the end of the log, so from the first log line
// on everything waits: the last N log lines in a ring of N fixed slots, and the few other lines
// written after the first log line (ALL's header when the first line is counted twice), each
// with its place among the log lines. Memory is bounded by N, whatever the size of the log.
class LastLogLines {
  public:
    LastLogLines(Output& out, std::size_t limit, const LogQueryTexts& texts)
        : out_(out), limit_(limit), texts_(texts) {}

    template <class... Pieces>
    void line(const Pieces&... pieces) {
        if (logLines_ == 0) {
            out_.line(pieces...);
            return;
        }
        std::string text;
        (text.append(std::string_view(pieces)), ...);
        waiting_.push_back({logLines_, std::move(text)});
    }
    void endLine() { line(); }

    void logLine(std::string_view text) {
        if (!ring_) ring_ = std::make_unique<Slot[]>(limit_);
        Slot& slot = ring_[next_];
        slot.size = static_cast<unsigned char>(std::min(text.size(), sizeof slot.text));
        copyShortText(slot.text, text.data(), slot.size);
        next_ = next_ + 1 == limit_ ? 0 : next_ + 1;
        ++logLines_;
    }

    // Writes what waits, before the query's ending.
    void finish() {
        if (logLines_ == 0) return;
        const std::uint64_t shown = std::min<std::uint64_t>(logLines_, limit_);
        const std::uint64_t leftOut = logLines_ - shown;
        std::size_t waiting = 0;
        const auto writeWaitingBefore = [&](std::uint64_t logLine) {
            for (; waiting < waiting_.size() && waiting_[waiting].before <= logLine; ++waiting) {
                out_.line(waiting_[waiting].text);
            }
        };
        if (leftOut > 0) {
            out_.line("(", decimalText(static_cast<std::int64_t>(leftOut)), texts_.leftOutUnit);
            writeWaitingBefore(leftOut);
        }
        // The ring holds the lines shown; once it has gone round, the oldest is the next slot.
        std::size_t slot = shown < limit_ ? 0 : next_;
        for (std::uint64_t logLine = leftOut; logLine < logLines_; ++logLine) {
            writeWaitingBefore(logLine);
            out_.line(std::string_view(ring_[slot].text, ring_[slot].size));
            slot = slot + 1 == limit_ ? 0 : slot + 1;
        }
        writeWaitingBefore(logLines_);
    }

  private:
    struct Slot {
        unsigned char size;
        char text[logQueryLineLimit];
    };
    struct WaitingLine {
        std::uint64_t before;  // the number of log lines written before it
        std::string text;
    };

    Output& out_;
    std::size_t limit_;
    const LogQueryTexts& texts_;
    std::unique_ptr<Slot[]> ring_;  // allocated at the first log line
    std::size_t next_ = 0;
    std::uint64_t logLines_ = 0;
    std::vector<WaitingLine> waiting_;
};

// A date field against the wanted date. Dates have ten characters: a comparison of a length known
// here needs no library call for each line of the log.
bool sameDate(std::string_view field, std::string_view wanted) {
    constexpr std::size_t dateLength = 10;
    if (field.size() != wanted.size()) return false;
    if (wanted.size() == dateLength) {
        return std::memcmp(field.data(), wanted.data(), dateLength) == 0;
    }
    return field == wanted;
}

template <class Lines>
void printDatedHeader(DatedQuery command, const RunContext& context, const LogQueryTexts& texts,
                      Lines& out) {
    switch (command) {
        case DatedQuery::todayCall:
            out.line(texts.todayCallHeader, context.rawArgument1, ":");
            break;
        case DatedQuery::today:
            out.line(texts.todayHeader, context.dateText);
            break;
        case DatedQuery::date:
            out.line(texts.dateHeader, context.argument1, texts.dateHeaderEnd);
            break;
        case DatedQuery::dateCall:
            out.line(texts.dateCallHeader, context.argument1, texts.dateCallMiddle,
                     context.argument2, ":");
            break;
    }
    out.endLine();
}

template <class Lines>
void listDated(DatedQuery command, const RunContext& context, QueryState& state,
               TextReader& hostLog, const LogQueryTexts& texts, Lines& out) {
    const bool today = command == DatedQuery::todayCall || command == DatedQuery::today;
    const bool byCall = command == DatedQuery::todayCall || command == DatedQuery::dateCall;
    const std::string_view wantedDate = today ? context.dateText : context.argument1;
    const WantedCall wantedCall(command == DatedQuery::todayCall ? context.argument1
                                                                 : context.argument2);
    if (!today) state.matchCount = 0;
    forEachHostLogLine(hostLog, logQueryLineLimit, [&](std::string_view lineText) {
        // DATE and DATEC head their answer as soon as the log has yielded a line, matching or
        // not; TODAY and TODAYC at their first match.
        if (!today && state.dateHeaderPending) {
            printDatedHeader(command, context, texts, out);
            state.dateHeaderPending = false;
        }
        if (!sameDate(dateField(lineText), wantedDate)) return;
        if (byCall && !wantedCall.inLine(lineText)) return;
        if (today && state.firstMatchPending) {
            printDatedHeader(command, context, texts, out);
            state.firstMatchPending = false;
        }
        ++state.matchCount;
        out.logLine(lineText);
    });
    out.finish();
}

template <class Lines>
void listCallHistory(CallHistoryQuery query, RunContext& context, QueryState& state,
                     TextReader& hostLog, const LogQueryTexts& texts, Lines& out) {
    const WantedCall wantedCall(context.argument1);
    // For every line, in this order: COUNT replaces the command word with its argument at the
    // first line, which steers the rest of the log (COUNT ALL lists the log, COUNT COUNT heads
    // every line); a line of the call sign is counted and, unless COUNT counts only, listed; ALL
    // counts and lists every line, so a line can be counted both as the call sign's and as one
    // of ALL's.
    forEachHostLogLine(hostLog, logQueryLineLimit, [&](std::string_view lineText) {
        if (query == CallHistoryQuery::count) {
            state.countOnly = true;
            context.commandWord = context.argument1;
            out.line(texts.countHeader, context.rawArgument1, texts.countHeaderEnd);
            query = callHistoryQueryOf(context.commandWord);
        }
        if (wantedCall.inLine(lineText)) {
            if (query == CallHistoryQuery::call && state.firstMatchPending && !state.countOnly) {
                out.line(texts.callHeader, context.rawArgument1, ":");
                out.endLine();
            }
            state.firstMatchPending = false;
            ++state.matchCount;
            if (!state.countOnly) out.logLine(lineText);
        }
        if (query == CallHistoryQuery::all) {
            if (state.allHeaderPending) {
                out.line(texts.allHeader);
                out.endLine();
                state.allHeaderPending = false;
            }
            ++state.matchCount;
            out.logLine(lineText);
        }
    });
    out.finish();
}

// Runs a query's listing with or without the answer limit, then the ending they share.
template <class Listing>
void runLogQuery(std::size_t answerLimit, const LogQueryTexts& texts, const QueryState& state,
                 Output& out, Listing list) {
    if (answerLimit == 0) {
        EveryLogLine lines{out};
        list(lines);
    } else {
        LastLogLines lines(out, answerLimit, texts);
        list(lines);
    }
    finishLogQuery(state, texts, out);
}

}  // namespace

void runDatedQuery(DatedQuery query, RunContext& context, QueryState& state, TextReader& hostLog,
                   std::size_t answerLimit, Output& out) {
    const LogQueryTexts& texts = byLanguage(logQueryTexts, context.language);
    runLogQuery(answerLimit, texts, state, out,
                [&](auto& lines) { listDated(query, context, state, hostLog, texts, lines); });
}

CallHistoryQuery callHistoryQueryOf(std::string_view word) {
    if (word == "C") return CallHistoryQuery::call;
    if (word == "ALL") return CallHistoryQuery::all;
    if (word == "COUNT") return CallHistoryQuery::count;
    return CallHistoryQuery::other;
}

void runCallHistory(CallHistoryQuery query, RunContext& context, QueryState& state,
                    TextReader& hostLog, std::size_t answerLimit, Output& out) {
    const LogQueryTexts& texts = byLanguage(logQueryTexts, context.language);
    runLogQuery(answerLimit, texts, state, out, [&](auto& lines) {
        listCallHistory(query, context, state, hostLog, texts, lines);
    });
}

}  // namespace numo
