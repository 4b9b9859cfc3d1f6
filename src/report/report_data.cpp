#include "report/report_data.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/activity_log_line.h"
#include "common/cp437.h"
#include "common/host_log_line.h"
#include "startup/dispatch.h"

namespace numo::report {
namespace {

// The caller's first byte, counted from 0.
constexpr std::size_t activityCallerStart = activityCallerColumn - 1;

// REG's forms that are words of their own; any other first argument names a call sign.
constexpr std::string_view regForms[] = {"P", "ALL", "NAME", "BBS", "CITY", "LOC", "MY"};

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

void widen(std::optional<Day>& first, std::optional<Day>& last, Day day) {
    if (!first || day < *first) first = day;
    if (!last || day > *last) last = day;
}

}  // namespace

std::map<Day, std::int64_t> DailyCounts::byDay() const {
    std::map<Day, std::int64_t> counted;
    for (Day day = firstDay(); day <= lastDay; day += std::chrono::days{1}) {
        if (on(day) != 0) counted[day] = on(day);
    }
    return counted;
}

std::uint64_t KeyCounts::mixedTail(std::uint64_t hash, std::string_view key) {
    for (std::size_t at = headBytes; at < key.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.data() + at, std::min(sizeof word, key.size() - at));
        hash = (hash ^ word) * hashFactors[0];
    }
    return hash;
}

bool KeyCounts::tailIs(const Slot& slot, std::string_view key) const {
    const Entry& entry = entries_[slot.entry - 1];
    return std::memcmp(keyBytes_.data() + entry.offset + headBytes, key.data() + headBytes,
                       key.size() - headBytes) == 0;
}

void KeyCounts::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    slotShift_ = 64 - std::countr_zero(slots_.size());
    for (const Slot& slot : old) {
        if (slot.entry == 0) continue;
        slotOf(slot.head, keyOf(slot)) = slot;
    }
}

std::optional<std::uint32_t> KeyCounts::addNew(const Head& head, std::string_view key,
                                               std::int64_t amount) {
    if (entries_.size() >= keyLimit || keyBytes_.size() + key.size() > keyBytesLimit) {
        othersCount_ += amount;
        return std::nullopt;
    }
    const std::size_t slotsPerKey = slots_.size() < 65536 ? 4 : 2;
    if ((entries_.size() + 1) * slotsPerKey > slots_.size()) grow();
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(
        {static_cast<std::uint32_t>(keyBytes_.size()), static_cast<std::uint32_t>(key.size())});
    keyBytes_.append(key);
    slotOf(head, key) = Slot{head, index + 1, amount};
    return index;
}

PairSet::PairSet()
    : arena_(std::make_unique<std::pmr::monotonic_buffer_resource>()), pairs_(arena_.get()) {}

bool PairSet::insert(std::uint32_t first, std::uint32_t second) {
    const std::uint64_t pair = std::uint64_t{first} << 32 | second;
    if (pairs_.size() >= pairLimit) {
        if (pairs_.count(pair) == 0) full_ = true;
        return false;
    }
    return pairs_.insert(pair).second;
}

namespace {

// What a line's date field gives, read once for a run of lines of the same date: the host writes
// its log in time order, so nearly every line has the date of the line before (reading the date
// again for each line took a fifth of the report's time on a log of ten years, bench/report).
struct DateReading {
    std::string text;  // the date field it was read from
    bool valid = false;
    bool inPeriod = false;
    Day day{};
    std::chrono::year_month month{};
    unsigned weekday = 0;  // 0 = Sunday

    void read(std::string_view date, const ReportPeriod& period) {
        text.assign(date);
        const std::optional<std::chrono::year_month_day> civil = dateOfText(date);
        valid = civil.has_value();
        if (!valid) return;
        day = Day{*civil};
        inPeriod = period.contains(day);
        month = civil->year() / civil->month();
        weekday = std::chrono::weekday{day}.c_encoding();
    }
};

}  // namespace

HostLogFigures gatherHostLog(TextReader& hostLog, const ReportPeriod& period, Day windowLastDay) {
    HostLogFigures figures;
    figures.perDay.lastDay = windowLastDay;
    std::string joined;  // a call field whose SSID was cut from the middle of the word
    DateReading date;
    forEachHostLogLine(hostLog, logQueryLineLimit, [&](std::string_view lineText) {
        const std::int64_t lineNumber = ++figures.linesRead;
        const std::string_view dateText = dateField(lineText);
        if (dateText.size() < 10) {
            figures.tooShort.add(lineNumber);
            return;
        }
        if (dateText != date.text) date.read(dateText, period);
        if (!date.valid) {
            figures.withoutDate.add(lineNumber);
            return;
        }
        if (!date.inPeriod) {
            ++figures.outsidePeriod;
            return;
        }
        ++figures.connections;
        widen(figures.firstDay, figures.lastDay, date.day);
        figures.perDay.add(date.day);
        figures.perMonth.add(date.month);
        ++figures.perWeekday[date.weekday];
        if (const std::optional<int> hour = hourOf(lineText)) {
            ++figures.perHour[static_cast<std::size_t>(*hour)];
        } else {
            ++figures.withoutHour;
        }
        const CallField call = callField(lineText);
        if (call.tail.empty()) {
            figures.perCaller.add(call.head);
        } else {
            joined.assign(call.head);
            joined.append(call.tail);
            figures.perCaller.add(joined);
        }
    });
    return figures;
}

std::string_view commandKeyOf(std::string_view command, std::string& key) {
    const std::string_view word = command.substr(0, command.find(' '));
    if (word != "REG") return word;
    const std::size_t argumentAt = word.size() + 1;
    const std::string_view argument =
        argumentAt < command.size()
            ? command.substr(argumentAt, command.find(' ', argumentAt) - argumentAt)
            : std::string_view();
    if (argument.empty()) return word;
    key = "REG ";
    const bool form =
        std::find(std::begin(regForms), std::end(regForms), argument) != std::end(regForms);
    key += form ? argument : std::string_view(regCallKey).substr(4);
    return key;
}

bool isCommandKey(std::string_view key) {
    constexpr std::string_view regPrefix = "REG ";
    if (isCommandWord(key) || key == regCallKey) return true;
    return key.substr(0, regPrefix.size()) == regPrefix &&
           std::find(std::begin(regForms), std::end(regForms), key.substr(regPrefix.size())) !=
               std::end(regForms);
}

namespace {

// One entry of NUMO.LOG: a run, or a line that is none.
void countActivityEntry(std::string_view text, std::int64_t lineNumber, const ReportPeriod& period,
                        ActivityLogFigures& figures) {
    if (text.empty() || text.substr(0, activityHeaderStart.size()) == activityHeaderStart) return;
    const std::optional<Day> day = dayOfText(text.substr(0, 10));
    if (!day) {
        figures.withoutDate.add(lineNumber);
        return;
    }
    // The label's space may be the one before the caller, when the caller is empty.
    std::size_t label = std::string_view::npos;
    std::size_t labelSize = 0;
    for (const std::string_view candidate : activityCommandLabels) {
        const std::size_t at = text.find(candidate, activityCallerStart - 1);
        if (at < label) {
            label = at;
            labelSize = candidate.size();
        }
    }
    if (label == std::string_view::npos) {
        figures.withoutCommand.add(lineNumber);
        return;
    }
    if (!period.contains(*day)) {
        ++figures.outsidePeriod;
        return;
    }
    const std::string_view caller =
        label > activityCallerStart ? text.substr(activityCallerStart, label - activityCallerStart)
                                    : std::string_view();
    const std::string_view rest = text.substr(label + labelSize);
    std::string keyBuffer;
    const std::string_view commandKey = commandKeyOf(rest, keyBuffer);
    ++figures.runs;
    figures.runsPerDay.add(*day);
    const std::optional<std::uint32_t> command = figures.perCommand.add(commandKey);
    const std::optional<std::uint32_t> callerIndex = figures.callers.add(caller);
    if (command && callerIndex && figures.commandCallers.insert(*command, *callerIndex)) {
        if (*command >= figures.callersPerCommand.size()) {
            figures.callersPerCommand.resize(*command + 1, 0);
        }
        ++figures.callersPerCommand[*command];
    }
}

}  // namespace

ActivityLogFigures gatherActivityLog(TextReader& activityLog, const ReportPeriod& period,
                                     Day windowLastDay) {
    ActivityLogFigures figures;
    figures.present = true;
    figures.runsPerDay.lastDay = windowLastDay;
    activityLog.readToPhysicalEnd();
    while (!activityLog.atEnd()) {
        std::string_view text = activityLog.readLine(TextReader::maxLimit);
        const std::int64_t lineNumber = ++figures.linesRead;
        // An editor's Ctrl-Z lies after the last line's CR LF, or now and then in its place,
        // and NUMO's next line follows it: each Ctrl-Z ends an entry of the line.
        for (std::size_t ctrlZAt; (ctrlZAt = text.find(ctrlZ)) != std::string_view::npos;) {
            countActivityEntry(text.substr(0, ctrlZAt), lineNumber, period, figures);
            text.remove_prefix(ctrlZAt + 1);
        }
        countActivityEntry(text, lineNumber, period, figures);
    }
    figures.callersPerCommandExact =
        !figures.commandCallers.isFull() && !figures.callers.hasOthers();
    return figures;
}

}  // namespace numo::report
