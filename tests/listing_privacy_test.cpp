// NUMO.CFG line 11, listing privacy: with Y or y, REG ALL and the four searches answer only
// callers who may use REG P; anyone else gets REG P's refusal at the first record, and nothing
// on an empty register. The lookups by call sign and REG MY stay open. Whole runs for every
// deliverable.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Person {
    std::string call, name, city, homeBbs, locator;
};

const Person rossi{"QQ1XYZ", "MARIO", "ROMA", "QQ0BBS", "JN61FW"};
const Person bianchi{"QQ2ABC", "ANNA", "MILANO", "QQ0BBS", "JN45NL"};

const std::string sample =
    crlfLines({"1", rossi.call, rossi.name, "ROSSI", rossi.city, "00100", rossi.homeBbs,
               rossi.locator, "1", bianchi.call, bianchi.name, "BIANCHI", bianchi.city, "20100",
               bianchi.homeBbs, bianchi.locator});

struct Texts {
    std::string callLabel, nameLabel, surnameLabel, cityLabel, postCodeLabel, homeBbsLabel,
        locatorLabel;
    std::string nameHeading, bbsHeading, locatorHeading, cityHeading;
    std::string totalBefore, totalAfter;
    std::string refusalBefore, refusalAfter;
    std::string firstLabel, lastLabel;
    std::string limitNoteAfter;
};

const Texts italian{"Nominativo......: ",
                    "Nome............: ",
                    "Cognome.........: ",
                    "Citt" CP437_A_GRAVE "...........: ",
                    "C.A.P...........: ",
                    "BBS appoggio....: ",
                    "Locator.........: ",
                    "Ricerca per NOME uguale a ",
                    "Ricerca per BBS uguale a ",
                    "Ricerca per LOCATOR uguale a ",
                    "Ricerca per CITTA uguale a ",
                    "Totale :",
                    " trovato(i).",
                    "Spiacente ",
                    ", il comando " CP437_E_GRAVE " disponbile solo al SysOp.  ",
                    "Prima conness.  : ",
                    "Ultima conness. : ",
                    " altri non mostrati)"};

const Texts english{"Call............: ",
                    "Name............: ",
                    "Surname.........: ",
                    "City............: ",
                    "ZIP.............: ",
                    "BBS master......: ",
                    "Locator.........: ",
                    "Find for NAME equal ",
                    "Find for BBS equal ",
                    "Find for LOCATOR equal ",
                    "Find for CITY equal ",
                    "Total :",
                    " found(s).",
                    "Sorry ",
                    ", not available for YOU only SysOp.  ",
                    "First connection: ",
                    "Last connection : ",
                    " more not shown)"};

const std::string shortSeparator(77, CP437_LINE_CHAR);
const std::string longSeparator(78, CP437_LINE_CHAR);

Lines records(const Texts& t, std::initializer_list<Person> people) {
    Lines lines;
    for (const Person& p : people) {
        lines = lines + Lines{t.callLabel + p.call,       t.nameLabel + p.name,
                              t.cityLabel + p.city,       t.homeBbsLabel + p.homeBbs,
                              t.locatorLabel + p.locator, ""};
    }
    return lines;
}

std::string total(const Texts& t, int count) {
    return t.totalBefore + std::to_string(count) + t.totalAfter;
}

Lines search(const Texts& t, const std::string Texts::*heading, const std::string& value,
             std::initializer_list<Person> found) {
    return Lines{t.*heading + value + ":", "", shortSeparator} + records(t, found) +
           Lines{shortSeparator, "", total(t, static_cast<int>(found.size()))};
}

Lines refusal(const Texts& t, const std::string& caller) {
    return {t.refusalBefore + caller + t.refusalAfter};
}

// The default NUMO.CFG (station QQ9ZZZ, SysOp QQ9SYS) with lines 9 to 11 added.
std::function<void(TestPlatform&)> withPrivacy(std::string line11, std::string registerBytes,
                                               std::string line9 = "QQ0AAA",
                                               std::string line10 = "") {
    return [=](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({line9, line10, line11}));
        p.writeFile("REGISTER\\REGISTER.DBU", registerBytes);
    };
}

EndToEndCase privacyCase(std::string name, std::vector<std::string> parameters,
                         std::function<void(TestPlatform&)> station,
                         const std::function<Lines(const Texts&)>& expected) {
    return {std::move(name), std::move(parameters), std::move(station), expected(italian),
            expected(english)};
}

Lines fullListing(const Texts& t) {
    return Lines{longSeparator} + records(t, {rossi, bianchi}) +
           Lines{longSeparator, "", total(t, 2)};
}

const std::vector<EndToEndCase> privacyCases = {
    // A caller who may not use REG P.
    privacyCase("AllRefusedToAnOrdinaryCaller", {"QQ1XYZ-2", "x", "REG", "ALL"},
                withPrivacy("Y", sample), [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("NameRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"},
                withPrivacy("y", sample), [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("BbsRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "BBS", "QQ0BBS"},
                withPrivacy("Y", sample), [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("CityRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "CITY", "ROMA"},
                withPrivacy("Y", sample), [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("LocRefusedToAnOrdinaryCaller", {"QQ1XYZ", "x", "REG", "LOC", "JN61FW"},
                withPrivacy("Y", sample), [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    // The refusal comes at the first record, before a record called ALL could answer.
    privacyCase("RefusedBeforeARecordCalledAll", {"QQ1XYZ", "x", "REG", "ALL"},
                withPrivacy("Y", crlfLines({"1", "ALL", "TUTTI"}) + sample),
                [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("EmptyRegisterAnswersNothing", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"},
                withPrivacy("Y", ""), [](const Texts&) { return Lines{}; }),
    privacyCase("CallerWithoutCallSignIsRefused", {"", "x", "REG", "ALL"},
                withPrivacy("Y", sample, ""), [](const Texts& t) { return refusal(t, ""); }),
    // The lookups of one record stay as they are.
    privacyCase("CallSignLookupStaysOpen", {"QQ1XYZ", "x", "REG", "QQ2ABC"},
                withPrivacy("Y", sample),
                [](const Texts& t) {
                    return Lines{shortSeparator} + records(t, {bianchi}) + Lines{shortSeparator};
                }),
    privacyCase("MyStaysOpen", {"QQ1XYZ", "x", "REG", "MY"}, withPrivacy("Y", sample),
                [](const Texts& t) {
                    return Lines{"Dati personali di QQ1XYZ",
                                 "",
                                 t.callLabel + "QQ1XYZ",
                                 t.nameLabel + "MARIO",
                                 t.surnameLabel + "ROSSI",
                                 t.cityLabel + "ROMA",
                                 t.postCodeLabel + "00100",
                                 t.homeBbsLabel + "QQ0BBS",
                                 t.locatorLabel + "JN61FW",
                                 "",
                                 t.firstLabel + "01/03/1999 09:01 ",
                                 t.lastLabel + "01/03/1999 09:01 "};
                }),
    privacyCase("PrivilegedFormIsRefusedAsBefore", {"QQ1XYZ", "x", "REG", "P", "QQ2ABC"},
                withPrivacy("Y", sample), [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    // Callers who may use REG P: the SysOp, the station, line 9.
    privacyCase("AllAnsweredToTheSysop", {"QQ9SYS", "x", "REG", "ALL"}, withPrivacy("Y", sample),
                fullListing),
    privacyCase("AllAnsweredToTheStation", {"QQ9ZZZ-1", "x", "REG", "ALL"},
                withPrivacy("Y", sample), fullListing),
    privacyCase("AllAnsweredToLine9", {"QQ0AAA", "x", "REG", "ALL"}, withPrivacy("Y", sample),
                fullListing),
    privacyCase("AllRefusedToTheAuthorWhenLine9NamesAnother", {"QQ0AAA", "x", "REG", "ALL"},
                withPrivacy("Y", sample, "QQ8OTH"),
                [](const Texts& t) { return refusal(t, "QQ0AAA"); }),
    privacyCase("SearchAnsweredToTheSysop", {"QQ9SYS", "x", "REG", "CITY", "ROMA"},
                withPrivacy("Y", sample),
                [](const Texts& t) { return search(t, &Texts::cityHeading, "ROMA", {rossi}); }),
    privacyCase("LimitAppliesToAnsweredListing", {"QQ9SYS", "x", "REG", "ALL"},
                withPrivacy("Y", sample, "QQ0AAA", "1"),
                [](const Texts& t) {
                    return Lines{longSeparator} + records(t, {rossi}) +
                           Lines{"(1" + t.limitNoteAfter, longSeparator, "", total(t, 2)};
                }),
    // How line 11 is read: one character, Y or y.
    privacyCase("YesIsCutToY", {"QQ1XYZ", "x", "REG", "ALL"}, withPrivacy("Yes", sample),
                [](const Texts& t) { return refusal(t, "QQ1XYZ"); }),
    privacyCase("NLeavesListingsOpen", {"QQ1XYZ", "x", "REG", "ALL"}, withPrivacy("N", sample),
                fullListing),
    privacyCase("LeadingBlankLeavesListingsOpen", {"QQ1XYZ", "x", "REG", "ALL"},
                withPrivacy(" Y", sample), fullListing),
    privacyCase("EmptyLineLeavesListingsOpen", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"},
                withPrivacy("", sample),
                [](const Texts& t) { return search(t, &Texts::nameHeading, "MARIO", {rossi}); }),
    privacyCase(
        "NoLine11LeavesListingsOpen", {"QQ1XYZ", "x", "REG", "BBS", "QQ0BBS"},
        [](TestPlatform& p) {
            p.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({"QQ0AAA", "1"}) + "\x1AY\r\n");
            p.writeFile("REGISTER\\REGISTER.DBU", sample);
        },
        [](const Texts& t) {
            return Lines{t.bbsHeading + "QQ0BBS:", "", shortSeparator} + records(t, {rossi}) +
                   Lines{"(1" + t.limitNoteAfter, shortSeparator, "", total(t, 2)};
        }),
};

NUMO_END_TO_END_SUITE(ListingPrivacy, privacyCases);

}  // namespace
}  // namespace numo::testing
