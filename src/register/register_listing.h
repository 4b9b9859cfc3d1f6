// The answer of the REG forms that print many records: the field searches (REG NAME, BBS, LOC,
// CITY) and the listing (REG ALL). It prints as the scan of the register goes, and closes at
// the end of the register or where a lookup ends the scan early; it never ends the run itself.
//
// Under an answer limit of N > 0 (NUMO.CFG line 10) only the first N records that a listing or
// search finds are printed; the others are still counted, and one note line after the Nth record
// says how many were not shown. The headings, separators and the total are as without a limit.
#pragma once

#include <cstddef>
#include <string_view>

#include "build/build_profile.h"
#include "common/output.h"
#include "common/run_records.h"
#include "register/register_record.h"
#include "register/register_texts.h"

namespace numo {

// One search form: its heading and the record line (counted from 0) whose field is compared
// with the search value.
struct FieldSearch {
    const char* RegisterTexts::*heading;
    std::size_t line;
};

// The search form that the first argument word names, or nullptr when it names none.
const FieldSearch* fieldSearchFor(std::string_view argument1);

class RegisterListing {
  public:
    RegisterListing(Language language, std::size_t answerLimit, QueryState& state, Output& out);

    // A search's step for one record: its heading, an empty line and the short separator before
    // the first record is compared, so that a search without a match still has them; then the
    // record counted and printed when it was `found`: when the text of its search line equals
    // `value` exactly (same length, same bytes), which the scan tells as it reads the line.
    void search(const FieldSearch& search, std::string_view value, const RegisterRecord& record,
                bool found);

    // The listing's step for one record: the long separator before the first, then the record
    // counted and printed.
    void list(const RegisterRecord& record);

    // The note of the records found and not shown, when the answer limit held some back; nothing
    // otherwise. Written where the listed records end: by close(), or before the call-sign answer
    // that ends a listing early.
    void noteNotShown();

    // At the end of the register: the note, the separator, an empty line and the total, when a
    // listing or a search has begun; nothing otherwise.
    void close();

  private:
    // What the answer has begun: its heading or separator is written once, at its start, and it
    // decides the closing lines.
    enum class FoundState { nothing, searchUnderWay, listingUnderWay };

    void count(const RegisterRecord& record);

    Language language_;
    const RegisterTexts& texts_;
    std::size_t answerLimit_;
    QueryState& state_;
    Output& out_;
    FoundState foundState_ = FoundState::nothing;
};

}  // namespace numo
