#include "report/report_data.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/host_log_line.h"
#include "report/report_date.h"

namespace numo::report {
namespace {

constexpr std::string_view activityHeaderStart = "FILE LOG - NUMO v.";
constexpr std::string_view commandLabels[] = {" comando: ", " command: "};

// date, two spaces, hh:mm:ss, one space: the caller begins in column 22.
constexpr std::size_t activityCallerStart = 21;

// A table of counters by open addressing (linear probing, kept at most half full), for the
// per-line work of a log of millions of lines: a lookup is a multiply and, mostly, one compare
// within a slot of 16 bytes. A Slot knows whether it is used, its key and its key's hash.
template <class Slot>
class FlatTable {
  public:
    FlatTable() : slots_(64) {}

    // The slot of `key`, made by `fill` the first time the key is seen.
    template <class Key, class Fill>
    Slot& find(const Key& key, Fill fill) {
        if (used_ * 2 >= slots_.size()) grow();
        std::size_t at = indexOf(Slot::hashOf(key));
        while (slots_[at].used()) {
            if (slots_[at].holds(key)) return slots_[at];
            at = (at + 1) & (slots_.size() - 1);
        }
        ++used_;
        fill(slots_[at]);
        return slots_[at];
    }

    // Starts loading the slot where `key` would be, before it is needed.
    template <class Key>
    void prefetch(const Key& key) const {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[indexOf(Slot::hashOf(key))]);
#else
        static_cast<void>(key);
#endif
    }

    const std::vector<Slot>& slots() const {
        return slots_;
    }

  private:
    // The top bits of the hash times the golden ratio: every bit of the key reaches them.
    std::size_t indexOf(std::uint64_t hash) const {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        --shift_;
        for (const Slot& slot : old) {
            if (!slot.used()) continue;
            std::size_t at = indexOf(slot.hash());
            while (slots_[at].used()) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    int shift_ = 64 - 6;  // 64 minus the bits of the table's size
};

// Connections by day: the days of a window of years counted in an array indexed by year, month
// and day (the years of a station's log are a few thousand days, a few pages that stay in the
// cache), any day outside the window in a map. The array's counters are 32 bits, for the cache;
// a counter that wraps carries 2^32 into the map.
class DayCounts {
  public:
    static constexpr int windowYears = 128;

    void add(const CivilDate& date) {
        if (window_.empty()) {
            firstYear_ = date.year - windowYears / 2;
            window_.assign(static_cast<std::size_t>(windowYears) * 12 * 32, 0);
        }
        const auto year = static_cast<unsigned>(date.year - firstYear_);
        if (year < static_cast<unsigned>(windowYears)) {
            std::uint32_t& count =
                window_[(year * 12 + static_cast<unsigned>(date.month - 1)) * 32 +
                        static_cast<unsigned>(date.day)];
            if (++count == 0) outside_[dayNumberOf(date)] += std::int64_t{1} << 32;
        } else {
            ++outside_[dayNumberOf({date.year, date.month, date.day})];
        }
    }

    std::map<int, std::int64_t> byDay() const {
        std::map<int, std::int64_t> days = outside_;
        for (std::size_t i = 0; i < window_.size(); ++i) {
            if (window_[i] == 0) continue;
            constexpr std::size_t slotsPerYear = std::size_t{12} * 32;
            const CivilDate date{firstYear_ + static_cast<int>(i / slotsPerYear),
                                 static_cast<int>(i / 32 % 12) + 1, static_cast<int>(i % 32)};
            days[dayNumberOf(date)] += window_[i];
        }
        return days;
    }

  private:
    int firstYear_ = 0;
    std::vector<std::uint32_t> window_;
    std::map<int, std::int64_t> outside_;
};

// A call field of up to eight bytes packed into one number; its length and its count share the
// second. Longer call fields are counted apart, by their text.
struct CallSlot {
    static constexpr std::size_t packedSize = 8;
    static constexpr std::uint64_t usedBit = 16;  // beside the length, 0 to 8
    static constexpr std::uint64_t oneConnection = 32;

    std::uint64_t packed = 0;
    std::uint64_t lengthAndCount = 0;

    static std::uint64_t hashOf(const CallSlot& k) { return k.hash(); }
    std::uint64_t hash() const { return packed ^ (lengthAndCount & 15) << 59; }
    bool used() const { return lengthAndCount != 0; }
    bool holds(const CallSlot& k) const {
        return packed == k.packed && (lengthAndCount & (oneConnection - 1)) == k.lengthAndCount;
    }
    std::size_t size() const { return static_cast<std::size_t>(lengthAndCount & 15); }
    std::int64_t connections() const { return static_cast<std::int64_t>(lengthAndCount / 32); }
};

// The key of a call field: its bytes in `packed`, its length in `lengthAndCount`.
// Byte i of the call field is byte i of `packed`, counted from the low end. Only for call
// fields of up to packedSize bytes.
CallSlot callKeyOf(const CallField& call, std::string_view lineText) {
    CallSlot key;
    if (call.size() > CallSlot::packedSize) return key;
    key.lengthAndCount = call.size() | CallSlot::usedBit;
    if (std::endian::native == std::endian::little && call.tail.empty() &&
        lineText.size() >= CallSlot::packedSize) {
        // The usual call field, the line's first bytes: one load of eight, masked.
        std::uint64_t word = 0;
        std::memcpy(&word, lineText.data(), sizeof word);
        const std::size_t bits = call.head.size() * 8;
        key.packed = bits == 64 ? word : word & ((std::uint64_t{1} << bits) - 1);
        return key;
    }
    std::size_t at = 0;
    for (const std::string_view piece : {call.head, call.tail}) {
        for (const char c : piece) {
            key.packed |= std::uint64_t{static_cast<unsigned char>(c)} << (8 * at++);
        }
    }
    return key;
}

std::string unpacked(const CallSlot& slot) {
    std::string call(slot.size(), '\0');
    for (std::size_t i = 0; i < call.size(); ++i) {
        call[i] = static_cast<char>(slot.packed >> (8 * i) & 0xFF);
    }
    return call;
}

void countCaller(TextCounts& counts, std::string_view call, std::int64_t connections) {
    const auto found = counts.find(call);
    if (found != counts.end()) {
        found->second += connections;
    } else {
        counts.emplace(std::string(call), connections);
    }
}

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

}  // namespace

HostLogFigures gatherHostLog(TextReader& hostLog, const ReportPeriod& period) {
    HostLogFigures figures;
    DayCounts days;
    // The period's ends as yyyymmdd, compared without the day-number arithmetic per line.
    const auto orderedOf = [](std::optional<int> end, int open) {
        return end ? orderedDate(civilDateOf(*end)) : open;
    };
    const int firstDay = orderedOf(period.firstDay, 0);
    const int lastDay = orderedOf(period.lastDay, 99999999);
    FlatTable<CallSlot> calls;
    std::string joined;  // a long call field whose SSID was cut from the middle of the word
    forEachHostLogLine(hostLog, logQueryLineLimit, [&](std::string_view lineText) {
        const std::int64_t lineNumber = ++figures.linesRead;
        const std::string_view date = dateField(lineText);
        if (date.size() < 10) {
            figures.tooShort.add(lineNumber);
            return;
        }
        // The caller's slot is asked for early, so it is in the cache when it is counted.
        const CallField call = callField(lineText);
        const CallSlot callKey = callKeyOf(call, lineText);
        if (call.size() <= CallSlot::packedSize) calls.prefetch(callKey);
        CivilDate day;
        if (!civilDateOfText(date, day)) {
            figures.withoutDate.add(lineNumber);
            return;
        }
        if (orderedDate(day) < firstDay || orderedDate(day) > lastDay) {
            ++figures.outsidePeriod;
            return;
        }
        days.add(day);
        if (const std::optional<int> hour = hourOf(lineText)) {
            ++figures.perHour[static_cast<std::size_t>(*hour)];
        } else {
            ++figures.withoutHour;
        }
        if (call.size() <= CallSlot::packedSize) {
            calls.find(callKey, [&](CallSlot& slot) { slot = callKey; }).lengthAndCount +=
                CallSlot::oneConnection;
        } else {
            joined.assign(call.head);
            joined.append(call.tail);
            countCaller(figures.perCaller, joined, 1);
        }
    });
    // Days, weekdays and callers from the tables.
    figures.perDay = days.byDay();
    for (const auto& [day, connections] : figures.perDay) {
        figures.connections += connections;
        figures.perWeekday[static_cast<std::size_t>(weekdayOf(day))] += connections;
    }
    for (const CallSlot& slot : calls.slots()) {
        if (slot.used()) countCaller(figures.perCaller, unpacked(slot), slot.connections());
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
        command->second.callers.emplace(caller);
        figures.callers.emplace(caller);
    }
    return figures;
}

}  // namespace numo::report
