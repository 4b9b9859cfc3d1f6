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

}  // namespace

const FieldSearch* fieldSearchFor(std::string_view argument1) {
    if (argument1 == "NAME") return &nameSearch;
    if (argument1 == "BBS") return &bbsSearch;
    if (argument1 == "LOC") return &locatorSearch;
    if (argument1 == "CITY") return &citySearch;
    return nullptr;
}

void searchStep(const FieldSearch& search, const RegisterRecord& record, std::string_view value,
                Language language, QueryState& state, Output& out) {
    if (state.*search.headerPending) {
        out.line(registerTexts(language).*search.heading, value, ":");
        out.endLine();
        out.line(shortSeparator());
        state.*search.headerPending = false;
        state.foundState = searchUnderWay;
    }
    if (record.*search.field == value) {
        ++state.matchCount;
        printRecordShort(record, language, out);
    }
}

void listingStep(const RegisterRecord& record, Language language, QueryState& state, Output& out) {
    if (state.allSeparatorPending) {
        out.line(longSeparator());
        state.allSeparatorPending = false;
    }
    ++state.matchCount;
    printRecordShort(record, language, out);
    state.foundState = listingUnderWay;
}

void closeListing(const QueryState& state, Language language, Output& out) {
    const RegisterTexts& texts = registerTexts(language);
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
