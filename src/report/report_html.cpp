#include "report/report_html.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "common/cp437.h"
#include "common/cp437_table.h"
#include "common/fixed_text.h"
#include "report/report_date.h"

namespace numo::report {
namespace {

// A word that follows a count: its singular for one, its plural for any other figure.
struct Noun {
    const char* one;
    const char* many;

    const char* of(std::int64_t count) const { return count == 1 ? one : many; }
};

// The program's texts, Italian and English side by side, in CP437 like every text of NUMO.
struct ReportTexts {
    Markup languageCode;
    const char* title;
    const char* periodHeading;
    const char* from;
    const char* to;
    Noun days;
    const char* noConnections;
    const char* chosenPeriod;
    const char* wholeLog;
    const char* fileHeading;
    const char* linesRead;
    Noun connections;  // the plural heads a column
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
    Noun runs;
    const char* noActivityLog;
    const char* skippedHeading;
    const char* tooShort;
    const char* withoutDate;
    const char* withoutCommand;
    Noun firstLines;
    const char* noneSkipped;
    const char* day;
    const char* month;
    const char* hour;
    const char* weekday;
    const char* call;
    const char* command;
    const char* word;
    Noun uses;
    const char* callers;
    const char* noData;
    const char* weekdayNames[7];  // Sunday first
    const char* stationLabel;
    const char* madeLabel;  // followed by the date and time
    const char* byLabel;    // followed by the program and its version
    const char* summaryHeading;
    const char* summaryConnections;
    const char* summaryCallers;
    const char* busiestDay;  // of the daily chart's window
    const char* busiestHour;
    const char* summaryRuns;
    const char* topShare[2];  // before and after the number of call signs
    const char* topShareOne;  // the same for one call sign
    const char* ofConnections;
    const char* cappedScale[2];  // before and after the axis's top
    const char* notACommand;
    const char* notCommandsHeading;
    const char* regCall;  // the command key of REG with a call sign
    // What each chart's scale counts, written above it.
    const char* perDayAxis;
    const char* runsPerDayAxis;
    const char* perMonthAxis;
    const char* perHourAxis;
    const char* perWeekdayAxis;
    const char* perCallerAxis;
    const char* perCommandAxis;
    char thousandsSeparator;
    char decimalSeparator;
};

constexpr ReportTexts reportTexts[2] = {
    {
        .languageCode = "it",
        .title = "NUMO: rapporto d'uso della stazione",
        .periodHeading = "Periodo",
        .from = "dal",
        .to = "al",
        .days = {"giorno", "giorni"},
        .noConnections = "Nessuna connessione nel periodo.",
        .chosenPeriod = "Periodo scelto:",
        .wholeLog = "tutto il log",
        .fileHeading = "File letti",
        .linesRead = "righe lette",
        .connections = {"connessione", "connessioni"},
        .outsidePeriod = "fuori dal periodo",
        .notCounted = "righe non contate",
        .counted = "contate",
        .perDayHeading = "Connessioni al giorno, ultimi 90 giorni fino al ",
        .onlyDaysWith = "La tabella elenca i giorni con almeno una connessione.",
        .perMonthHeading = "Connessioni al mese",
        .monthsShown =
            "Il grafico mostra gli ultimi 240 mesi; la tabella tutti i mesi con connessioni.",
        .hoursHeading = "Ore del giorno",
        .withoutHour = "Connessioni senza ora leggibile:",
        .weekdaysHeading = "Giorni della settimana",
        .callersHeading = "I 20 nominativi con pi"
                          "\x97"
                          " connessioni",
        .distinctCallers = "Nominativi diversi:",
        .countedApart = {{"Sono contati uno per uno i primi",
                          "nominativi diversi; gli altri insieme:"},
                         {"Sono contate una per una le prime",
                          "parole diverse; le altre insieme:"}},
        .moreThan = "pi"
                    "\x97"
                    " di",
        .emptyCall = "(vuoto)",
        .commandsHeading = "Comandi di NUMO",
        .commandsShown = "Sono mostrate le 40 parole pi"
                         "\x97"
                         " usate; le altre:",
        .activityCallers = "Nominativi diversi che hanno usato NUMO:",
        .callersPerCommandMinimum =
            "I nominativi per comando sono un minimo: non ogni coppia di comando e nominativo "
            "ha potuto essere contata a parte.",
        .runsHeading = "Esecuzioni di NUMO al giorno, ultimi 90 giorni fino al ",
        .onlyDaysWithRuns = "La tabella elenca i giorni con almeno un'esecuzione.",
        .runs = {"esecuzione", "esecuzioni"},
        .noActivityLog =
            "PG\\NUMO.LOG non trovato: NUMO non " CP437_E_GRAVE " ancora stato eseguito.",
        .skippedHeading = "Righe non contate",
        .tooShort = "troppo corte per la data",
        .withoutDate = "senza una data valida",
        .withoutCommand = "senza comando",
        .firstLines = {"prima riga:", "prime righe:"},
        .noneSkipped = "Tutte le righe sono state contate.",
        .day = "giorno",
        .month = "mese",
        .hour = "ora",
        .weekday = "giorno",
        .call = "nominativo",
        .command = "comando",
        .word = "parola",
        .uses = {"uso", "usi"},
        .callers = "nominativi",
        .noData = "nessun dato",
        .weekdayNames = {"domenica", "luned" CP437_I_GRAVE, "marted" CP437_I_GRAVE,
                         "mercoled" CP437_I_GRAVE, "gioved" CP437_I_GRAVE, "venerd" CP437_I_GRAVE,
                         "sabato"},
        .stationLabel = "Stazione",
        .madeLabel = "Pagina creata il",
        .byLabel = "da",
        .summaryHeading = "In breve",
        .summaryConnections = "Connessioni:",
        .summaryCallers = "Nominativi diversi:",
        .busiestDay = "Giorno pi"
                      "\x97"
                      " attivo degli ultimi 90 giorni:",
        .busiestHour = "Ora pi"
                       "\x97"
                       " attiva:",
        .summaryRuns = "Esecuzioni di NUMO:",
        .topShare = {"I",
                     "nominativi pi"
                     "\x97"
                     " attivi:"},
        .topShareOne = "Il nominativo pi"
                       "\x97"
                       " attivo:",
        .ofConnections = "delle connessioni",
        .cappedScale = {"La scala si ferma a",
                        ", un valore tondo sopra il 95"
                        "\xA7"
                        " percentile dei giorni con "
                        "dati: i giorni oltre sono disegnati fino in cima, con il loro "
                        "numero scritto sopra."},
        .notACommand = "parole sconosciute",
        .notCommandsHeading = "Parole che non sono comandi di NUMO",
        .regCall = "REG nominativo",
        .perDayAxis = "connessioni al giorno",
        .runsPerDayAxis = "esecuzioni al giorno",
        .perMonthAxis = "connessioni al mese",
        .perHourAxis = "connessioni per ora",
        .perWeekdayAxis = "connessioni per giorno della settimana",
        .perCallerAxis = "connessioni per nominativo",
        .perCommandAxis = "usi per comando",
        .thousandsSeparator = '.',
        .decimalSeparator = ',',
    },
    {
        .languageCode = "en",
        .title = "NUMO: station usage report",
        .periodHeading = "Period",
        .from = "from",
        .to = "to",
        .days = {"day", "days"},
        .noConnections = "No connections in the period.",
        .chosenPeriod = "Chosen period:",
        .wholeLog = "the whole log",
        .fileHeading = "Files read",
        .linesRead = "lines read",
        .connections = {"connection", "connections"},
        .outsidePeriod = "outside the period",
        .notCounted = "lines not counted",
        .counted = "counted",
        .perDayHeading = "Connections per day, last 90 days up to ",
        .onlyDaysWith = "The table lists the days with at least one connection.",
        .perMonthHeading = "Connections per month",
        .monthsShown =
            "The chart shows the last 240 months; the table every month with connections.",
        .hoursHeading = "Hours of the day",
        .withoutHour = "Connections without a readable hour:",
        .weekdaysHeading = "Days of the week",
        .callersHeading = "The 20 call signs with the most connections",
        .distinctCallers = "Distinct call signs:",
        .countedApart = {{"The first",
                          "distinct call signs are counted one by one; the others together:"},
                         {"The first",
                          "distinct words are counted one by one; the others together:"}},
        .moreThan = "more than",
        .emptyCall = "(empty)",
        .commandsHeading = "NUMO commands",
        .commandsShown = "The 40 words used most are shown; the others:",
        .activityCallers = "Distinct call signs that used NUMO:",
        .callersPerCommandMinimum =
            "The call signs per command are a minimum: not every pair of command and call sign "
            "could be counted apart.",
        .runsHeading = "NUMO runs per day, last 90 days up to ",
        .onlyDaysWithRuns = "The table lists the days with at least one run.",
        .runs = {"run", "runs"},
        .noActivityLog = "PG\\NUMO.LOG not found: NUMO has not run yet.",
        .skippedHeading = "Lines not counted",
        .tooShort = "too short for the date",
        .withoutDate = "without a valid date",
        .withoutCommand = "without a command",
        .firstLines = {"first line:", "first lines:"},
        .noneSkipped = "Every line was counted.",
        .day = "day",
        .month = "month",
        .hour = "hour",
        .weekday = "day",
        .call = "call sign",
        .command = "command",
        .word = "word",
        .uses = {"use", "uses"},
        .callers = "call signs",
        .noData = "no data",
        .weekdayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                         "Saturday"},
        .stationLabel = "Station",
        .madeLabel = "Page made on",
        .byLabel = "by",
        .summaryHeading = "Summary",
        .summaryConnections = "Connections:",
        .summaryCallers = "Distinct call signs:",
        .busiestDay = "Busiest day of the last 90 days:",
        .busiestHour = "Busiest hour:",
        .summaryRuns = "NUMO runs:",
        .topShare = {"The", "busiest call signs:"},
        .topShareOne = "The busiest call sign:",
        .ofConnections = "of the connections",
        .cappedScale = {"The scale stops at",
                        ", a round value above the 95th percentile of the days with "
                        "data: the days above it are drawn to the top, their figure "
                        "written above them."},
        .notACommand = "not a command",
        .notCommandsHeading = "Words that are no NUMO command",
        .regCall = "REG call",
        .perDayAxis = "connections per day",
        .runsPerDayAxis = "runs per day",
        .perMonthAxis = "connections per month",
        .perHourAxis = "connections per hour",
        .perWeekdayAxis = "connections per day of the week",
        .perCallerAxis = "connections per call sign",
        .perCommandAxis = "uses per command",
        .thousandsSeparator = ',',
        .decimalSeparator = '.',
    },
};

// The Italian and English texts spell out 20, 40 and 240, and the 90 days of DailyCounts, so a
// change here needs the wording changed too. topShared is not spelled out: the summary writes the
// number it really found.
constexpr std::size_t topCallers = 20;
constexpr std::size_t topCommands = 40;
constexpr std::size_t topShared = 5;  // the callers whose share the summary gives
constexpr std::size_t monthsCharted = 240;

// The page's look: sections of a chart and its table side by side where the width allows,
// the chart growing to the width left; on a phone the table goes under the chart. A chart's
// labels lie in its padding (ChartFrame); row charts outline their bars, so that a bar of one
// beside bars of thousands is still seen.
constexpr Markup styleSheet =
    "body{font-family:sans-serif;margin:1.5em;color:#222;background:#fff;max-width:100em}"
    "@media (max-width:40em){body{margin:.6em}th,td{padding:.15em .3em}"
    ".files table{display:grid;grid-template-columns:repeat(4,auto)}"
    ".files thead,.files tbody,.files tr{display:contents}"
    ".files th,.files td{border:0;border-bottom:1px solid #ccc}"
    ".files th:first-child{display:none}.files td:first-child{grid-column:1/-1;font-weight:bold}"
    ".files td.n{white-space:normal}}"
    "h1{font-size:1.5em;margin-bottom:.2em}h2{font-size:1.15em;margin-top:1.6em;"
    "border-bottom:1px solid #ccc}h3{font-size:1em}"
    ".head p{margin:.2em 0}.made{color:#555;font-size:.9em}"
    ".summary ul{padding-left:1.2em}"
    ".pair{display:flex;flex-wrap:wrap;gap:1.5em;align-items:flex-start}"
    ".chart{flex:1 1 20em;min-width:0}"
    ".box{max-width:100%;overflow-x:auto}"
    ".list{max-height:24em;overflow-y:auto}"
    "table{border-collapse:collapse;font-size:.9em}"
    "th,td{border:1px solid #ccc;padding:.15em .5em;text-align:left}"
    "th.n,td.n{text-align:right}td.n{white-space:nowrap}"
    "svg{display:block;box-sizing:border-box;overflow:visible;background:#fafafa;"
    "border:1px solid #ddd}"
    "svg text{font-size:11px;fill:#333}"
    "rect.bar{fill:#2f6db5}.rows rect.bar{stroke:#2f6db5;stroke-width:1px}"
    "p.note{font-size:.85em;color:#555}";

// Nothing may load, run or be sent: styles only from the page itself.
constexpr Markup securityPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

struct Bar {
    Bar(std::string text, std::int64_t count) : label(std::move(text)), value(count) {}

    std::string label;  // CP437
    std::int64_t value = 0;
    std::string below;  // a second line under a column chart's label, such as a day's year
    std::string tip;    // the label in the bar's tooltip, when it is not `label`
};

// A count with the page's thousands separator: 1.234.567 in Italian, 1,234,567 in English.
std::string grouped(std::int64_t value, const ReportTexts& texts) {
    const std::string digits = decimalText(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits still to come are a multiple of three: for 1234567
        // that is before index 1, with six left, and index 4, with three left. The test on i keeps
        // one from standing in front of 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += texts.thousandsSeparator;
        text += digits[i];
    }
    return text;
}

// "text N": a label followed by its count.
std::string withCount(std::string_view text, std::int64_t count, const ReportTexts& texts) {
    std::string joined(text);
    joined += ' ';
    joined += grouped(count, texts);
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
    // Starting from 0 makes an empty list and a list of zeros the same, and the charts take 0 as
    // the sign to write that there is no data.
    std::int64_t most = 0;
    for (const Bar& bar : bars) most = std::max(most, bar.value);
    return most;
}

void barTitle(HtmlWriter& page, const Bar& bar, const ReportTexts& texts) {
    page << Markup("<title>");
    page.text((bar.tip.empty() ? bar.label : bar.tip) + ": " + grouped(bar.value, texts));
    page << Markup("</title>");
}

// The charts' text is 11 px: at a fixed size in every chart, as the charts are never scaled
// (they fit their width by the room between their labels), so it stays readable on a phone. A
// label's width is reckoned from its characters, generously, so that no text is cut by its
// chart.
constexpr int charWidth = 7;

int textWidth(std::string_view text) {
    // CP437 has one byte per character, so the byte count is the character count; 'dd/mm' is
    // reckoned as 35 pixels.
    return static_cast<int>(text.size()) * charWidth;
}

// The ticks of an axis from 0 to at least `most`: a step of 1, 2 or 5 times a power of ten, so
// that there are at most `steps` steps.
struct Axis {
    // The defaults give an axis from 0 to 1 when there is nothing to show, so top is never 0 and
    // may be divided by, and the tick loops end because step is at least 1.
    std::int64_t step = 1;
    std::int64_t top = 1;
};

// Tries the steps 1, 2, 5, 10, 20, 50 and so on upwards and takes the first that fits, which is
// the smallest. For most = 37 and steps = 5, they need 37, 19, 8 and then 4 steps, so step is 10
// and top 40.
Axis axisFor(std::int64_t most, int steps) {
    Axis axis;
    if (most <= 0) return axis;
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            // Adding step - 1 makes the division round up, so top is the first multiple of step
            // that is not below most.
            if ((most + step - 1) / step <= steps) {
                axis.step = step;
                axis.top = (most + step - 1) / step * step;
                return axis;
            }
        }
    }
}

// The 95th percentile of the days with a count, when one day towers over it (more than twice
// the axis it would have): the axis then stops at a round value above it.
std::optional<Axis> cappedAxis(const std::vector<Bar>& bars, int steps) {
    std::vector<std::int64_t> values;
    for (const Bar& bar : bars) {
        if (bar.value > 0) values.push_back(bar.value);
    }
    if (values.size() < 2) return std::nullopt;
    std::sort(values.begin(), values.end());
    // The rank is 95 % of the number of values, rounded up, less 1 for the index. Up to 19 values
    // that is the last one, whose axis reaches it, so nothing is capped; with 20 it is index 18,
    // the last but one.
    const std::size_t at = (values.size() * 95 + 99) / 100 - 1;
    const Axis axis = axisFor(values[at], steps);
    // With 19 days of 10 and one of 100, the axis for 10 has step 2 and top 10; 100 is more than
    // twice 10, so the scale stops at 10. With 20 in place of 100 the full scale is kept.
    if (values.back() <= 2 * axis.top) return std::nullopt;
    return axis;
}

// A chart fits the width it is given: its plot is as wide as the box less the room of its
// labels, which lie in the padding on either side. Across the plot every position is a share
// of its width; up and down, and for the text, positions are pixels, so that the text keeps its
// size on a phone as on a wide screen and the newest day is always in view. `maxWidth` keeps a
// chart of a few bars from stretching them (0: none).
struct ChartFrame {
    int left = 0;   // the labels' room before the plot
    int right = 0;  // and after it
    int height = 0;
    int maxWidth = 0;
    bool rows = false;  // a row chart
};

void svgStart(HtmlWriter& page, const ChartFrame& frame) {
    page << (frame.rows ? Markup("<div class=\"chart rows\"") : Markup("<div class=\"chart\""));
    if (frame.maxWidth > 0)
        page << Markup(" style=\"max-width:") << frame.maxWidth << Markup("px\"");
    page << Markup(
                "><svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"100%\" height=\"")
         << frame.height << Markup("\" style=\"padding:0 ") << frame.right << Markup("px 0 ")
         << frame.left << Markup("px\">\n");
}

void svgEnd(HtmlWriter& page) {
    page << Markup("</svg></div>\n");
}

// A share of the plot's width, `part` of `whole`, in per cent with up to two decimals.
void share(HtmlWriter& page, std::int64_t part, std::int64_t whole) {
    const std::int64_t hundredths = whole > 0 ? (part * 10000 + whole / 2) / whole : 0;
    page << hundredths / 100;
    if (const std::int64_t fraction = hundredths % 100; fraction != 0) {
        page << Markup(".");
        if (fraction % 10 == 0) {
            page << fraction / 10;
        } else {
            page << (fraction < 10 ? Markup("0") : Markup("")) << fraction;
        }
    }
    page << Markup("%");
}

// Where a text stands across the chart: a share of the plot's width and an offset in pixels.
struct Across {
    std::int64_t part = 0;
    std::int64_t whole = 1;
    int offset = 0;
};

void svgText(HtmlWriter& page, Across x, int y, Markup anchor, std::string_view text) {
    page << Markup("<text x=\"");
    share(page, x.part, x.whole);
    page << Markup("\" ");
    if (x.offset != 0) page << Markup("dx=\"") << x.offset << Markup("\" ");
    page << Markup("y=\"") << y << Markup("\" text-anchor=\"") << anchor << Markup("\">");
    page.text(text);
    page << Markup("</text>");
}

// What the chart counts, at its top left corner.
void caption(HtmlWriter& page, const ChartFrame& frame, std::string_view text) {
    page << Markup("<text class=\"caption\" x=\"") << 4 - frame.left
         << Markup("\" y=\"14\" text-anchor=\"start\">");
    page.text(text);
    page << Markup("</text>\n");
}

void gridLine(HtmlWriter& page, Across x1, int y1, Across x2, int y2, bool base) {
    page << Markup("<line x1=\"");
    share(page, x1.part, x1.whole);
    page << Markup("\" y1=\"") << y1 << Markup("\" x2=\"");
    share(page, x2.part, x2.whole);
    page << Markup("\" y2=\"") << y2
         << (base ? Markup("\" stroke=\"#888\"/>") : Markup("\" stroke=\"#ddd\"/>"));
}

void barRect(HtmlWriter& page, Across x, int y, Across width, int height) {
    page << Markup("<rect class=\"bar\" x=\"");
    share(page, x.part, x.whole);
    page << Markup("\" y=\"") << y << Markup("\" width=\"");
    share(page, width.part, width.whole);
    page << Markup("\" height=\"") << height << Markup("\">");
}

// Room above the plot for the caption.
constexpr int captionSpace = 22;

// The sizes of a column chart: room for the scale's labels on the left, for the bars' labels
// and the figures above a capped scale on both sides, for a second line of labels below.
struct ColumnLayout {
    ChartFrame frame;
    int top = 0;   // the top of the plot
    int base = 0;  // the base line
};

constexpr int columnPlotHeight = 150;
constexpr int columnLineSpace = 13;  // a second line of a bar's label

ColumnLayout columnLayout(const std::vector<Bar>& bars, std::size_t labelEvery, const Axis& axis,
                          bool capped, std::string_view captionText, const ReportTexts& texts) {
    constexpr int labelSpace = 25;
    constexpr int widestBar = 40;  // a chart of a few bars stops growing at this width of each
    int labelsWidth = textWidth("0");
    for (std::int64_t tick = 0; tick <= axis.top; tick += axis.step) {
        labelsWidth = std::max(labelsWidth, textWidth(grouped(tick, texts)));
    }
    int xLabelWidth = 0;
    bool secondLines = false;
    for (std::size_t i = 0; i < bars.size(); i += labelEvery) {
        xLabelWidth = std::max({xLabelWidth, textWidth(bars[i].label), textWidth(bars[i].below)});
        secondLines = secondLines || !bars[i].below.empty();
    }
    int figureWidth = 0;  // of the bars above a capped scale
    if (capped) {
        for (const Bar& bar : bars) {
            if (bar.value > axis.top)
                figureWidth = std::max(figureWidth, textWidth(grouped(bar.value, texts)));
        }
    }
    const int count = static_cast<int>(std::max<std::size_t>(bars.size(), 1));
    ColumnLayout layout;
    ChartFrame& frame = layout.frame;
    frame.left = std::max({labelsWidth + 8, xLabelWidth / 2 + 2, figureWidth / 2 + 2});
    frame.right = std::max({10, xLabelWidth / 2 + 2, figureWidth / 2 + 2});
    layout.top = captionSpace + (capped ? 28 : 6);
    layout.base = layout.top + columnPlotHeight;
    frame.height = layout.base + labelSpace + (secondLines ? columnLineSpace : 0);
    frame.maxWidth =
        std::max(frame.left + frame.right + count * widestBar, textWidth(captionText) + 8) + 2;
    return layout;
}

// The bars, each in a slot of 1/count of the plot with a tenth of it free on either side, and
// every `labelEvery`-th one's label below it.
void columnBars(HtmlWriter& page, const std::vector<Bar>& bars, std::size_t labelEvery,
                const Axis& axis, const ColumnLayout& layout, const ReportTexts& texts) {
    const int count = static_cast<int>(std::max<std::size_t>(bars.size(), 1));
    const std::int64_t slots = std::int64_t{count} * 10;
    int towering = 0;
    std::string_view lastBelow;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const std::int64_t at = static_cast<std::int64_t>(i) * 10;
        if (bars[i].value > 0) {
            const bool over = bars[i].value > axis.top;
            const int barHeight =
                over ? columnPlotHeight
                     : std::max(1, static_cast<int>(bars[i].value * columnPlotHeight / axis.top));
            barRect(page, {at + 1, slots}, layout.base - barHeight, {8, slots}, barHeight);
            barTitle(page, bars[i], texts);
            page << Markup("</rect>\n");
            if (over) {
                // Two rows of figures, one after the other, so that neighbours do not overlap.
                svgText(page, {at + 5, slots}, layout.top - 4 - (towering % 2) * 14, "middle",
                        grouped(bars[i].value, texts));
                page << Markup("\n");
                ++towering;
            }
        }
        if (i % labelEvery == 0) {
            const std::string_view below =
                bars[i].below == lastBelow ? std::string_view() : std::string_view(bars[i].below);
            lastBelow = bars[i].below;
            svgText(page, {at + 5, slots}, layout.base + 18, "middle", bars[i].label);
            page << Markup("\n");
            if (!below.empty()) {
                svgText(page, {at + 5, slots}, layout.base + 18 + columnLineSpace, "middle", below);
                page << Markup("\n");
            }
        }
    }
}

// Bars standing on a common base line, labelled below every `labelEvery`-th bar (with the
// second line of its label where it differs from the last one shown: the year of a day on the
// first tick and where it changes), with a scale of round ticks and their gridlines. With
// `capped`, bars above its top reach the top and carry their figure above them.
void columnChart(HtmlWriter& page, const std::vector<Bar>& bars, std::size_t labelEvery,
                 std::string_view captionText, const ReportTexts& texts,
                 std::optional<Axis> capped = std::nullopt) {
    constexpr int steps = 5;
    const std::int64_t most = largest(bars);
    const Axis axis = capped.value_or(axisFor(most, steps));
    const ColumnLayout layout =
        columnLayout(bars, labelEvery, axis, capped.has_value(), captionText, texts);
    svgStart(page, layout.frame);
    caption(page, layout.frame, captionText);
    for (std::int64_t tick = 0; tick <= axis.top; tick += axis.step) {
        const int y = layout.base - static_cast<int>(tick * columnPlotHeight / axis.top);
        gridLine(page, {0}, y, {1, 1}, y, tick == 0);
        svgText(page, {0, 1, -5}, y + 4, "end", grouped(tick, texts));
        page << Markup("\n");
    }
    if (most == 0) {
        svgText(page, {1, 2}, layout.top + columnPlotHeight / 2, "middle", texts.noData);
        page << Markup("\n");
    }
    columnBars(page, bars, labelEvery, axis, layout, texts);
    svgEnd(page);
}

// Labels of the row charts are cut to this many characters: the table beside has them whole.
constexpr std::size_t rowLabelLimit = 16;

// One bar per row, its label before it and its value after it; a scale of round ticks below.
void rowChart(HtmlWriter& page, const std::vector<Bar>& bars, std::string_view captionText,
              const ReportTexts& texts) {
    constexpr int rowHeight = 18, scaleSpace = 20, steps = 4;
    const int top = captionSpace;
    const int rows = static_cast<int>(std::max<std::size_t>(bars.size(), 1));
    const std::int64_t most = largest(bars);
    const Axis axis = axisFor(most, steps);
    std::vector<std::string> labels;
    int labelWidth = textWidth("0");
    int valueWidth = textWidth(grouped(axis.top, texts)) / 2;
    for (const Bar& bar : bars) {
        std::string label(cutTo(bar.label, rowLabelLimit));
        if (bar.label.size() > rowLabelLimit) label += "...";
        labelWidth = std::max(labelWidth, textWidth(label));
        valueWidth = std::max(valueWidth, textWidth(grouped(bar.value, texts)) + 6);
        labels.push_back(std::move(label));
    }
    ChartFrame frame;
    frame.rows = true;
    frame.left = labelWidth + 10;
    frame.right = valueWidth + 6;
    const int plotBottom = top + rows * rowHeight;
    frame.height = plotBottom + (most > 0 ? scaleSpace : 6);
    svgStart(page, frame);
    caption(page, frame, captionText);
    if (most == 0) {
        svgText(page, {1, 2}, top + 12, "middle", texts.noData);
        page << Markup("\n");
        svgEnd(page);
        return;
    }
    for (std::int64_t tick = 0; tick <= axis.top; tick += axis.step) {
        gridLine(page, {tick, axis.top}, top, {tick, axis.top}, plotBottom, tick == 0);
        svgText(page, {tick, axis.top}, plotBottom + 14, "middle", grouped(tick, texts));
        page << Markup("\n");
    }
    // A bar's length as a share of the scale; a bar of one beside bars of thousands keeps at
    // least a ten-thousandth of it, and its outline (a pixel, drawn by the style sheet).
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int y = top + static_cast<int>(i) * rowHeight;
        Across barLength{bars[i].value, axis.top};
        if (bars[i].value > 0 && (bars[i].value * 10000 + axis.top / 2) / axis.top == 0) {
            barLength = {1, 10000};
        }
        svgText(page, {0, 1, -6}, y + 13, "end", labels[i]);
        if (bars[i].value > 0) {
            barRect(page, {0}, y + 3, barLength, rowHeight - 5);
            barTitle(page, bars[i], texts);
            page << Markup("</rect>");
        }
        barLength.offset = 5;
        svgText(page, barLength, y + 13, "start", grouped(bars[i].value, texts));
        page << Markup("\n");
    }
    svgEnd(page);
}

// One cell of a table's heading or row: its text (CP437), a number's aligned to the right, a
// total's label emphasised.
struct Cell {
    // A view, not a copy: the strings that grouped() returns live until the end of the statement
    // with the tableRow call, which is long enough as the cells are written during it. A Cell must
    // not be kept beyond that.
    std::string_view text;
    bool number = false;
    bool emphasised = false;
};

Cell numberCell(std::string_view text) {
    return {text, true};
}

// The boxes a table stands in: a list beside a chart, a table on its own, or the table of files
// read, which a phone shows as each file's name above its four figures.
constexpr Markup listBox = "<div class=\"box list\">";
constexpr Markup plainBox = "<div class=\"box\">";
constexpr Markup filesBox = "<div class=\"box files\">";

// A table in its box, with its headings, if any.
void tableStart(HtmlWriter& page, Markup boxStart, const std::vector<Cell>& headings = {}) {
    page << boxStart << Markup("<table>");
    if (headings.size() > 0) {
        page << Markup("<thead><tr>");
        for (const Cell& heading : headings) {
            page << (heading.number ? Markup("<th class=\"n\">") : Markup("<th>"));
            page.text(heading.text);
            page << Markup("</th>");
        }
        page << Markup("</tr></thead>");
    }
    page << Markup("<tbody>\n");
}

void tableRow(HtmlWriter& page, const std::vector<Cell>& cells) {
    page << Markup("<tr>");
    for (const Cell& cell : cells) {
        page << (cell.number ? Markup("<td class=\"n\">") : Markup("<td>"));
        if (cell.emphasised) page << Markup("<em>");
        page.text(cell.text);
        if (cell.emphasised) page << Markup("</em>");
        page << Markup("</td>");
    }
    page << Markup("</tr>\n");
}

void tableEnd(HtmlWriter& page) {
    page << Markup("</tbody></table></div>\n");
}

// A table of labels and their numbers.
void numberTableStart(HtmlWriter& page, std::string_view labelHeading,
                      std::string_view valueHeading) {
    tableStart(page, listBox, {{labelHeading}, numberCell(valueHeading)});
}

void numberRow(HtmlWriter& page, std::string_view label, std::int64_t value,
               const ReportTexts& texts) {
    tableRow(page, {{label}, numberCell(grouped(value, texts))});
}

// The same with its rows; a zero row is left out when `skipZero`.
void numberTable(HtmlWriter& page, std::string_view labelHeading, std::string_view valueHeading,
                 const std::vector<Bar>& rows, bool skipZero, const ReportTexts& texts) {
    numberTableStart(page, labelHeading, valueHeading);
    for (const Bar& row : rows) {
        if (!skipZero || row.value != 0) numberRow(page, row.label, row.value, texts);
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

// Day labels as dd/mm under the chart, the year under them where the chart shows it, the whole
// date in the tooltip.
std::vector<Bar> withShortDayLabels(std::vector<Bar> bars) {
    for (Bar& bar : bars) {
        bar.tip = bar.label;
        bar.below = bar.label.substr(6);
        bar.label.resize(5);
    }
    return bars;
}

void dailySection(HtmlWriter& page, const char* headingText, const char* tableNote,
                  const char* valueHeading, const char* axisText, const DailyCounts& perDay,
                  const ReportTexts& texts) {
    heading(page, headingText + dateText(perDay.lastDay));
    const std::vector<Bar> bars = dailyBars(perDay);
    const std::optional<Axis> capped = cappedAxis(bars, 5);
    page << Markup("<div class=\"pair\">\n");
    columnChart(page, withShortDayLabels(bars), 15, axisText, texts, capped);
    numberTable(page, texts.day, valueHeading, bars, true, texts);
    page << Markup("</div>\n");
    if (capped) {
        std::string text = texts.cappedScale[0];
        text += ' ';
        text += grouped(capped->top, texts);
        text += texts.cappedScale[1];
        note(page, text);
    }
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
    // A label every year, or every few years so that six or seven of them fit a phone's width.
    const std::size_t years = (charted.size() + 71) / 72;
    columnChart(page, charted, 12 * std::max<std::size_t>(years, 1), texts.perMonthAxis, texts);
    numberTableStart(page, texts.month, texts.connections.many);
    for (int month = firstMonth; month <= lastMonth; ++month) {
        if (const std::int64_t connections = log.perMonth.of(month); connections > 0) {
            numberRow(page, monthLabel(month), connections, texts);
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
    columnChart(page, hours, 3, texts.perHourAxis, texts);
    numberTable(page, texts.hour, texts.connections.many, hours, false, texts);
    page << Markup("</div>\n");
    if (log.withoutHour > 0) note(page, withCount(texts.withoutHour, log.withoutHour, texts));
}

void weekdaysSection(HtmlWriter& page, const HostLogFigures& log, const ReportTexts& texts) {
    heading(page, texts.weekdaysHeading);
    std::vector<Bar> weekdays;
    for (std::size_t i = 1; i <= 7; ++i) {  // Monday first, as a station's week is read
        weekdays.push_back({texts.weekdayNames[i % 7], log.perWeekday[i % 7]});
    }
    page << Markup("<div class=\"pair\">\n");
    rowChart(page, weekdays, texts.perWeekdayAxis, texts);
    numberTable(page, texts.weekday, texts.connections.many, weekdays, false, texts);
    page << Markup("</div>\n");
}

// A key counted apart, for the tables of the keys counted most.
struct RankedKey {
    // Points into the arena of the KeyCounts it came from, so the ranking must not outlive those
    // counts.
    std::string_view key;
    std::uint32_t index;
    std::int64_t count;
};

// The most counted first; equal counts in the byte order of their text.
bool ranksBefore(const RankedKey& a, const RankedKey& b) {
    // Keys are distinct, so no two entries tie and the order does not depend on the hash table's;
    // the same counts give the same ranking.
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
            // pop_heap moves the entry that ranks last to the back, where the candidate replaces
            // it; push_heap then finds the candidate's place. With 3 shown and counts 9, 5, 4
            // kept, a 7 drives out the 4.
            std::pop_heap(kept.begin(), kept.end(), ranksBefore);
            kept.back() = candidate;
            std::push_heap(kept.begin(), kept.end(), ranksBefore);
        }
    });
    // A heap is only partly ordered; this puts the highest count first.
    std::sort_heap(kept.begin(), kept.end(), ranksBefore);
    return kept;
}

// "text N", or "text more than N" when further keys were counted together.
std::string distinctKeys(const char* text, const KeyCounts& counts, const ReportTexts& texts) {
    std::string joined = text;
    // The size is then only the number counted apart, a lower bound: 'Distinct call signs: more
    // than 100,000'.
    if (counts.hasOthers()) {
        joined += ' ';
        joined += texts.moreThan;
    }
    return withCount(joined, static_cast<std::int64_t>(counts.size()), texts);
}

// When keys were counted together: how many were counted apart, and what the others add up to.
void othersNote(HtmlWriter& page, const KeyCounts& counts, const char* const (&parts)[2],
                const Noun& unit, const ReportTexts& texts) {
    if (!counts.hasOthers()) return;
    std::string text = withCount(parts[0], static_cast<std::int64_t>(counts.size()), texts);
    text += ' ';
    text += withCount(parts[1], counts.othersCount(), texts);
    text += ' ';
    text += unit.of(counts.othersCount());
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
    rowChart(page, callers, texts.perCallerAxis, texts);
    numberTable(page, texts.call, texts.connections.many, callers, false, texts);
    page << Markup("</div>\n");
    note(page, distinctKeys(texts.distinctCallers, log.perCaller, texts));
    othersNote(page, log.perCaller, texts.countedApart[0], texts.connections, texts);
}

// A table of command keys: their uses and distinct callers.
struct CommandRow {
    std::string label;
    std::int64_t value;
    std::int64_t callers;
};

void commandTable(HtmlWriter& page, std::string_view keyHeading,
                  const std::vector<CommandRow>& rows, const CommandRow* total,
                  const ReportTexts& texts) {
    tableStart(page, listBox,
               {{keyHeading}, numberCell(texts.uses.many), numberCell(texts.callers)});
    for (const CommandRow& row : rows) {
        tableRow(page, {{row.label},
                        numberCell(grouped(row.value, texts)),
                        numberCell(grouped(row.callers, texts))});
    }
    if (total != nullptr) {
        tableRow(page, {{total->label, false, true}, numberCell(grouped(total->value, texts)), {}});
    }
    tableEnd(page);
}

// The commands NUMO answers, and apart from them the words it does not know: the chart and the
// table sum the latter in one row "not a command", a table of their own names them.
void commandsSection(HtmlWriter& page, const ActivityLogFigures& log, const ReportTexts& texts) {
    heading(page, texts.commandsHeading);
    const KeyCounts& words = log.perCommand;
    const auto callersOf = [&log](const RankedKey& word) {
        return word.index < log.callersPerCommand.size() ? log.callersPerCommand[word.index] : 0;
    };
    std::vector<CommandRow> commands;
    std::vector<CommandRow> unknown;
    CommandRow notCommands{texts.notACommand, 0, 0};
    // Every command NUMO knows fits the table: only the unknown words are ever left out.
    std::size_t others = 0;
    std::int64_t otherUses = 0;
    for (const RankedKey& word : mostCounted(words, words.size())) {
        if (isCommandKey(word.key)) {
            commands.push_back(
                {word.key == regCallKey ? std::string(texts.regCall) : std::string(word.key),
                 word.count, callersOf(word)});
            continue;
        }
        notCommands.value += word.count;
        if (unknown.size() < topCommands) {
            unknown.push_back(
                {word.key.empty() ? std::string(texts.emptyCall) : std::string(word.key),
                 word.count, callersOf(word)});
        } else {
            ++others;
            otherUses += word.count;
        }
    }

    std::vector<Bar> bars;
    bars.reserve(commands.size() + 1);
    for (const CommandRow& row : commands) bars.push_back({row.label, row.value});
    if (notCommands.value > 0) bars.push_back({notCommands.label, notCommands.value});
    page << Markup("<div class=\"pair\">\n");
    rowChart(page, bars, texts.perCommandAxis, texts);
    commandTable(page, texts.command, commands, notCommands.value > 0 ? &notCommands : nullptr,
                 texts);
    page << Markup("</div>\n");
    if (!unknown.empty()) {
        page << Markup("<h3>");
        page.text(texts.notCommandsHeading);
        page << Markup("</h3>\n");
        commandTable(page, texts.word, unknown, nullptr, texts);
    }
    if (others > 0) {
        std::string text = withCount(texts.commandsShown, static_cast<std::int64_t>(others), texts);
        text += ", ";
        text += grouped(otherUses, texts);
        text += ' ';
        text += texts.uses.of(otherUses);
        note(page, text);
    }
    othersNote(page, words, texts.countedApart[1], texts.uses, texts);
    note(page, distinctKeys(texts.activityCallers, log.callers, texts));
    othersNote(page, log.callers, texts.countedApart[0], texts.runs, texts);
    if (!log.callersPerCommandExact) note(page, texts.callersPerCommandMinimum);
}

std::string lineNumbers(const SkippedLines& lines, const ReportTexts& texts) {
    std::string text = grouped(lines.count, texts);
    if (lines.firstLineNumbers.empty()) return text;
    text += " (";
    text += texts.firstLines.of(static_cast<std::int64_t>(lines.firstLineNumbers.size()));
    for (std::size_t i = 0; i < lines.firstLineNumbers.size(); ++i) {
        text += i == 0 ? " " : ", ";
        text += decimalText(lines.firstLineNumbers[i]);
    }
    if (lines.count > static_cast<std::int64_t>(lines.firstLineNumbers.size())) text += ", ...";
    text += ")";
    return text;
}

void skippedRow(HtmlWriter& page, std::string_view file, const char* kind,
                const SkippedLines& lines, const ReportTexts& texts) {
    if (lines.count == 0) return;
    tableRow(page, {{file}, {kind}, {lineNumbers(lines, texts)}});
}

void skippedSection(HtmlWriter& page, const ReportSources& sources, const ReportTexts& texts) {
    heading(page, texts.skippedHeading);
    const HostLogFigures& host = sources.hostLog;
    const ActivityLogFigures& activity = sources.activityLog;
    // The section stays on the page when nothing was skipped, with a sentence in place of the
    // table; skippedRow leaves out single kinds with no lines.
    if (host.tooShort.count + host.withoutDate.count + activity.withoutDate.count +
            activity.withoutCommand.count ==
        0) {
        note(page, texts.noneSkipped);
        return;
    }
    tableStart(page, plainBox);
    skippedRow(page, sources.hostLogPath, texts.tooShort, host.tooShort, texts);
    skippedRow(page, sources.hostLogPath, texts.withoutDate, host.withoutDate, texts);
    skippedRow(page, sources.activityLogPath, texts.withoutDate, activity.withoutDate, texts);
    skippedRow(page, sources.activityLogPath, texts.withoutCommand, activity.withoutCommand, texts);
    tableEnd(page);
}

void fileRow(HtmlWriter& page, std::string_view path, std::int64_t lines, const Noun& what,
             std::int64_t counted, std::int64_t outside, std::int64_t skipped,
             const ReportTexts& texts) {
    tableRow(page, {{path},
                    numberCell(grouped(lines, texts)),
                    numberCell(grouped(counted, texts) + " " + what.of(counted)),
                    numberCell(grouped(outside, texts)),
                    numberCell(grouped(skipped, texts))});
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
        const std::int64_t days = (last - first).count() + 1;
        page.text(std::string(texts.from) + " " + dateText(first) + " " + texts.to + " " +
                  dateText(last) + " (" + grouped(days, texts) + " " + texts.days.of(days) + ")");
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
    tableStart(page, filesBox,
               {{},
                numberCell(texts.linesRead),
                numberCell(texts.counted),
                numberCell(texts.outsidePeriod),
                numberCell(texts.notCounted)});
    fileRow(page, sources.hostLogPath, host.linesRead, texts.connections, host.connections,
            host.outsidePeriod, host.tooShort.count + host.withoutDate.count, texts);
    if (activity.present) {
        fileRow(page, sources.activityLogPath, activity.linesRead, texts.runs, activity.runs,
                activity.outsidePeriod, activity.withoutDate.count + activity.withoutCommand.count,
                texts);
    }
    tableEnd(page);
    if (!activity.present) note(page, texts.noActivityLog);
}

// HTML's special characters as the entities that stand for them; empty for any other byte.
std::string_view entityOf(char c) {
    // Both kinds of quotes are included, so the result fits an attribute value as well as an
    // element's text.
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
    // plain is where the pending run of ordinary bytes begins. In 'A&B' the '&' at 1 sends off
    // 'A', adds its entity and moves plain to 2; the 'B' goes out after the loop.
    for (std::size_t at = 0; at < cp437.size(); ++at) {
        // Where char is signed, bytes from 0x80 on are negative and would pass the test for
        // control characters; the cast keeps CP437 letters out of it.
        const auto byte = static_cast<unsigned char>(cp437[at]);
        const std::string_view entity = entityOf(cp437[at]);
        // Takes in tab, CR and LF too, so a stray control byte from a log becomes a visible sign:
        // 0x1A is written as U+241A.
        const bool control = byte < 0x20 || byte == 0x7F;
        if (entity.empty() && !control) continue;
        appendUtf8OfCp437(cp437.substr(plain, at - plain), out);
        plain = at + 1;
        if (!control) {
            out += entity;
            continue;
        }
        // The control pictures: U+2400 + byte, U+2421 for DEL.
        appendUtf8(byte == 0x7F ? U'\u2421' : static_cast<char32_t>(U'\u2400' + byte), out);
    }
    appendUtf8OfCp437(cp437.substr(plain), out);
}

HtmlWriter& HtmlWriter::text(std::string_view cp437) {
    // Log data and wording enter the page here, in contrast to Markup, which is written with the
    // shift operator; text from a log must never be made into Markup.
    appendHtmlOfCp437(cp437, page_);
    return *this;
}

void pageHeader(HtmlWriter& page, const ReportLayout& layout, const ReportTexts& texts) {
    page << Markup("<div class=\"head\">\n<h1>");
    page.text(texts.title);
    page << Markup("</h1>\n");
    // A report without a station's call sign leaves the line out rather than showing an empty
    // label.
    if (!layout.stationCall.empty()) {
        page << Markup("<p class=\"station\">");
        page.text(std::string(texts.stationLabel) + " ");
        page << Markup("<strong>");
        page.text(layout.stationCall);
        page << Markup("</strong></p>\n");
    }
    page << Markup("<p class=\"made\">");
    page.text(std::string(texts.madeLabel) + " " + layout.madeAt + " " + texts.byLabel +
              " numo-report " + layout.version);
    page << Markup("</p>\n</div>\n");
}

// A share in per cent with one decimal, in the page's way of writing it.
std::string percent(std::int64_t part, std::int64_t whole, const ReportTexts& texts) {
    // Works in tenths of a per cent to stay with whole numbers, and adds half the divisor to
    // round: 2 of 3 is (2000 + 1) / 3 = 667, written 66.7%. A total of 0 gives 0.0%.
    const std::int64_t tenths = whole > 0 ? (part * 1000 + whole / 2) / whole : 0;
    return grouped(tenths / 10, texts) + texts.decimalSeparator +
           static_cast<char>('0' + tenths % 10) + "%";
}

void summaryItem(HtmlWriter& page, const std::string& text) {
    page << Markup("<li>");
    page.text(text);
    page << Markup("</li>\n");
}

// The page's figures in a few lines, before the charts.
void summarySection(HtmlWriter& page, const ReportSources& sources, const ReportTexts& texts) {
    const HostLogFigures& host = sources.hostLog;
    page << Markup("<div class=\"summary\">\n");
    heading(page, texts.summaryHeading);
    page << Markup("<ul>\n");
    summaryItem(page, withCount(texts.summaryConnections, host.connections, texts));
    summaryItem(page, distinctKeys(texts.summaryCallers, host.perCaller, texts));
    std::optional<Day> busiestDay;
    for (Day day = host.perDay.firstDay(); day <= host.perDay.lastDay;
         day += std::chrono::days{1}) {
        if (host.perDay.on(day) > 0 &&
            (!busiestDay || host.perDay.on(day) > host.perDay.on(*busiestDay))) {
            busiestDay = day;
        }
    }
    if (busiestDay) {
        summaryItem(page, std::string(texts.busiestDay) + " " + dateText(*busiestDay) + " (" +
                              grouped(host.perDay.on(*busiestDay), texts) + ")");
    }
    const auto busiestHour = std::max_element(host.perHour.begin(), host.perHour.end());
    if (*busiestHour > 0) {
        const auto hour = static_cast<int>(busiestHour - host.perHour.begin());
        std::string text = texts.busiestHour;
        text += ' ';
        appendTwoDigits(text, static_cast<unsigned>(hour));
        text += ":00-";
        appendTwoDigits(text, static_cast<unsigned>(hour));
        text += ":59 (" + grouped(*busiestHour, texts) + ")";
        summaryItem(page, text);
    }
    if (sources.activityLog.present) {
        summaryItem(page, withCount(texts.summaryRuns, sources.activityLog.runs, texts));
    }
    const std::vector<RankedKey> top = mostCounted(host.perCaller, topShared);
    if (!top.empty()) {
        std::int64_t theirs = 0;
        for (const RankedKey& caller : top) theirs += caller.count;
        const std::string whose =
            top.size() == 1
                ? std::string(texts.topShareOne)
                : withCount(texts.topShare[0], static_cast<std::int64_t>(top.size()), texts) + " " +
                      texts.topShare[1];
        summaryItem(page, whose + " " + percent(theirs, host.connections, texts) + " " +
                              texts.ofConnections);
    }
    page << Markup("</ul>\n</div>\n");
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
         << Markup(
                "\">\n<meta name=\"viewport\" content=\"width=device-width, "
                "initial-scale=1\">\n<title>");
    page.text(texts.title);
    page << Markup("</title>\n<style>") << styleSheet << Markup("</style>\n</head>\n<body>\n");
    pageHeader(page, layout, texts);
    summarySection(page, sources, texts);
    periodSection(page, sources, layout, texts);
    dailySection(page, texts.perDayHeading, texts.onlyDaysWith, texts.connections.many,
                 texts.perDayAxis, sources.hostLog.perDay, texts);
    monthlySection(page, sources.hostLog, texts);
    hoursSection(page, sources.hostLog, texts);
    weekdaysSection(page, sources.hostLog, texts);
    callersSection(page, sources.hostLog, texts);
    if (sources.activityLog.present) {
        commandsSection(page, sources.activityLog, texts);
        dailySection(page, texts.runsHeading, texts.onlyDaysWithRuns, texts.runs.many,
                     texts.runsPerDayAxis, sources.activityLog.runsPerDay, texts);
    }
    skippedSection(page, sources, texts);
    page << Markup("</body>\n</html>\n");
    return page.take();
}

}  // namespace numo::report
