#include "register/register_listing.h"

#include <cstdint>

#include "common/fixed_text.h"

namespace numo {
namespace {

// The lines of the searched fields, counted from 0: name, home BBS, locator, city.
constexpr FieldSearch nameSearch{.heading = &RegisterTexts::nameSearchHeading, .line = 2};
constexpr FieldSearch bbsSearch{.heading = &RegisterTexts::bbsSearchHeading, .line = 6};
constexpr FieldSearch locatorSearch{.heading = &RegisterTexts::locatorSearchHeading, .line = 7};
constexpr FieldSearch citySearch{.heading = &RegisterTexts::citySearchHeading, .line = 4};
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
    if (foundState_ == FoundState::nothing) {
        out_.line(texts_.*search.heading, value, ":");
        out_.endLine();
        out_.line(shortSeparator());
        foundState_ = FoundState::searchUnderWay;
    }
    if (found) count(record);
}

void RegisterListing::list(const RegisterRecord& record) {
    if (foundState_ == FoundState::nothing) {
        out_.line(longSeparator());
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
