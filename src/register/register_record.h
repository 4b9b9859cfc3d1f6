// One record of REGISTER\REGISTER.DBU and its two printed layouts.
//
// The register is a plain sequence of eight-line records, one field per line, with no header
// and no separator: a skipped first line, call sign, name, surname, city, post code, home BBS,
// locator. Values are kept as stored (no trimming, no case folding); a longer line is cut to its
// field's width and the rest of it is skipped.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "build/build_profile.h"
#include "common/cp437.h"
#include "common/output.h"
#include "common/text_reader.h"

namespace numo {

// One field's text, held in the record itself: no field is longer than a line's widest limit,
// so copying a line into it is one small copy, with no allocation and no string to grow.
class FieldText {
  public:
    static constexpr std::size_t capacity = 79;

    // Keeps at most `capacity` characters of `text`.
    void assign(std::string_view text) {
        size_ = static_cast<std::uint8_t>(text.size() < capacity ? text.size() : capacity);
        std::copy_n(text.data(), size_, bytes_);
    }
    operator std::string_view() const { return {bytes_, size_}; }

  private:
    char bytes_[capacity] = {};
    std::uint8_t size_ = 0;
};

struct RegisterRecord {
    // Characters kept of each line, in line order.
    static constexpr std::size_t lineLimits[8] = {79, 79, 79, 30, 79, 30, 79, 79};

    FieldText line1;  // never printed
    FieldText callSign;
    FieldText name;
    FieldText surname;
    FieldText city;
    FieldText postCode;
    FieldText homeBbs;
    FieldText locator;
};
// The widest of RegisterRecord::lineLimits.
inline constexpr std::size_t widestLineLimit = 79;
static_assert(widestLineLimit == std::ranges::max(RegisterRecord::lineLimits));
static_assert(widestLineLimit <= FieldText::capacity, "every line fits its field");

// The lines framing a single record or a search (short, 77 characters) and the whole listing
// (long, 78), each built once.
const std::string& shortSeparator();
const std::string& longSeparator();

// The line of the call sign, counted from 0.
inline constexpr std::size_t callSignLine = 1;

// The field of each line of a record, in line order.
inline constexpr FieldText RegisterRecord::*recordFields[8] = {
    &RegisterRecord::line1,   &RegisterRecord::callSign, &RegisterRecord::name,
    &RegisterRecord::surname, &RegisterRecord::city,     &RegisterRecord::postCode,
    &RegisterRecord::homeBbs, &RegisterRecord::locator};

// False, reading nothing, when the register is at its end. Otherwise reads the next eight lines
// into `record`, each cut to its line's limit, overwriting every field; lines the file no longer
// has read as empty, so a record cut short by the end of the file is still a record. Reading
// record after record allocates nothing.
bool readRegisterRecord(TextReader& registerFile, RegisterRecord& record);

// A set of a record's lines, by their numbers counted from 0.
class RecordLines {
  public:
    static constexpr RecordLines none() { return RecordLines(0); }
    static constexpr RecordLines line(std::size_t number) { return RecordLines(1u << number); }
    // Every line a record prints: all but the first.
    static constexpr RecordLines printed() { return RecordLines(0xFEu); }

    // The lines of this set that come before line `number`.
    constexpr RecordLines before(std::size_t number) const {
        return RecordLines(bits_ & ((1u << number) - 1));
    }
    constexpr RecordLines operator|(RecordLines other) const {
        return RecordLines(bits_ | other.bits_);
    }
    constexpr unsigned bits() const { return bits_; }

  private:
    constexpr explicit RecordLines(unsigned bits) : bits_(bits) {}
    unsigned bits_;
};

// Calls visit(record) for every record left, to the end of the register or until visit returns
// false, for scans that need few of a record's lines. Of each record's lines, those `looked` at
// are handed to look(line, text), which gives the lines to copy from then on besides
// `copiedOfEvery`; the lines to copy are copied into their fields, each text as
// readRegisterRecord would read it. A field not copied holds an older value. A record cut short
// by the end of the file gets its missing lines empty. After a stop nothing further of the
// register is read. visit must not read from the register.
template <class Look, class Visit>
void forEachRegisterRecord(TextReader& registerFile, RegisterRecord& record, RecordLines lookedAt,
                           RecordLines copiedOfEvery, Look&& look, Visit&& visit) {
    constexpr unsigned afterLastLine = 1u << 8;
    const unsigned looked = lookedAt.bits();
    unsigned lineBit = 1;  // the line being read, as its bit
    unsigned copied = copiedOfEvery.bits();
    // Inlined into the reader's loop: a call for every line of the register took a third more
    // time over REG NAME than the whole scan does (bench/register).
    const auto take = [&](std::string_view text) __attribute__((always_inline)) {
        if (((looked | copied) & lineBit) != 0) {
            const auto line = static_cast<std::size_t>(std::countr_zero(lineBit));
            // Read at the widest limit and cut to the line's: the same text as read at its own.
            text = text.substr(0, RegisterRecord::lineLimits[line]);
            if ((looked & lineBit) != 0) copied |= look(line, text).bits();
            if ((copied & lineBit) != 0) (record.*recordFields[line]).assign(text);
        }
        lineBit <<= 1;
        if (lineBit != afterLastLine) return true;
        lineBit = 1;
        copied = copiedOfEvery.bits();
        return static_cast<bool>(visit(record));
    };
    if (!registerFile.forEachLineWhile(widestLineLimit, take)) return;
    // The lines that a record cut short no longer has read as empty.
    const unsigned missing =
        lineBit == 1 ? 0 : 8 - static_cast<unsigned>(std::countr_zero(lineBit));
    for (unsigned i = 0; i < missing; ++i) take({});
}

// Call sign, name, surname, city, post code, home BBS and locator, one labelled line each, then
// an empty line.
void printRecordLong(const RegisterRecord& record, Language language, Output& out);

// Call sign, name, city, home BBS and locator, one labelled line each, then an empty line.
void printRecordShort(const RegisterRecord& record, Language language, Output& out);

}  // namespace numo
