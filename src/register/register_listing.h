// The steps of the REG scan that answer with many records: the field searches (REG NAME, BBS,
// LOC, CITY), the listing (REG ALL) and the lines that close either at the end of the register.
// They print as the scan goes; none of them ends the run.
//
// Under an answer limit of N > 0 (NUMO.CFG line 10) only the first N records that a listing or
// search finds are printed; the others are still counted, and one note line after the Nth record
// says how many were not shown. The headings, separators and the total are as without a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_records.h"
#include "register/register_record.h"
#include "register/register_texts.h"

namespace numo {

// One search form: its heading, the record line (counted from 0) whose field is compared with
// the search value, and the one-shot flag of its heading (BBS and LOC share one).
struct FieldSearch {
    const char* RegisterTexts::*heading;
    std::size_t line;
    bool QueryState::*headerPending;
};

// The search form that the first argument word names, or nullptr when it names none.
const FieldSearch* fieldSearchFor(std::string_view argument1);

// The search's heading, an empty line and the short separator; the heading is written once.
void openSearch(const FieldSearch& search, std::string_view value, Language language,
                QueryState& state, Output& out);

// Counts a record found and prints it unless the answer limit has been reached.
void listFound(const RegisterRecord& record, std::size_t answerLimit, Language language,
               QueryState& state, Output& out);

// Writes the heading before the first record is compared, so a search without a match still
// has its heading; then counts and prints the record when `found`: when the text of its search
// line equals `value` exactly (same length, same bytes), which the scan tells as it reads it.
// Inline, as most records neither open the search nor are found.
inline void searchStep(const FieldSearch& search, const RegisterRecord& record, bool found,
                       std::string_view value, std::size_t answerLimit, Language language,
                       QueryState& state, Output& out) {
    if (state.*search.headerPending) openSearch(search, value, language, state, out);
    if (found) listFound(record, answerLimit, language, state, out);
}

// Opens the listing with the long separator at its first record, then counts and prints every
// record.
void listingStep(const RegisterRecord& record, std::size_t answerLimit, Language language,
                 QueryState& state, Output& out);

// The note of the records found and not shown, when the answer limit held some back; nothing
// otherwise. Written where the listed records end: before the closing lines, or before the
// call-sign answer that ends a listing early.
void noteRecordsNotShown(const QueryState& state, std::size_t answerLimit, Language language,
                         Output& out);

// At the end of the register: the separator, an empty line and the total, when a listing or a
// search has begun; nothing otherwise.
void closeListing(const QueryState& state, std::size_t answerLimit, Language language, Output& out);

}  // namespace numo
