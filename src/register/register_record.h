// One record of REGISTER\REGISTER.DBU and its two printed layouts.
//
// The register is a plain sequence of eight-line records, one field per line, with no header
// and no separator: a skipped first line, call sign, name, surname, city, post code, home BBS,
// locator. Values are kept as stored (no trimming, no case folding); a longer line is cut to its
// field's width and the rest of it is skipped.
#pragma once

#include <cstddef>
#include <string>

#include "build/build_profile.h"
#include "common/cp437.h"
#include "common/output.h"
#include "common/text_reader.h"

namespace numo {

struct RegisterRecord {
    // Characters kept of each line, in line order.
    static constexpr std::size_t lineLimits[8] = {79, 79, 79, 30, 79, 30, 79, 79};

    std::string line1;  // never printed
    std::string callSign;
    std::string name;
    std::string surname;
    std::string city;
    std::string postCode;
    std::string homeBbs;
    std::string locator;
};

// The lines framing a single record or a search (short, 77 characters) and the whole listing
// (long, 78), each built once.
const std::string& shortSeparator();
const std::string& longSeparator();

// Characters kept of each of a record's eight lines.
using RecordLineLimits = std::size_t[8];

// False, reading nothing, when the register is at its end. Otherwise reads the next eight lines
// into `record`, overwriting every field; lines the file no longer has read as empty, so a
// record cut short by the end of the file is still a record. The strings are reused: reading
// record after record allocates nothing once they have grown. The REG commands read with
// RegisterRecord::lineLimits; the registered-caller gate reads the same file with its own.
bool readRegisterRecord(TextReader& registerFile, RegisterRecord& record,
                        const RecordLineLimits& limits = RegisterRecord::lineLimits);

// Call sign, name, surname, city, post code, home BBS and locator, one labelled line each, then
// an empty line.
void printRecordLong(const RegisterRecord& record, Language language, Output& out);

// Call sign, name, city, home BBS and locator, one labelled line each, then an empty line.
void printRecordShort(const RegisterRecord& record, Language language, Output& out);

}  // namespace numo
