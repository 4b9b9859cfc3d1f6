#include "report/report_html.h"

#include <algorithm>
#include <vector>

#include "common/cp437.h"
#include "common/cp437_table.h"
#include "report/report_date.h"

namespace numo::report {
namespace {

// The program's texts, Italian and English side by side, in CP437 like every text of NUMO.
struct ReportTexts {
    Markup languageCode;
    const char* title;
    const char* periodHeading;
    const char* from;
    const char* to;
    const char* days;
    const char* noConnections;
    const char* chosenPeriod;
    const char* wholeLog;
    const char* fileHeading;
    const char* linesRead;
    const char* connections;
    const char* outsidePeriod;
    const char* notCounted;
    const char* counted;
    const char* perDayHeading;  // followed by the window's last day
    const char* onlyDaysWith;
    const char* perMonthHeading;
    const char* monthsShown;
    const char* hoursHeading;
    const char* withoutHour;
    const char* weekdaysHeading;
    const char* callersHeading;
    const char* distinctCallers;
    const char* countedApart[2][2];  // call signs, then words: before and after the number kept
    const char* moreThan;
    const char* emptyCall;
    const char* commandsHeading;
    const char* commandsShown;
    const char* activityCallers;
    const char* callersPerCommandMinimum;
    const char* runsHeading;
    const char* onlyDaysWithRuns;
    const char* runs;
    const char* noActivityLog;
    const char* skippedHeading;
    const char* tooShort;
    const char* withoutDate;
    const char* withoutCommand;
    const char* firstLines;
    const char* noneSkipped;
    const char* day;
    const char* month;
    const char* hour;
    const char* weekday;
    const char* call;
    const char* command;
    const char* uses;
    const char* callers;
    const char* noData;
    const char* weekdayNames[7];  // Sunday first
};

constexpr ReportTexts reportTexts[2] = {
    {
        "it",
        "NUMO: rapporto d'uso della stazione",
        "Periodo",
        "dal",
        "al",
        "giorni",
        "Nessuna connessione nel periodo.",
        "Periodo scelto:",
        "tutto il log",
        "File letti",
        "righe lette",
        "connessioni",
        "fuori dal periodo",
        "righe non contate",
        "contate",
        "Connessioni al giorno, ultimi 90 giorni fino al ",
        "La tabella elenca i giorni con almeno una connessione.",
        "Connessioni al mese",
        "Il grafico mostra gli ultimi 240 mesi; la tabella tutti i mesi con connessioni.",
        "Ore del giorno",
        "Connessioni senza ora leggibile:",
        "Giorni della settimana",
        "I 20 nominativi con pi"
        "\x97"
        " connessioni",
        "Nominativi diversi:",
        {{"Sono contati uno per uno i primi", "nominativi diversi; gli altri insieme:"},
         {"Sono contate una per una le prime", "parole diverse; le altre insieme:"}},
        "pi"
        "\x97"
        " di",
        "(vuoto)",
        "Comandi di NUMO",
        "Sono mostrate le 40 parole pi"
        "\x97"
        " usate; le altre:",
        "Nominativi diversi che hanno usato NUMO:",
        "I nominativi per comando sono un minimo: non ogni coppia di comando e nominativo "
        "ha potuto essere contata a parte.",
        "Esecuzioni di NUMO al giorno, ultimi 90 giorni fino al ",
        "La tabella elenca i giorni con almeno un'esecuzione.",
        "esecuzioni",
        "PG\\NUMO.LOG non trovato: NUMO non " CP437_E_GRAVE " ancora stato eseguito.",
        "Righe non contate",
        "troppo corte per la data",
        "senza una data valida",
        "senza comando",
        "prime righe:",
        "Tutte le righe sono state lette.",
        "giorno",
        "mese",
        "ora",
        "giorno",
        "nominativo",
        "comando",
        "usi",
        "nominativi",
        "nessun dato",
        {"domenica", "luned" CP437_I_GRAVE, "marted" CP437_I_GRAVE, "mercoled" CP437_I_GRAVE,
         "gioved" CP437_I_GRAVE, "venerd" CP437_I_GRAVE, "sabato"},
    },
    {
        "en",
        "NUMO: station usage report",
        "Period",
        "from",
        "to",
        "days",
        "No connections in the period.",
        "Chosen period:",
        "the whole log",
        "Files read",
        "lines read",
        "connections",
        "outside the period",
        "lines not counted",
        "counted",
        "Connections per day, last 90 days up to ",
        "The table lists the days with at least one connection.",
        "Connections per month",
        "The chart shows the last 240 months; the table every month with connections.",
        "Hours of the day",
        "Connections without a readable hour:",
        "Days of the week",
        "The 20 call signs with the most connections",
        "Distinct call signs:",
        {{"The first", "distinct call signs are counted one by one; the others together:"},
         {"The first", "distinct words are counted one by one; the others together:"}},
        "more than",
        "(empty)",
        "NUMO commands",
        "The 40 words used most are shown; the others:",
        "Distinct call signs that used NUMO:",
        "The call signs per command are a minimum: not every pair of command and call sign "
        "could be counted apart.",
        "NUMO runs per day, last 90 days up to ",
        "The table lists the days with at least one run.",
        "runs",
        "PG\\NUMO.LOG not found: NUMO has not run yet.",
        "Lines not counted",
        "too short for the date",
        "without a valid date",
        "without a command",
        "first lines:",
        "Every line was read.",
        "day",
        "month",
        "hour",
        "day",
        "call sign",
        "command",
        "uses",
        "call signs",
        "no data",
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    },
};

constexpr std::size_t topCallers = 20;
constexpr std::size_t topCommands = 40;
constexpr std::size_t monthsCharted = 240;

// The page's look: a narrow column of sections, each a chart and its table side by side.
constexpr Markup styleSheet =
    "body{font-family:sans-serif;margin:1.5em;color:#222;background:#fff;max-width:72em}"
    "h1{font-size:1.5em}h2{font-size:1.15em;margin-top:1.6em;border-bottom:1px solid #ccc}"
    ".pair{display:flex;flex-wrap:wrap;gap:1.5em;align-items:flex-start}"
    ".pair>table{max-height:24em;overflow-y:auto;display:block}"
    "table{border-collapse:collapse;font-size:.9em}"
    "th,td{border:1px solid #ccc;padding:.15em .5em;text-align:left}"
    "td.n,th.n{text-align:right}"
    "svg{background:#fafafa;border:1px solid #ddd}"
    "svg text{font-size:10px;fill:#333}"
    "rect.bar{fill:#2f6db5}"
    "p.note{font-size:.85em;color:#555}";

// Nothing may load, run or be sent: styles only from the page itself.
constexpr Markup securityPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

struct Bar {
    std::string label;  // CP437
    std::int64_t value = 0;
};

std::string decimal(std::int64_t value) {
    return std::to_string(value);
}

// "text N": a label followed by its count.
std::string withCount(std::string_view text, std::int64_t count) {
    std::string joined(text);
    joined += ' ';
    joined += decimal(count);
    return joined;
}

void heading(HtmlWriter& page, std::string_view text) {
    page << Markup("<h2>");
    page.text(text);
    page << Markup("</h2>\n");
}

void note(HtmlWriter& page, std::string_view text) {
    page << Markup("<p class=\"note\">");
    page.text(text);
    page << Markup("</p>\n");
}

std::int64_t largest(const std::vector<Bar>& bars) {
    std::int64_t most = 0;
    for (const Bar& bar : bars) most = std::max(most, bar.value);
    return most;
}

void barTitle(HtmlWriter& page, const Bar& bar) {
    page << Markup("<title>");
    page.text(bar.label);
    page << Markup(": ") << bar.value << Markup("</title>");
}

// Bars standing on a common base line, labelled below every `labelEvery`-th bar.
void columnChart(HtmlWriter& page, const std::vector<Bar>& bars, std::size_t labelEvery,
                 std::string_view noData) {
    constexpr int left = 40, top = 12, plotHeight = 150, labelSpace = 24;
    const int count = static_cast<int>(std::max<std::size_t>(bars.size(), 1));
    const int step = std::clamp(480 / count, 4, 40);
    const int width = left + count * step + 10;
    const int height = top + plotHeight + labelSpace;
    const std::int64_t most = largest(bars);
    page << Markup("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"") << width
         << Markup("\" height=\"") << height << Markup("\" viewBox=\"0 0 ") << width << Markup(" ")
         << height << Markup("\">\n");
    page << Markup("<line x1=\"") << left << Markup("\" y1=\"") << top + plotHeight
         << Markup("\" x2=\"") << width - 5 << Markup("\" y2=\"") << top + plotHeight
         << Markup("\" stroke=\"#888\"/>\n");
    page << Markup("<text x=\"") << left - 4 << Markup("\" y=\"") << top + 8
         << Markup("\" text-anchor=\"end\">") << most << Markup("</text>");
    page << Markup("<text x=\"") << left - 4 << Markup("\" y=\"") << top + plotHeight
         << Markup("\" text-anchor=\"end\">0</text>\n");
    if (most == 0) {
        page << Markup("<text x=\"") << left + count * step / 2 << Markup("\" y=\"")
             << top + plotHeight / 2 << Markup("\" text-anchor=\"middle\">");
        page.text(noData);
        page << Markup("</text>\n");
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int x = left + static_cast<int>(i) * step;
        if (bars[i].value > 0) {
            const int barHeight = std::max(1, static_cast<int>(bars[i].value * plotHeight / most));
            page << Markup("<rect class=\"bar\" x=\"") << x + 1 << Markup("\" y=\"")
                 << top + plotHeight - barHeight << Markup("\" width=\"") << std::max(1, step - 2)
                 << Markup("\" height=\"") << barHeight << Markup("\">");
            barTitle(page, bars[i]);
            page << Markup("</rect>\n");
        }
        if (i % labelEvery == 0) {
            page << Markup("<text x=\"") << x + step / 2 << Markup("\" y=\"")
                 << top + plotHeight + 14 << Markup("\" text-anchor=\"middle\">");
            page.text(bars[i].label);
            page << Markup("</text>\n");
        }
    }
    page << Markup("</svg>\n");
}

// One bar per row, its label before it and its value after it.
void rowChart(HtmlWriter& page, const std::vector<Bar>& bars, std::string_view noData) {
    constexpr int labelWidth = 110, plotWidth = 260, rowHeight = 18, top = 6;
    const int rows = static_cast<int>(std::max<std::size_t>(bars.size(), 1));
    const int width = labelWidth + plotWidth + 60;
    const int height = top * 2 + rows * rowHeight;
    const std::int64_t most = largest(bars);
    page << Markup("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"") << width
         << Markup("\" height=\"") << height << Markup("\" viewBox=\"0 0 ") << width << Markup(" ")
         << height << Markup("\">\n");
    if (most == 0) {
        page << Markup("<text x=\"") << width / 2 << Markup("\" y=\"") << top + 12
             << Markup("\" text-anchor=\"middle\">");
        page.text(noData);
        page << Markup("</text>\n");
    }
    for (std::size_t i = 0; i < bars.size() && most > 0; ++i) {
        const int y = top + static_cast<int>(i) * rowHeight;
        const int barWidth =
            bars[i].value > 0 ? std::max(1, static_cast<int>(bars[i].value * plotWidth / most)) : 0;
        page << Markup("<text x=\"") << labelWidth - 6 << Markup("\" y=\"") << y + 13
             << Markup("\" text-anchor=\"end\">");
        page.text(bars[i].label);
        page << Markup("</text>");
        if (barWidth > 0) {
            page << Markup("<rect class=\"bar\" x=\"") << labelWidth << Markup("\" y=\"") << y + 3
                 << Markup("\" width=\"") << barWidth << Markup("\" height=\"") << rowHeight - 5
                 << Markup("\">");
            barTitle(page, bars[i]);
            page << Markup("</rect>");
        }
        page << Markup("<text x=\"") << labelWidth + barWidth + 5 << Markup("\" y=\"") << y + 13
             << Markup("\">") << bars[i].value << Markup("</text>\n");
    }
    page << Markup("</svg>\n");
}

// A table of labels and their numbers; a zero row is left out when `skipZero`.
void numberTableStart(HtmlWriter& page, std::string_view labelHeading,
                      std::string_view valueHeading) {
    page << Markup("<table><thead><tr><th>");
    page.text(labelHeading);
    page << Markup("</th><th class=\"n\">");
    page.text(valueHeading);
    page << Markup("</th></tr></thead><tbody>\n");
}

void numberRow(HtmlWriter& page, std::string_view label, std::int64_t value) {
    page << Markup("<tr><td>");
    page.text(label);
    page << Markup("</td><td class=\"n\">") << value << Markup("</td></tr>\n");
}

void tableEnd(HtmlWriter& page) {
    page << Markup("</tbody></table>\n");
}

void numberTable(HtmlWriter& page, std::string_view labelHeading, std::string_view valueHeading,
                 const std::vector<Bar>& rows, bool skipZero) {
    numberTableStart(page, labelHeading, valueHeading);
    for (const Bar& row : rows) {
        if (!skipZero || row.value != 0) numberRow(page, row.label, row.value);
    }
    tableEnd(page);
}

// The days of the window ending on `lastDay`, labelled dd/mm/yyyy in the table and in the
// tooltip; the chart labels every 15th day.
std::vector<Bar> dailyBars(const DailyCounts& perDay) {
    std::vector<Bar> bars;
    for (Day day = perDay.firstDay(); day <= perDay.lastDay; day += std::chrono::days{1}) {
        bars.push_back({dateText(day), perDay.on(day)});
    }
    return bars;
}

// Day labels shortened to dd/mm under the chart.
std::vector<Bar> withShortDayLabels(std::vector<Bar> bars) {
    for (Bar& bar : bars) bar.label.resize(5);
    return bars;
}

void dailySection(HtmlWriter& page, const char* headingText, const char* tableNote,
                  const char* valueHeading, const DailyCounts& perDay, const ReportTexts& texts) {
    heading(page, headingText + dateText(perDay.lastDay));
    const std::vector<Bar> bars = dailyBars(perDay);
    page << Markup("<div class=\"pair\">\n");
    columnChart(page, withShortDayLabels(bars), 15, texts.noData);
    numberTable(page, texts.day, valueHeading, bars, true);
    page << Markup("</div>\n");
    note(page, tableNote);
}

void monthlySection(HtmlWriter& page, const HostLogFigures& log, const ReportTexts& texts) {
    heading(page, texts.perMonthHeading);
    // The chart: the last months up to the last connection's, with or without connections; the
    // table: every month with connections, row by row (a log of all years has a hundred
    // thousand of them).
    std::vector<Bar> charted;
    int firstMonth = 0;
    int lastMonth = -1;
    if (log.firstDay && log.lastDay) {
        const std::chrono::year_month_day first{*log.firstDay};
        const std::chrono::year_month_day last{*log.lastDay};
        firstMonth = MonthCounts::indexOf(first.year() / first.month());
        lastMonth = MonthCounts::indexOf(last.year() / last.month());
    }
    const auto monthLabel = [](int index) { return monthText(MonthCounts::monthOf(index)); };
    const int chartedMonths = static_cast<int>(monthsCharted);
    for (int month = std::max(firstMonth, lastMonth - chartedMonths + 1); month <= lastMonth;
         ++month) {
        charted.push_back({monthLabel(month), log.perMonth.of(month)});
    }
    page << Markup("<div class=\"pair\">\n");
    columnChart(page, charted, 12, texts.noData);
    numberTableStart(page, texts.month, texts.connections);
    for (int month = firstMonth; month <= lastMonth; ++month) {
        if (const std::int64_t connections = log.perMonth.of(month); connections > 0) {
            numberRow(page, monthLabel(month), connections);
        }
    }
    tableEnd(page);
    page << Markup("</div>\n");
    if (lastMonth - firstMonth + 1 > chartedMonths) note(page, texts.monthsShown);
}

void hoursSection(HtmlWriter& page, const HostLogFigures& log, const ReportTexts& texts) {
    heading(page, texts.hoursHeading);
    std::vector<Bar> hours;
    for (std::size_t hour = 0; hour < log.perHour.size(); ++hour) {
        std::string label(1, static_cast<char>('0' + hour / 10));
        label += static_cast<char>('0' + hour % 10);
        hours.push_back({label, log.perHour[hour]});
    }
    page << Markup("<div class=\"pair\">\n");
    columnChart(page, hours, 3, texts.noData);
    numberTable(page, texts.hour, texts.connections, hours, false);
    page << Markup("</div>\n");
    if (log.withoutHour > 0) note(page, withCount(texts.withoutHour, log.withoutHour));
}

void weekdaysSection(HtmlWriter& page, const HostLogFigures& log, const ReportTexts& texts) {
    heading(page, texts.weekdaysHeading);
    std::vector<Bar> weekdays;
    for (std::size_t i = 1; i <= 7; ++i) {  // Monday first, as a station's week is read
        weekdays.push_back({texts.weekdayNames[i % 7], log.perWeekday[i % 7]});
    }
    page << Markup("<div class=\"pair\">\n");
    rowChart(page, weekdays, texts.noData);
    numberTable(page, texts.weekday, texts.connections, weekdays, false);
    page << Markup("</div>\n");
}

// A key counted apart, for the tables of the keys counted most.
struct RankedKey {
    std::string_view key;
    std::uint32_t index;
    std::int64_t count;
};

// The most counted first; equal counts in the byte order of their text.
bool ranksBefore(const RankedKey& a, const RankedKey& b) {
    return a.count != b.count ? a.count > b.count : a.key < b.key;
}

// The `shown` keys counted most, in their order: a heap of those kept so far, whose top is the
// one that ranks last, so that the table is looked at once and nothing of its size is made.
std::vector<RankedKey> mostCounted(const KeyCounts& counts, std::size_t shown) {
    std::vector<RankedKey> kept;
    if (shown == 0) return kept;
    kept.reserve(shown);
    counts.forEach([&](std::string_view key, std::uint32_t index, std::int64_t count) {
        const RankedKey candidate{key, index, count};
        if (kept.size() < shown) {
            kept.push_back(candidate);
            std::push_heap(kept.begin(), kept.end(), ranksBefore);
        } else if (ranksBefore(candidate, kept.front())) {
            std::pop_heap(kept.begin(), kept.end(), ranksBefore);
            kept.back() = candidate;
            std::push_heap(kept.begin(), kept.end(), ranksBefore);
        }
    });
    std::sort_heap(kept.begin(), kept.end(), ranksBefore);
    return kept;
}

// "text N", or "text more than N" when further keys were counted together.
std::string distinctKeys(const char* text, const KeyCounts& counts, const ReportTexts& texts) {
    std::string joined = text;
    if (counts.hasOthers()) {
        joined += ' ';
        joined += texts.moreThan;
    }
    return withCount(joined, static_cast<std::int64_t>(counts.size()));
}

// When keys were counted together: how many were counted apart, and what the others add up to.
void othersNote(HtmlWriter& page, const KeyCounts& counts, const char* const (&texts)[2],
                const char* unit) {
    if (!counts.hasOthers()) return;
    std::string text = withCount(texts[0], static_cast<std::int64_t>(counts.size()));
    text += ' ';
    text += withCount(texts[1], counts.othersCount());
    text += ' ';
    text += unit;
    text += '.';
    note(page, text);
}

void callersSection(HtmlWriter& page, const HostLogFigures& log, const ReportTexts& texts) {
    heading(page, texts.callersHeading);
    std::vector<Bar> callers;
    for (const RankedKey& caller : mostCounted(log.perCaller, topCallers)) {
        callers.push_back(
            {caller.key.empty() ? std::string(texts.emptyCall) : std::string(caller.key),
             caller.count});
    }
    page << Markup("<div class=\"pair\">\n");
    rowChart(page, callers, texts.noData);
    numberTable(page, texts.call, texts.connections, callers, false);
    page << Markup("</div>\n");
    note(page, distinctKeys(texts.distinctCallers, log.perCaller, texts));
    othersNote(page, log.perCaller, texts.countedApart[0], texts.connections);
}

void commandsSection(HtmlWriter& page, const ActivityLogFigures& log, const ReportTexts& texts) {
    heading(page, texts.commandsHeading);
    struct Row {
        std::string label;
        std::int64_t value;
        std::int64_t callers;
    };
    const KeyCounts& words = log.perCommand;
    std::vector<Row> rows;
    for (const RankedKey& word : mostCounted(words, topCommands)) {
        const std::int64_t callers =
            word.index < log.callersPerCommand.size() ? log.callersPerCommand[word.index] : 0;
        rows.push_back({std::string(word.key), word.count, callers});
    }
    std::int64_t otherUses = 0;
    words.forEach(
        [&otherUses](std::string_view, std::uint32_t, std::int64_t uses) { otherUses += uses; });
    for (const Row& row : rows) otherUses -= row.value;
    const std::size_t others = words.size() - rows.size();

    std::vector<Bar> bars;
    bars.reserve(rows.size());
    for (const Row& row : rows) bars.push_back({row.label, row.value});
    page << Markup("<div class=\"pair\">\n");
    rowChart(page, bars, texts.noData);
    page << Markup("<table><thead><tr><th>");
    page.text(texts.command);
    page << Markup("</th><th class=\"n\">");
    page.text(texts.uses);
    page << Markup("</th><th class=\"n\">");
    page.text(texts.callers);
    page << Markup("</th></tr></thead><tbody>\n");
    for (const Row& row : rows) {
        page << Markup("<tr><td>");
        page.text(row.label);
        page << Markup("</td><td class=\"n\">") << row.value << Markup("</td><td class=\"n\">")
             << row.callers << Markup("</td></tr>\n");
    }
    page << Markup("</tbody></table>\n</div>\n");
    if (others > 0) {
        std::string text = withCount(texts.commandsShown, static_cast<std::int64_t>(others));
        text += ", ";
        text += decimal(otherUses);
        text += ' ';
        text += texts.uses;
        note(page, text);
    }
    othersNote(page, words, texts.countedApart[1], texts.uses);
    note(page, distinctKeys(texts.activityCallers, log.callers, texts));
    othersNote(page, log.callers, texts.countedApart[0], texts.runs);
    if (!log.callersPerCommandExact) note(page, texts.callersPerCommandMinimum);
}

std::string lineNumbers(const SkippedLines& lines, const ReportTexts& texts) {
    std::string text = decimal(lines.count);
    if (lines.firstLineNumbers.empty()) return text;
    text += " (";
    text += texts.firstLines;
    for (std::size_t i = 0; i < lines.firstLineNumbers.size(); ++i) {
        text += i == 0 ? " " : ", ";
        text += decimal(lines.firstLineNumbers[i]);
    }
    if (lines.count > static_cast<std::int64_t>(lines.firstLineNumbers.size())) text += ", ...";
    text += ")";
    return text;
}

void skippedRow(HtmlWriter& page, std::string_view file, const char* kind,
                const SkippedLines& lines, const ReportTexts& texts) {
    if (lines.count == 0) return;
    page << Markup("<tr><td>");
    page.text(file);
    page << Markup("</td><td>");
    page.text(kind);
    page << Markup("</td><td>");
    page.text(lineNumbers(lines, texts));
    page << Markup("</td></tr>\n");
}

void skippedSection(HtmlWriter& page, const ReportSources& sources, const ReportTexts& texts) {
    heading(page, texts.skippedHeading);
    const HostLogFigures& host = sources.hostLog;
    const ActivityLogFigures& activity = sources.activityLog;
    if (host.tooShort.count + host.withoutDate.count + activity.withoutDate.count +
            activity.withoutCommand.count ==
        0) {
        note(page, texts.noneSkipped);
        return;
    }
    page << Markup("<table><tbody>\n");
    skippedRow(page, sources.hostLogPath, texts.tooShort, host.tooShort, texts);
    skippedRow(page, sources.hostLogPath, texts.withoutDate, host.withoutDate, texts);
    skippedRow(page, sources.activityLogPath, texts.withoutDate, activity.withoutDate, texts);
    skippedRow(page, sources.activityLogPath, texts.withoutCommand, activity.withoutCommand, texts);
    page << Markup("</tbody></table>\n");
}

void fileRow(HtmlWriter& page, std::string_view path, std::int64_t lines, const char* what,
             std::int64_t counted, std::int64_t outside, std::int64_t skipped) {
    page << Markup("<tr><td>");
    page.text(path);
    page << Markup("</td><td class=\"n\">") << lines << Markup("</td><td class=\"n\">") << counted
         << Markup(" ");
    page.text(what);
    page << Markup("</td><td class=\"n\">") << outside << Markup("</td><td class=\"n\">") << skipped
         << Markup("</td></tr>\n");
}

void periodSection(HtmlWriter& page, const ReportSources& sources, const ReportLayout& layout,
                   const ReportTexts& texts) {
    const HostLogFigures& host = sources.hostLog;
    const ActivityLogFigures& activity = sources.activityLog;
    heading(page, texts.periodHeading);
    page << Markup("<p>");
    if (!host.firstDay || !host.lastDay) {
        page.text(texts.noConnections);
    } else {
        const Day first = *host.firstDay;
        const Day last = *host.lastDay;
        page.text(std::string(texts.from) + " " + dateText(first) + " " + texts.to + " " +
                  dateText(last) + " (" + decimal((last - first).count() + 1) + " " + texts.days +
                  ")");
    }
    page << Markup("</p>\n<p>");
    std::string chosen = std::string(texts.chosenPeriod) + " ";
    if (!layout.period.firstDay && !layout.period.lastDay) {
        chosen += texts.wholeLog;
    } else {
        if (layout.period.firstDay) {
            chosen += std::string(texts.from) + " " + dateText(*layout.period.firstDay);
        }
        if (layout.period.lastDay) {
            if (layout.period.firstDay) chosen += " ";
            chosen += std::string(texts.to) + " " + dateText(*layout.period.lastDay);
        }
    }
    page.text(chosen);
    page << Markup("</p>\n");

    heading(page, texts.fileHeading);
    page << Markup("<table><thead><tr><th></th><th class=\"n\">");
    page.text(texts.linesRead);
    page << Markup("</th><th class=\"n\">");
    page.text(texts.counted);
    page << Markup("</th><th class=\"n\">");
    page.text(texts.outsidePeriod);
    page << Markup("</th><th class=\"n\">");
    page.text(texts.notCounted);
    page << Markup("</th></tr></thead><tbody>\n");
    fileRow(page, sources.hostLogPath, host.linesRead, texts.connections, host.connections,
            host.outsidePeriod, host.tooShort.count + host.withoutDate.count);
    if (activity.present) {
        fileRow(page, sources.activityLogPath, activity.linesRead, texts.runs, activity.runs,
                activity.outsidePeriod, activity.withoutDate.count + activity.withoutCommand.count);
    }
    page << Markup("</tbody></table>\n");
    if (!activity.present) note(page, texts.noActivityLog);
}

// HTML's special characters as the entities that stand for them; empty for any other byte.
std::string_view entityOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return "&#39;";
        default:
            return {};
    }
}

}  // namespace

void appendHtmlOfCp437(std::string_view cp437, std::string& out) {
    // The bytes between two that need more go to the CP437 table's UTF-8 as one piece.
    std::size_t plain = 0;
    for (std::size_t at = 0; at < cp437.size(); ++at) {
        const auto byte = static_cast<unsigned char>(cp437[at]);
        const std::string_view entity = entityOf(cp437[at]);
        const bool control = byte < 0x20 || byte == 0x7F;
        if (entity.empty() && !control) continue;
        appendUtf8OfCp437(cp437.substr(plain, at - plain), out);
        plain = at + 1;
        if (!control) {
            out += entity;
            continue;
        }
        // The control pictures: U+2400 + byte, U+2421 for DEL; three bytes of UTF-8 each.
        const unsigned picture = byte == 0x7F ? 0x2421u : 0x2400u + byte;
        out += static_cast<char>(0xE0 | (picture >> 12));
        out += static_cast<char>(0x80 | ((picture >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (picture & 0x3F));
    }
    appendUtf8OfCp437(cp437.substr(plain), out);
}

HtmlWriter& HtmlWriter::text(std::string_view cp437) {
    appendHtmlOfCp437(cp437, page_);
    return *this;
}

std::string reportPage(const ReportSources& sources, const ReportLayout& layout) {
    const ReportTexts& texts = byLanguage(reportTexts, layout.language);
    HtmlWriter page;
    // Room for the whole page at once: a page of many months grown by doubling would hold two
    // copies of itself for a moment.
    page.reserve(std::size_t{64} * 1024 + 64 * sources.hostLog.perMonth.monthsCounted());
    page << Markup("<!DOCTYPE html>\n<html lang=\"") << texts.languageCode
         << Markup(
                "\">\n<head>\n<meta charset=\"utf-8\">\n"
                "<meta http-equiv=\"Content-Security-Policy\" content=\"")
         << securityPolicy
         << Markup("\">\n<meta name=\"viewport\" content=\"width=device-width\">\n<title>");
    page.text(texts.title);
    page << Markup("</title>\n<style>") << styleSheet << Markup("</style>\n</head>\n<body>\n<h1>");
    page.text(texts.title);
    page << Markup("</h1>\n");
    periodSection(page, sources, layout, texts);
    dailySection(page, texts.perDayHeading, texts.onlyDaysWith, texts.connections,
                 sources.hostLog.perDay, texts);
    monthlySection(page, sources.hostLog, texts);
    hoursSection(page, sources.hostLog, texts);
    weekdaysSection(page, sources.hostLog, texts);
    callersSection(page, sources.hostLog, texts);
    if (sources.activityLog.present) {
        commandsSection(page, sources.activityLog, texts);
        dailySection(page, texts.runsHeading, texts.onlyDaysWithRuns, texts.runs,
                     sources.activityLog.runsPerDay, texts);
    }
    skippedSection(page, sources, texts);
    page << Markup("</body>\n</html>\n");
    return page.take();
}

}  // namespace numo::report
