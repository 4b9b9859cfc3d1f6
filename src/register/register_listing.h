// The steps of the REG scan that answer with many records: the field searches (REG NAME, BBS,
// LOC, CITY), the listing (REG ALL) and the lines that close either at the end of the register.
// They print as the scan goes; none of them ends the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_records.h"
#include "register/register_record.h"
#include "register/register_texts.h"

namespace numo {

// One search form: its heading, the record field compared with the search value, and the
// one-shot flag of its heading (BBS and LOC share one).
struct FieldSearch {
    const char* RegisterTexts::*heading;
    std::string RegisterRecord::*field;
    bool QueryState::*headerPending;
};

// The search form that the first argument word names, or nullptr when it names none.
const FieldSearch* fieldSearchFor(std::string_view argument1);

// Writes the heading before the first record is compared, so a search without a match still
// has its heading; then counts and prints the record when its field equals `value` exactly.
void searchStep(const FieldSearch& search, const RegisterRecord& record, std::string_view value,
                Language language, QueryState& state, Output& out);

// Opens the listing with the long separator at its first record, then counts and prints every
// record.
void listingStep(const RegisterRecord& record, Language language, QueryState& state, Output& out);

// At the end of the register: the separator, an empty line and the total, when a listing or a
// search has begun; nothing otherwise.
void closeListing(const QueryState& state, Language language, Output& out);

}  // namespace numo
