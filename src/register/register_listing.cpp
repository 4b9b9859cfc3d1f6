#include "register/register_listing.h"

#include "common/fixed_text.h"

namespace numo {
namespace {

constexpr std::int16_t searchUnderWay = 1;
constexpr std::int16_t listingUnderWay = 2;

constexpr FieldSearch nameSearch{&RegisterTexts::nameSearchHeading, &RegisterRecord::name,
                                 &QueryState::nameHeaderPending};
constexpr FieldSearch bbsSearch{&RegisterTexts::bbsSearchHeading, &RegisterRecord::homeBbs,
                                &QueryState::bbsLocHeaderPending};
constexpr FieldSearch locatorSearch{&RegisterTexts::locatorSearchHeading, &RegisterRecord::locator,
                                    &QueryState::bbsLocHeaderPending};
constexpr FieldSearch citySearch{&RegisterTexts::citySearchHeading, &RegisterRecord::city,
                                 &QueryState::cityHeaderPending};

void printTotal(const QueryState& state, const RegisterTexts& texts, Output& out) {
    out.line(texts.totalBeforeCount, decimalText(state.matchCount), texts.totalAfterCount);
}

// Counts a record found and prints it unless the answer limit has been reached.
void listFound(const RegisterRecord& record, std::size_t answerLimit, Language language,
               QueryState& state, Output& out) {
    ++state.matchCount;
    if (answerLimit == 0 || static_cast<std::uint64_t>(state.matchCount) <= answerLimit) {
        printRecordShort(record, language, out);
    }
}

}  // namespace

const FieldSearch* fieldSearchFor(std::string_view argument1) {
    if (argument1 == "NAME") return &nameSearch;
    if (argument1 == "BBS") return &bbsSearch;
    if (argument1 == "LOC") return &locatorSearch;
    if (argument1 == "CITY") return &citySearch;
    return nullptr;
}

void searchStep(const FieldSearch& search, const RegisterRecord& record, std::string_view value,
                std::size_t answerLimit, Language language, QueryState& state, Output& out) {
    if (state.*search.headerPending) {
        out.line(registerTexts(language).*search.heading, value, ":");
        out.endLine();
        out.line(shortSeparator());
        state.*search.headerPending = false;
        state.foundState = searchUnderWay;
    }
    if (record.*search.field == value) listFound(record, answerLimit, language, state, out);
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
