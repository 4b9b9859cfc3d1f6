#include "register/register_listing.h"

#include <cstdint>

#include "common/fixed_text.h"

namespace numo {
namespace {

// The lines of the searched fields, counted from 0: name, home BBS, locator, city.
constexpr FieldSearch nameSearch{&RegisterTexts::nameSearchHeading, 2,
                                 &QueryState::nameHeaderPending};
constexpr FieldSearch bbsSearch{&RegisterTexts::bbsSearchHeading, 6,
                                &QueryState::bbsLocHeaderPending};
constexpr FieldSearch locatorSearch{&RegisterTexts::locatorSearchHeading, 7,
                                    &QueryState::bbsLocHeaderPending};
constexpr FieldSearch citySearch{&RegisterTexts::citySearchHeading, 4,
                                 &QueryState::cityHeaderPending};
static_assert(recordFields[nameSearch.line] == &RegisterRecord::name &&
                  recordFields[bbsSearch.line] == &RegisterRecord::homeBbs &&
                  recordFields[locatorSearch.line] == &RegisterRecord::locator &&
                  recordFields[citySearch.line] == &RegisterRecord::city,
              "each search compares the line of its field");

}  // namespace

const FieldSearch* fieldSearchFor(std::string_view argument1) {
    if (argument1 == "NAME") return &nameSearch;
    if (argument1 == "BBS") return &bbsSearch;
    if (argument1 == "LOC") return &locatorSearch;
    if (argument1 == "CITY") return &citySearch;
    return nullptr;
}

RegisterListing::RegisterListing(Language language, std::size_t answerLimit, QueryState& state,
                                 Output& out)
    : language_(language),
      texts_(registerTexts(language)),
      answerLimit_(answerLimit),
      state_(state),
      out_(out) {}

void RegisterListing::search(const FieldSearch& search, std::string_view value,
                             const RegisterRecord& record, bool found) {
    if (state_.*search.headerPending) {
        out_.line(texts_.*search.heading, value, ":");
        out_.endLine();
        out_.line(shortSeparator());
        state_.*search.headerPending = false;
        foundState_ = FoundState::searchUnderWay;
    }
    if (found) count(record);
}

void RegisterListing::list(const RegisterRecord& record) {
    if (state_.allSeparatorPending) {
        out_.line(longSeparator());
        state_.allSeparatorPending = false;
        foundState_ = FoundState::listingUnderWay;
    }
    count(record);
}

void RegisterListing::count(const RegisterRecord& record) {
    ++state_.matchCount;
    if (answerLimit_ == 0 || static_cast<std::uint64_t>(state_.matchCount) <= answerLimit_) {
        printRecordShort(record, language_, out_);
    }
}

void RegisterListing::noteNotShown() {
    if (answerLimit_ == 0 || static_cast<std::uint64_t>(state_.matchCount) <= answerLimit_) return;
    const auto notShown =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(state_.matchCount) - answerLimit_);
    out_.line("(", decimalText(notShown), texts_.notShownAfterCount);
}

void RegisterListing::close() {
    if (foundState_ == FoundState::nothing) return;
    noteNotShown();
    out_.line(foundState_ == FoundState::listingUnderWay ? longSeparator() : shortSeparator());
    out_.endLine();
    out_.line(texts_.totalBeforeCount, decimalText(state_.matchCount), texts_.totalAfterCount);
}

}  // namespace numo
