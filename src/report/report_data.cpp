#include "report/report_data.h"

#include <cstring>

#include "common/host_log_line.h"
#include "report/report_date.h"

namespace numo::report {
namespace {

constexpr std::string_view activityHeaderStart = "FILE LOG - NUMO v.";
constexpr std::string_view commandLabels[] = {" comando: ", " command: "};

// date, two spaces, hh:mm:ss, one space: the caller begins in column 22.
constexpr std::size_t activityCallerStart = 21;

// A log is mostly in date order: the last date text read decides most lines with one compare.
class DateCache {
  public:
    std::optional<int> dayOf(std::string_view text) {
        if (valid_ && text.size() == sizeof last_ && std::memcmp(text.data(), last_, 10) == 0) {
            return day_;
        }
        const std::optional<int> day = dayNumberOfText(text);
        valid_ = day.has_value();
        if (valid_) {
            std::memcpy(last_, text.data(), sizeof last_);
            day_ = *day;
        }
        return day;
    }

  private:
    char last_[10] = {};
    int day_ = 0;
    bool valid_ = false;
};

// The hour in the two columns after the date and its space ("dd/mm/yyyy hh:mm").
std::optional<int> hourOf(std::string_view lineText) {
    const std::string_view time = columns(lineText, hostLogFieldColumn + 11, 3);
    if (time.size() < 3 || time[2] != ':' || time[0] < '0' || time[0] > '2' || time[1] < '0' ||
        time[1] > '9') {
        return std::nullopt;
    }
    const int hour = (time[0] - '0') * 10 + (time[1] - '0');
    if (hour > 23) return std::nullopt;
    return hour;
}

void countCaller(TextCounts& counts, std::string_view call) {
    const auto found = counts.find(call);
    if (found != counts.end()) {
        ++found->second;
    } else {
        counts.emplace(std::string(call), 1);
    }
}

}  // namespace

HostLogFigures gatherHostLog(TextReader& hostLog, const ReportPeriod& period) {
    HostLogFigures figures;
    DateCache dates;
    std::string joined;  // a call field whose SSID was cut from the middle of the word
    HostLogLine line;
    while (readHostLogLine(hostLog, logQueryLineLimit, line)) {
        const std::int64_t lineNumber = ++figures.linesRead;
        const std::string_view date = dateField(line.lineText);
        if (date.size() < 10) {
            figures.tooShort.add(lineNumber);
            continue;
        }
        const std::optional<int> day = dates.dayOf(date);
        if (!day) {
            figures.withoutDate.add(lineNumber);
            continue;
        }
        if (!period.contains(*day)) {
            ++figures.outsidePeriod;
            continue;
        }
        ++figures.connections;
        ++figures.perDay[*day];
        ++figures.perWeekday[static_cast<std::size_t>(weekdayOf(*day))];
        if (const std::optional<int> hour = hourOf(line.lineText)) {
            ++figures.perHour[static_cast<std::size_t>(*hour)];
        } else {
            ++figures.withoutHour;
        }
        const CallField call = callField(line.lineText);
        if (call.tail.empty()) {
            countCaller(figures.perCaller, call.head);
        } else {
            joined.assign(call.head);
            joined.append(call.tail);
            countCaller(figures.perCaller, joined);
        }
    }
    return figures;
}

ActivityLogFigures gatherActivityLog(TextReader& activityLog, const ReportPeriod& period) {
    ActivityLogFigures figures;
    figures.present = true;
    while (!activityLog.atEnd()) {
        const std::string_view text = activityLog.readLine(TextReader::maxLimit);
        const std::int64_t lineNumber = ++figures.linesRead;
        if (text.empty() || text.substr(0, activityHeaderStart.size()) == activityHeaderStart) {
            continue;
        }
        const std::optional<int> day = dayNumberOfText(text.substr(0, 10));
        if (!day) {
            figures.withoutDate.add(lineNumber);
            continue;
        }
        // The label's space may be the one before the caller, when the caller is empty.
        std::size_t label = std::string_view::npos;
        std::size_t labelSize = 0;
        for (const std::string_view candidate : commandLabels) {
            const std::size_t at = text.find(candidate, activityCallerStart - 1);
            if (at < label) {
                label = at;
                labelSize = candidate.size();
            }
        }
        if (label == std::string_view::npos) {
            figures.withoutCommand.add(lineNumber);
            continue;
        }
        if (!period.contains(*day)) {
            ++figures.outsidePeriod;
            continue;
        }
        const std::string_view caller =
            label > activityCallerStart
                ? text.substr(activityCallerStart, label - activityCallerStart)
                : std::string_view();
        const std::string_view rest = text.substr(label + labelSize);
        const std::string_view word = rest.substr(0, rest.find(' '));
        ++figures.runs;
        ++figures.runsPerDay[*day];
        auto command = figures.perCommand.find(word);
        if (command == figures.perCommand.end()) {
            command = figures.perCommand.emplace(std::string(word), CommandUse()).first;
        }
        ++command->second.uses;
        if (command->second.callers.find(caller) == command->second.callers.end()) {
            command->second.callers.emplace(caller);
        }
        if (figures.callers.find(caller) == figures.callers.end()) figures.callers.emplace(caller);
    }
    return figures;
}

}  // namespace numo::report
