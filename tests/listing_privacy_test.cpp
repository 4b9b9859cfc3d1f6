// NUMO.CFG line 11, listing privacy: with Y or y, REG ALL and the four searches answer only
// callers who may use REG P; anyone else gets REG P's refusal at the first record, and nothing
// on an empty register. The lookups by call sign and REG MY stay open. Whole runs for every
// deliverable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/register_fixture.h"

namespace numo::testing {
namespace {

// The two records share only the BBS, QQ0BBS. A search for ROMA or MARIO therefore matches one
// record, while a search for QQ0BBS matches both, and the cases below count on this. These
// constants are built in the order they are written, so they must stay above the sample and the
// table that copy them.
const Person rossi{"QQ1XYZ", "MARIO", "ROSSI", "ROMA", "00100", "QQ0BBS", "JN61FW"};
const Person bianchi{"QQ2ABC", "ANNA", "BIANCHI", "MILANO", "20100", "QQ0BBS", "JN45NL"};

// Rossi comes first, so a listing cut to one record is expected to show rossi and not bianchi.
const std::string sample = registerOf({rossi, bianchi});

// The default NUMO.CFG (station QQ9ZZZ, SysOp QQ9SYS) with lines 9 to 11 added.
std::function<void(TestPlatform&)> withPrivacy(std::string line11, std::string registerBytes,
                                               std::string line9 = "QQ0AAA",
                                               std::string line10 = "") {
    // The strings are captured by copy because the returned function is kept in the table of cases
    // and runs long after this call has ended. Captured by reference, they would dangle.
    return [=](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({line9, line10, line11}));
        p.writeFile("REGISTER\\REGISTER.DBU", registerBytes);
    };
}

// One expectation serves both languages: it is called twice, here, while the table is being built,
// and the two results are stored. It must depend on nothing but the wording it is given.
EndToEndCase privacyCase(std::string name, std::vector<std::string> parameters,
                         std::function<void(TestPlatform&)> station,
                         const std::function<Lines(const RegisterWording&)>& expected) {
    return {std::move(name), std::move(parameters), std::move(station), expected(italianWording),
            expected(englishWording)};
}

// The answer when nothing is refused and no limit applies: both records in register order. Cases
// pass it by name where a refusal case would pass a lambda.
Lines fullListing(const RegisterWording& t) {
    return listing(t, {rossi, bianchi});
}

const std::vector<EndToEndCase> privacyCases = {
    // A caller who may not use REG P.
    privacyCase("AllRefusedToAnOrdinaryCaller", {"QQ1XYZ-2", "x", "REG", "ALL"},
                withPrivacy("Y", sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("NameRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"},
                withPrivacy("y", sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("BbsRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "BBS", "QQ0BBS"},
                withPrivacy("Y", sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("CityRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "CITY", "ROMA"},
                withPrivacy("Y", sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("LocRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "LOC", "JN61FW"},
                withPrivacy("Y", sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    // The refusal comes at the first record, before a record called ALL could answer.
    privacyCase("RefusedBeforeARecordCalledAll", {"QQ1XYZ", "x", "REG", "ALL"},
                withPrivacy("Y", crlfLines({"1", "ALL", "TUTTI"}) + sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("EmptyRegisterAnswersNothing", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"},
                withPrivacy("Y", ""), [](const RegisterWording&) { return Lines{}; }),
    privacyCase("CallerWithoutCallSignIsRefused", {"", "x", "REG", "ALL"},
                withPrivacy("Y", sample, ""),
                [](const RegisterWording& t) { return refusal(t, ""); }),
    // The lookups of one record stay as they are.
    privacyCase("CallSignLookupStaysOpen", {"QQ1XYZ", "x", "REG", "QQ2ABC"},
                withPrivacy("Y", sample),
                [](const RegisterWording& t) { return framed(t, bianchi); }),
    privacyCase("MyStaysOpen", {"QQ1XYZ", "x", "REG", "MY"}, withPrivacy("Y", sample),
                [](const RegisterWording& t) {
                    // Both stamps are expected to be the same text, including the blank at the
                    // end.
                    const std::string stamp = "01/03/1999 09:01 ";
                    return ownRecord(t, "QQ1XYZ", rossi, stamp, stamp);
                }),
    privacyCase("PrivilegedFormIsRefusedAsBefore", {"QQ1XYZ", "x", "REG", "P", "QQ2ABC"},
                withPrivacy("Y", sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    // Callers who may use REG P: the SysOp, the station, line 9.
    privacyCase("AllAnsweredToTheSysop", {"QQ9SYS", "x", "REG", "ALL"}, withPrivacy("Y", sample),
                fullListing),
    privacyCase("AllAnsweredToTheStation", {"QQ9ZZZ-1", "x", "REG", "ALL"},
                withPrivacy("Y", sample), fullListing),
    privacyCase("AllAnsweredToLine9", {"QQ0AAA", "x", "REG", "ALL"}, withPrivacy("Y", sample),
                fullListing),
    privacyCase("AllRefusedToTheAuthorWhenLine9NamesAnother", {"QQ0AAA", "x", "REG", "ALL"},
                withPrivacy("Y", sample, "QQ8OTH"),
                [](const RegisterWording& t) { return refusal(t, "QQ0AAA"); }),
    privacyCase("SearchAnsweredToTheSysop", {"QQ9SYS", "x", "REG", "CITY", "ROMA"},
                withPrivacy("Y", sample),
                [](const RegisterWording& t) {
                    // The heading is chosen by member pointer, so the same line picks the Italian
                    // or the English text from t.
                    return search(t, &RegisterWording::cityHeading, "ROMA", {rossi});
                }),
    privacyCase("LimitAppliesToAnsweredListing", {"QQ9SYS", "x", "REG", "ALL"},
                withPrivacy("Y", sample, "QQ0AAA", "1"),
                [](const RegisterWording& t) { return listing(t, {rossi}, 2); }),
    // How line 11 is read: one character, Y or y.
    privacyCase("YesIsCutToY", {"QQ1XYZ", "x", "REG", "ALL"}, withPrivacy("Yes", sample),
                [](const RegisterWording& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("NLeavesListingsOpen", {"QQ1XYZ", "x", "REG", "ALL"}, withPrivacy("N", sample),
                fullListing),
    privacyCase("LeadingBlankLeavesListingsOpen", {"QQ1XYZ", "x", "REG", "ALL"},
                withPrivacy(" Y", sample), fullListing),
    privacyCase("EmptyLineLeavesListingsOpen", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"},
                withPrivacy("", sample),
                [](const RegisterWording& t) {
                    return search(t, &RegisterWording::nameHeading, "MARIO", {rossi});
                }),
    privacyCase(
        "NoLine11LeavesListingsOpen", {"QQ1XYZ", "x", "REG", "BBS", "QQ0BBS"},
        [](TestPlatform& p) {
            p.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({"QQ0AAA", "1"}) + "\x1AY\r\n");
            p.writeFile("REGISTER\\REGISTER.DBU", sample);
        },
        [](const RegisterWording& t) {
            return search(t, &RegisterWording::bbsHeading, "QQ0BBS", {rossi}, 2);
        }),
};

// Stays below the table it takes its cases from; a row added there needs no change here.
NUMO_END_TO_END_SUITE(ListingPrivacy, privacyCases);

}  // namespace
}  // namespace numo::testing
