#include "register/register_listing.h"

#include "common/fixed_text.h"

namespace numo {
namespace {

constexpr std::int16_t searchUnderWay = 1;
constexpr std::int16_t listingUnderWay = 2;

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

void printTotal(const QueryState& state, const RegisterTexts& texts, Output& out) {
    out.line(texts.totalBeforeCount, decimalText(state.matchCount), texts.totalAfterCount);
}

}  // namespace

void listFound(const RegisterRecord& record, std::size_t answerLimit, Language language,
               QueryState& state, Output& out) {
    ++state.matchCount;
    if (answerLimit == 0 || static_cast<std::uint64_t>(state.matchCount) <= answerLimit) {
        printRecordShort(record, language, out);
    }
}

const FieldSearch* fieldSearchFor(std::string_view argument1) {
    if (argument1 == "NAME") return &nameSearch;
    if (argument1 == "BBS") return &bbsSearch;
    if (argument1 == "LOC") return &locatorSearch;
    if (argument1 == "CITY") return &citySearch;
    return nullptr;
}

void openSearch(const FieldSearch& search, std::string_view value, Language language,
                QueryState& state, Output& out) {
    out.line(registerTexts(language).*search.heading, value, ":");
    out.endLine();
    out.line(shortSeparator());
    state.*search.headerPending = false;
    state.foundState = searchUnderWay;
}

void listingStep(const RegisterRecord& record, std::size_t answerLimit, Language language,
                 QueryState& state, Output& out) {
    if (state.allSeparatorPending) {
        out.line(longSeparator());
        state.allSeparatorPending = false;
    }
    listFound(record, answerLimit, language, state, out);
    state.foundState = listingUnderWay;
}

void noteRecordsNotShown(const QueryState& state, std::size_t answerLimit, Language language,
                         Output& out) {
    if (answerLimit == 0 || static_cast<std::uint64_t>(state.matchCount) <= answerLimit) return;
    const auto notShown =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(state.matchCount) - answerLimit);
    out.line("(", decimalText(notShown), registerTexts(language).notShownAfterCount);
}

void closeListing(const QueryState& state, std::size_t answerLimit, Language language,
                  Output& out) {
    const RegisterTexts& texts = registerTexts(language);
    if (state.foundState == listingUnderWay || state.foundState == searchUnderWay) {
        noteRecordsNotShown(state, answerLimit, language, out);
    }
    if (state.foundState == listingUnderWay) {
        out.line(longSeparator());
    } else if (state.foundState == searchUnderWay) {
        out.line(shortSeparator());
    } else {
        return;
    }
    out.endLine();
    printTotal(state, texts, out);
}

}  // namespace numo
