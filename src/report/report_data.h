// The figures of the usage report, gathered in one pass over each log. Only counts are kept,
// and only as many as a page can show or a fixed bound allows: the days of the daily charts, the
// months, hours and weekdays, and the call signs and command words up to a fixed number of
// distinct ones, after which further ones are counted together. Whatever a log holds, and however
// long it is, the memory stays within a few tens of megabytes, and no line is stored.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/text_reader.h"
#include "report/report_date.h"

namespace numo::report {

// The days a report covers, both ends included; an open end takes every day on that side.
struct ReportPeriod {
    std::optional<Day> firstDay;
    std::optional<Day> lastDay;

    bool contains(Day day) const {
        return (!firstDay || day >= *firstDay) && (!lastDay || day <= *lastDay);
    }
};

// Lines of one kind that could not be counted: how many, and the numbers of the first few.
struct SkippedLines {
    static constexpr std::size_t namedLines = 5;

    std::int64_t count = 0;
    std::vector<std::int64_t> firstLineNumbers;  // counted from 1, at most namedLines of them

    void add(std::int64_t lineNumber) {
        ++count;
        if (firstLineNumbers.size() < namedLines) firstLineNumbers.push_back(lineNumber);
    }
};

// Counts by day for the days of a daily chart: the `days` days up to `lastDay`.
struct DailyCounts {
    static constexpr int days = 90;

    Day lastDay{};
    std::array<std::int64_t, days> counts{};

    Day firstDay() const { return lastDay - std::chrono::days{days - 1}; }
    void add(Day day) {
        const auto at = (day - firstDay()).count();
        if (at >= 0 && at < days) ++counts[static_cast<std::size_t>(at)];
    }
    std::int64_t on(Day day) const {
        const auto at = (day - firstDay()).count();
        return at >= 0 && at < days ? counts[static_cast<std::size_t>(at)] : 0;
    }
    // The days with a count, for the tests.
    std::map<Day, std::int64_t> byDay() const;
};

// Counts by month, by the months since January of year 1: a vector as long as the latest month
// counted, at most ten thousand years of twelve.
class MonthCounts {
  public:
    static int indexOf(std::chrono::year_month month) {
        return (static_cast<int>(month.year()) - 1) * 12 +
               static_cast<int>(static_cast<unsigned>(month.month())) - 1;
    }
    static std::chrono::year_month monthOf(int index) {
        return std::chrono::year{index / 12 + 1} / std::chrono::month{index % 12 + 1u};
    }

    void add(std::chrono::year_month month) {
        const auto at = static_cast<std::size_t>(indexOf(month));
        if (at >= counts_.size()) counts_.resize(at + 1, 0);
        ++counts_[at];
    }
    std::int64_t of(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < counts_.size()
                   ? counts_[static_cast<std::size_t>(index)]
                   : 0;
    }
    // How many months have a count.
    std::size_t monthsCounted() const {
        return static_cast<std::size_t>(counts_.size() - static_cast<std::size_t>(std::count(
                                                             counts_.begin(), counts_.end(), 0)));
    }

  private:
    std::vector<std::int64_t> counts_;
};

// Counts by text key (a call sign, a command word; CP437), exact for each of up to keyLimit
// distinct keys. A key first seen once the table is full is not kept: it is counted together
// with the others. The keys' bytes are bounded too (keyBytesLimit: call signs and command words
// are a few bytes each), so that a log of long garbage keys fills the table sooner and the
// memory stays bounded whatever the keys are. Nothing is ever removed.
//
// The report looks up a call sign for every connection of a log of years, so the table is made
// for that: open addressing over slots that hold a key's first 16 bytes as two words (the whole
// key for every call sign and command word), its size and its count, so that a lookup compares
// two words and a size in the slot it lands on and adds there. A small table, the size of a
// station's callers, is kept at most a quarter full, so that nearly every key is in its first
// slot; from 65,536 slots, half full, which bounds the memory of a log of garbage keys. Against
// a standard unordered_map, which hashed, followed a node and compared the bytes by a call each
// time, bench/report over 15 million lines: 562 -> 286 ms.
class KeyCounts {
  public:
    static constexpr std::size_t keyLimit = 100000;
    static constexpr std::size_t keyBytesLimit = keyLimit * 16;

    // Adds `amount` to `key`'s count. The key's index (0, 1, ... in the order keys were first
    // seen), or nothing when the key is counted with the others.
    std::optional<std::uint32_t> add(std::string_view key, std::int64_t amount = 1) {
        const Head head = headOf(key);
        if (!slots_.empty()) {
            if (Slot& slot = slotOf(head, key); slot.entry != 0) {
                slot.count += amount;
                return slot.entry - 1;
            }
        }
        return addNew(head, key, amount);
    }

    // The keys counted apart, and what the others add up to.
    std::size_t size() const { return entries_.size(); }
    std::int64_t othersCount() const { return othersCount_; }
    bool hasOthers() const { return othersCount_ > 0; }

    // Calls visit(key, index, count) for each key counted apart, in no particular order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const Slot& slot : slots_) {
            if (slot.entry != 0) visit(keyOf(slot), slot.entry - 1, slot.count);
        }
    }

  private:
    static constexpr std::size_t headBytes = 16;

    // A key's first headBytes bytes, zero after its end, and its size; where it is counted.
    struct Head {
        std::uint64_t words[2];
        std::uint32_t size;
    };
    struct Slot {
        Head head;
        std::uint32_t entry;  // the key's index + 1; 0 for a free slot
        std::int64_t count;
    };
    struct Entry {
        std::uint32_t offset;  // of the key's bytes in keyBytes_
        std::uint32_t size;
    };
    std::string_view keyOf(const Slot& slot) const {
        const Entry& entry = entries_[slot.entry - 1];
        return std::string_view(keyBytes_).substr(entry.offset, entry.size);
    }

    // Read as whole words where the key's bytes allow, without a byte beyond them: a memcpy of
    // the key's own size is a call for every line (report/ALL 1.80 -> 2.45, bench/report).
    static Head headOf(std::string_view key) {
        Head head{{0, 0}, static_cast<std::uint32_t>(key.size())};
        const char* bytes = key.data();
        const std::size_t size = key.size();
        if constexpr (std::endian::native != std::endian::little) {
            std::memcpy(head.words, bytes, std::min(size, headBytes));
        } else if (size >= 8) {
            head.words[0] = wordAt<std::uint64_t>(bytes);
            if (size >= headBytes) {
                head.words[1] = wordAt<std::uint64_t>(bytes + 8);
            } else if (size > 8) {
                head.words[1] = wordAt<std::uint64_t>(bytes + size - 8) >> (8 * (headBytes - size));
            }
        } else if (size >= 4) {
            head.words[0] = wordAt<std::uint32_t>(bytes) |
                            std::uint64_t{wordAt<std::uint32_t>(bytes + size - 4)}
                                << (8 * (size - 4));
        } else if (size > 0) {
            const auto byteAt = [bytes](std::size_t at) {
                return std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
            };
            head.words[0] = byteAt(0) | byteAt(size / 2) | byteAt(size - 1);
        }
        return head;
    }
    template <class Word>
    static Word wordAt(const char* bytes) {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    // Two multiplications by odd constants mix every byte of the head into the high bits, which
    // pick the slot; a longer key's further bytes are mixed in the same way.
    std::size_t slotIndexOf(const Head& head, std::string_view key) const {
        std::uint64_t hash =
            ((head.words[0] ^ head.size) * hashFactors[0] ^ head.words[1]) * hashFactors[1];
        if (key.size() > headBytes) hash = mixedTail(hash, key);
        return static_cast<std::size_t>(hash >> slotShift_);
    }
    static constexpr std::uint64_t hashFactors[2] = {0x9E3779B97F4A7C15u, 0xD6E8FEB86659FD93u};
    static std::uint64_t mixedTail(std::uint64_t hash, std::string_view key);
    // The slot of `key`: the one that holds it, or the free one where it would go.
    Slot& slotOf(const Head& head, std::string_view key) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = slotIndexOf(head, key);; at = (at + 1) & mask) {
            Slot& slot = slots_[at];
            if (slot.entry == 0) return slot;
            if (slot.head.words[0] == head.words[0] && slot.head.words[1] == head.words[1] &&
                slot.head.size == head.size && (key.size() <= headBytes || tailIs(slot, key))) {
                return slot;
            }
        }
    }
    bool tailIs(const Slot& slot, std::string_view key) const;
    std::optional<std::uint32_t> addNew(const Head& head, std::string_view key,
                                        std::int64_t amount);
    void grow();

    std::vector<Slot> slots_;  // a power of two of them, at most a quarter or half in use
    int slotShift_ = 64;       // 64 less the bits of a slot's index
    std::vector<Entry> entries_;
    std::string keyBytes_;  // every key counted apart, one after the other
    std::int64_t othersCount_ = 0;
};

// Distinct pairs of two indexes (a command word's and a call sign's), up to pairLimit of them.
class PairSet {
  public:
    static constexpr std::size_t pairLimit = 100000;

    PairSet();
    PairSet(PairSet&&) = default;
    PairSet& operator=(PairSet&&) = delete;

    // True when the pair is new and counted; false when it was seen, or the set is full.
    bool insert(std::uint32_t first, std::uint32_t second);
    bool isFull() const { return full_; }

  private:
    std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_;
    std::pmr::unordered_set<std::uint64_t> pairs_;
    bool full_ = false;  // a new pair was not counted
};

// The host's connection log: one connection per line whose date lies in the period.
struct HostLogFigures {
    std::int64_t linesRead = 0;
    std::int64_t connections = 0;
    std::int64_t outsidePeriod = 0;  // dated lines left out by the period
    SkippedLines tooShort;           // shorter than the date's columns
    SkippedLines withoutDate;        // long enough, but no valid date in the date's columns
    std::optional<Day> firstDay;     // of the connections counted
    std::optional<Day> lastDay;
    DailyCounts perDay;
    MonthCounts perMonth;
    std::array<std::int64_t, 24> perHour{};
    std::int64_t withoutHour = 0;              // no hh: after the date
    std::array<std::int64_t, 7> perWeekday{};  // 0 = Sunday
    KeyCounts perCaller;                       // call field: the call sign without its SSID, CP437
};

// NUMO's own activity log, PG\NUMO.LOG: one run per line after the header.
struct ActivityLogFigures {
    bool present = false;  // the file exists (NUMO has run at least once)
    std::int64_t linesRead = 0;
    std::int64_t runs = 0;
    std::int64_t outsidePeriod = 0;
    SkippedLines withoutDate;     // no valid date at the start of the line
    SkippedLines withoutCommand;  // dated, but no " comando: " / " command: " after the time
    DailyCounts runsPerDay;
    KeyCounts perCommand;  // runs by commandKeyOf's key, CP437
    KeyCounts callers;     // runs by call sign
    // The distinct call signs of each command word counted apart, by the word's index; exact
    // while every word and call sign of a run and their pair are counted apart.
    std::vector<std::int64_t> callersPerCommand;
    PairSet commandCallers;
    bool callersPerCommandExact = true;
};

// The key a run of NUMO.LOG is counted by, from the text after the label ("REG P QQ2ABC "): the
// command word, and for REG its form ("REG P", "REG NAME", ...; "REG call" for a call sign,
// "REG" alone without an argument). Built in `key` when it is not a piece of `command`.
inline constexpr std::string_view regCallKey = "REG call";
std::string_view commandKeyOf(std::string_view command, std::string& key);

// Whether a key of commandKeyOf names a command NUMO answers, or a word it does not know.
bool isCommandKey(std::string_view key);

// Reads the host log to its end (lines cut to the log queries' limit: the columns used are
// within it). The daily chart's days end on `windowLastDay`.
HostLogFigures gatherHostLog(TextReader& hostLog, const ReportPeriod& period, Day windowLastDay);

// Reads NUMO.LOG, from a reader not read yet, to its physical end: NUMO's runs append after a
// Ctrl-Z that an editor or an older program left, so a Ctrl-Z is a byte of its line. The
// header line and empty lines are not runs and not faults.
ActivityLogFigures gatherActivityLog(TextReader& activityLog, const ReportPeriod& period,
                                     Day windowLastDay);

}  // namespace numo::report
