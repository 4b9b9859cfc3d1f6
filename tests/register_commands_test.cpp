// Whole runs of REG for every deliverable: the lookups by call sign, REG MY and REG P with the
// first and last connection from the host log, the privilege of REG P, the listing REG ALL and
// the searches REG NAME, BBS, LOC and CITY, records of odd shapes, call signs that are command
// words, a total above 32767 and read errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/end_to_end.h"
#include "support/register_fixture.h"

namespace numo::testing {
namespace {

const Person rossi{"QQ1XYZ", "MARIO", "ROSSI", "ROMA", "00100", "QQ0BBS", "JN61FW"};
const Person bianchi{"QQ2ABC", "ANNA", "BIANCHI", "MILANO", "20100", "QQ0BBS", "JN45NL"};
const Person verdi{"QQ3DEF", "LUCA", "VERDI", "TORINO", "10100", "QQ3BBS", "JN35TB"};
const Person neri{"QQ4GHI", "MARIO", "NERI", "ROMA", "00118", "QQ3BBS", "JN61GV"};
const Person station{"QQ9ZZZ", "UGO", "NESSUNO", "ROMA", "00100", "QQ0BBS", "JN61FW"};
const Person empty{};

// A host log line as the host writes it: the call sign and the time in columns 1-22, then the
// date, the time of the connection and its length.
std::string logLine(const std::string& call, const std::string& date, const std::string& time) {
    std::string line = call;
    line.resize(10, ' ');
    return line + time + ":00    " + date + " " + time + " 00:01:00";
}

// Columns 23 to 39 of such a line.
std::string stampOf(const std::string& date, const std::string& time) {
    return date + " " + time + " ";
}

const Lines hostLog = {
    logLine("QQ2ABC-1", "27/02/1999", "10:00"), logLine("QQ1XYZ", "28/02/1999", "08:00"),
    logLine("QQ2ABC", "28/02/1999", "11:00"),   logLine("QQ2ABCD", "28/02/1999", "11:30"),
    logLine("qq2abc", "28/02/1999", "11:45"),   logLine("QQ2AB", "28/02/1999", "11:50"),
    logLine("QQ2ABC-7", "01/03/1999", "12:00"), logLine("QQ3DEF", "01/03/1999", "08:30"),
};
const std::string bianchiFirst = stampOf("27/02/1999", "10:00");
const std::string bianchiLast = stampOf("01/03/1999", "12:00");
const std::string rossiOnly = stampOf("28/02/1999", "08:00");

const std::string sample = registerOf({rossi, bianchi, verdi, neri, station});

std::function<void(TestPlatform&)> withStation(std::string registerBytes, Lines log = hostLog) {
    return [registerBytes = std::move(registerBytes), log = std::move(log)](TestPlatform& p) {
        p.writeFile("REGISTER\\REGISTER.DBU", registerBytes);
        setHostLog(p, crlfLines(log));
    };
}

// The default NUMO.CFG with `line9` as its ninth line.
std::function<void(TestPlatform&)> withLine9(std::string line9) {
    return [line9 = std::move(line9)](TestPlatform& p) {
        withStation(sample)(p);
        p.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({line9}));
    };
}

EndToEndCase regCase(std::string name, std::vector<std::string> parameters,
                     std::function<void(TestPlatform&)> station,
                     const std::function<Lines(const RegisterWording&)>& expected) {
    return {std::move(name), std::move(parameters), std::move(station), expected(italianWording),
            expected(englishWording)};
}

Lines nothing(const RegisterWording&) {
    return {};
}

const std::string thirtyFive = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
const Person longFields{"QQ5LNG", "NAME", thirtyFive, thirtyFive, thirtyFive, "QQ0BBS", "JN61FW"};
const Person longFieldsAsKept{
    "QQ5LNG", "NAME",  thirtyFive.substr(0, 30), thirtyFive, thirtyFive.substr(0, 30),
    "QQ0BBS", "JN61FW"};

const std::vector<EndToEndCase> lookupCases = {
    regCase("CallSignShowsTheShortRecordFramed", {"QQ1XYZ", "x", "REG", "QQ2ABC"},
            withStation(sample), [](const RegisterWording& t) { return framed(t, bianchi); }),
    regCase("CallSignTypedInLowerCaseIsUpperCased", {"QQ1XYZ", "x", "reg", "qq2abc"},
            withStation(sample), [](const RegisterWording& t) { return framed(t, bianchi); }),
    regCase("RecordStoredInLowerCaseIsNotFound", {"QQ1XYZ", "x", "REG", "qq2abc"},
            withStation(registerOf({{"qq2abc", "ANNA"}})), nothing),
    regCase("UnknownCallSignPrintsNothing", {"QQ1XYZ", "x", "REG", "QQ7NOP"},
            withStation(sample), nothing),
    regCase("CallSignWithSsidIsNotFound", {"QQ1XYZ", "x", "REG", "QQ2ABC-2"},
            withStation(sample), nothing),
    regCase("CallSignLineWithATrailingBlankIsNotFound", {"QQ1XYZ", "x", "REG", "QQ2ABC"},
            withStation(registerOf({{"QQ2ABC ", "ANNA"}})), nothing),
    regCase("DuplicateCallSignShowsTheFirst", {"QQ1XYZ", "x", "REG", "QQ2ABC"},
            withStation(registerOf({rossi, bianchi, {"QQ2ABC", "OTHER"}})),
            [](const RegisterWording& t) { return framed(t, bianchi); }),
    regCase("NoArgumentPrintsNothing", {"QQ1XYZ", "x", "REG"}, withStation(sample), nothing),
    regCase("NoArgumentShowsTheEmptyRecordOfATrailingBlankLine", {"QQ1XYZ", "x", "REG"},
            withStation(sample + "\r\n"), [](const RegisterWording& t) { return framed(t, empty); }),
    regCase("EmptyFieldsLeaveTheLabelsAlone", {"QQ1XYZ", "x", "REG", "QQ6EMP"},
            withStation(registerOf({{"QQ6EMP", "", "", "", "", "", ""}})),
            [](const RegisterWording& t) { return framed(t, {"QQ6EMP"}); }),

    regCase("MyShowsTheLongRecordWithFirstAndLastConnection", {"QQ2ABC-3", "x", "REG", "MY"},
            withStation(sample),
            [](const RegisterWording& t) {
                return ownRecord(t, "QQ2ABC", bianchi, bianchiFirst, bianchiLast);
            }),
    regCase("MyWithOneConnectionShowsItTwice", {"QQ1XYZ", "x", "REG", "my"},
            withStation(sample),
            [](const RegisterWording& t) { return ownRecord(t, "QQ1XYZ", rossi, rossiOnly, rossiOnly); }),
    regCase("MyWithoutConnectionsShowsNone", {"QQ4GHI", "x", "REG", "MY"}, withStation(sample),
            [](const RegisterWording& t) { return ownRecord(t, "QQ4GHI", neri, "none", "none"); }),
    regCase("MyOfAnUnregisteredCallerPrintsNothing", {"QQ7NOP", "x", "REG", "MY"},
            withStation(sample), nothing),
    regCase("MyKeepsTheCallersLetterCase", {"qq2abc", "x", "REG", "MY"}, withStation(sample),
            nothing),
    regCase("MyOnADuplicateShowsTheFirst", {"QQ2ABC", "x", "REG", "MY"},
            withStation(registerOf({bianchi, {"QQ2ABC", "OTHER"}})),
            [](const RegisterWording& t) {
                return ownRecord(t, "QQ2ABC", bianchi, bianchiFirst, bianchiLast);
            }),
    regCase("MyMatchesShortLogLinesWithAnEmptyStamp", {"QQ2ABC", "x", "REG", "MY"},
            withStation(sample, {"QQ2ABC", logLine("QQ2ABC", "28/02/1999", "11:00"),
                                 "QQ2ABC-1 short"}),
            [](const RegisterWording& t) { return ownRecord(t, "QQ2ABC", bianchi, "", ""); }),
    regCase("MyReadsTheLogLinesUpTo68Characters", {"QQ2ABC", "x", "REG", "MY"},
            withStation(sample, {logLine("QQ2ABC", "27/02/1999", "10:00") + std::string(60, '+'),
                                 logLine("QQ2ABC", "28/02/1999", "11:00")}),
            [](const RegisterWording& t) {
                return ownRecord(t, "QQ2ABC", bianchi, stampOf("27/02/1999", "10:00"),
                                 stampOf("28/02/1999", "11:00"));
            }),
    regCase("MyOfATenCharacterCallFindsNoConnection", {"QQ1XYZABCD", "x", "REG", "MY"},
            withStation(registerOf({{"QQ1XYZABCD", "LONG"}}),
                        {"QQ1XYZABCD 10:00:00    28/02/1999 11:00 00:01:00"}),
            [](const RegisterWording& t) {
                return ownRecord(t, "QQ1XYZABCD", {"QQ1XYZABCD", "LONG"}, "none", "none");
            }),
    regCase("MyShowsOverLongFieldsAsKept", {"QQ5LNG", "x", "REG", "MY"},
            withStation(recordOf(longFields)),
            [](const RegisterWording& t) {
                return ownRecord(t, "QQ5LNG", longFieldsAsKept, "none", "none");
            }),
    regCase("MyIsEndedByARecordWhoseCallSignIsMy", {"QQ2ABC", "x", "REG", "MY"},
            withStation(registerOf({rossi, {"MY", "ME"}, bianchi})),
            [](const RegisterWording& t) { return framed(t, {"MY", "ME"}); }),

    regCase("PrivilegedAnswerForTheStationCall", {"QQ9ZZZ", "x", "REG", "P", "QQ2ABC"},
            withStation(sample),
            [](const RegisterWording& t) {
                return privilegedRecord(t, "QQ9ZZZ", bianchi, bianchiFirst, bianchiLast);
            }),
    regCase("PrivilegedAnswerForTheSysOpWithSsid", {"QQ9SYS-1", "x", "REG", "p", "qq2abc"},
            withStation(sample),
            [](const RegisterWording& t) {
                return privilegedRecord(t, "QQ9SYS", bianchi, bianchiFirst, bianchiLast);
            }),
    regCase("PrivilegedAnswerForTheAuthorWithoutLine9", {"QQ0AAA", "x", "REG", "P", "QQ3DEF"},
            withStation(sample),
            [](const RegisterWording& t) {
                const std::string stamp = stampOf("01/03/1999", "08:30");
                return privilegedRecord(t, "QQ0AAA", verdi, stamp, stamp);
            }),
    regCase("Line9NamesTheExtraPrivilegedCall", {"QQ5NEW", "x", "REG", "P", "QQ4GHI"},
            withLine9("QQ5NEW"),
            [](const RegisterWording& t) { return privilegedRecord(t, "QQ5NEW", neri, "none", "none"); }),
    regCase("Line9ReplacesTheAuthor", {"QQ0AAA", "x", "REG", "P", "QQ4GHI"},
            withLine9("QQ5NEW"),
            [](const RegisterWording& t) {
                return refusal(t, "QQ0AAA");
            }),
    regCase("EmptyLine9NamesNobody", {"QQ0AAA", "x", "REG", "P", "QQ4GHI"}, withLine9(""),
            [](const RegisterWording& t) {
                return refusal(t, "QQ0AAA");
            }),
    regCase("EmptyCallerIsNotPrivilegedByEmptySettings", {"", "x", "REG", "P", "QQ2ABC"},
            [](TestPlatform& p) {
                withStation(sample)(p);
                p.writeFile("PG\\NUMO.CFG",
                            crlfLines({"", "3", "3", "UPLOAD", "N", "", "N", "-", ""}));
            },
            [](const RegisterWording& t) { return refusal(t, ""); }),
    regCase("OtherCallersAreRefused", {"QQ1XYZ-2", "x", "REG", "P", "QQ2ABC"},
            withStation(sample),
            [](const RegisterWording& t) {
                return refusal(t, "QQ1XYZ");
            }),
    regCase("RefusalIsGivenAtTheFirstRecordEvenForTheCallersOwn",
            {"QQ2ABC", "x", "REG", "P", "QQ2ABC"}, withStation(registerOf({bianchi})),
            [](const RegisterWording& t) {
                return refusal(t, "QQ2ABC");
            }),
    regCase("RefusalNeedsARecord", {"QQ1XYZ", "x", "REG", "P", "QQ2ABC"}, withStation(""),
            nothing),
    regCase("PrivilegedLookupOfAnUnknownCallPrintsNothing", {"QQ9ZZZ", "x", "REG", "P", "QQ7NOP"},
            withStation(sample), nothing),
    regCase("PrivilegedLookupKeepsTheSsidOfTheArgument", {"QQ9ZZZ", "x", "REG", "P", "QQ2ABC-2"},
            withStation(sample), nothing),
    regCase("PrivilegedLookupWithoutCallFindsOnlyAnEmptyCallSign", {"QQ9ZZZ", "x", "REG", "P"},
            withStation(sample + "\r\n"),
            [](const RegisterWording& t) { return privilegedRecord(t, "QQ9ZZZ", empty, "none", "none"); }),
    regCase("PrivilegedLookupWithoutCallPrintsNothingOtherwise", {"QQ9ZZZ", "x", "REG", "P"},
            withStation(sample), nothing),
    regCase("PrivilegedLookupIsEndedByARecordWhoseCallSignIsP",
            {"QQ9ZZZ", "x", "REG", "P", "QQ2ABC"},
            withStation(registerOf({rossi, {"P", "PIPPO"}, bianchi})),
            [](const RegisterWording& t) { return framed(t, {"P", "PIPPO"}); }),
};

NUMO_END_TO_END_SUITE(RegisterLookups, lookupCases);

const std::vector<EndToEndCase> listingCases = {
    regCase("AllListsEveryRecordInFileOrder", {"QQ1XYZ", "x", "REG", "ALL"},
            withStation(registerOf({rossi, bianchi, rossi})),
            [](const RegisterWording& t) {
                return listing(t, {rossi, bianchi, rossi});
            }),
    regCase("AllCountsTheEmptyRecordOfATrailingBlankLine", {"QQ1XYZ", "x", "REG", "all"},
            withStation(registerOf({rossi, bianchi}) + "\r\n"),
            [](const RegisterWording& t) {
                return listing(t, {rossi, bianchi, empty});
            }),
    regCase("AllStopsAtCtrlZ", {"QQ1XYZ", "x", "REG", "ALL"},
            withStation(registerOf({rossi, bianchi}) + "\x1A" + recordOf(verdi)),
            [](const RegisterWording& t) {
                return listing(t, {rossi, bianchi});
            }),
    regCase("AllCompletesARecordCutShort", {"QQ1XYZ", "x", "REG", "ALL"},
            withStation(recordOf(rossi) + crlfLines({"2", "QQ2ABC", "ANNA", "BIANCHI", "MILANO"})),
            [](const RegisterWording& t) {
                return listing(t, {rossi, {"QQ2ABC", "ANNA", "BIANCHI", "MILANO"}});
            }),
    regCase("AllOfAnLfOnlyRegisterIsOneEmptyRecord", {"QQ1XYZ", "x", "REG", "ALL"},
            withStation("1\nQQ1XYZ\nMARIO\nROSSI\nROMA\n00100\nQQ0BBS\nJN61FW\n"),
            [](const RegisterWording& t) { return listing(t, {empty}); }),
    regCase(
        "AllAfterABlankLineShowsTheShiftedFields", {"QQ1XYZ", "x", "REG", "ALL"},
        withStation(recordOf(rossi) + "\r\n" + recordOf(bianchi)),
        [](const RegisterWording& t) {
            return listing(
                t, {rossi, {"1", "QQ2ABC", "ANNA", "BIANCHI", "MILANO", "20100", "QQ0BBS"}, empty});
        }),
    regCase("AllIsEndedByARecordWhoseCallSignIsAll", {"QQ1XYZ", "x", "REG", "ALL"},
            withStation(registerOf({rossi, {"ALL", "ALBERTO"}, bianchi})),
            [](const RegisterWording& t) {
                return Lines{longSeparator} + shortRecord(t, rossi) + framed(t, {"ALL", "ALBERTO"});
            }),

    regCase("NameListsTheMatches", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"}, withStation(sample),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::nameHeading, "MARIO", {rossi, neri});
            }),
    regCase("NameValueTypedInLowerCaseIsUpperCased", {"QQ1XYZ", "x", "REG", "name", "mario"},
            withStation(sample),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::nameHeading, "MARIO", {rossi, neri});
            }),
    regCase("NameWithoutMatchStillHasItsHeadingAndTotal", {"QQ1XYZ", "x", "REG", "NAME", "PIPPO"},
            withStation(sample),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::nameHeading, "PIPPO", {});
            }),
    regCase("NameWithoutValueListsEmptyNames", {"QQ1XYZ", "x", "REG", "NAME"},
            withStation(sample + "\r\n"),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::nameHeading, "", {empty});
            }),
    regCase("NameIsEndedByARecordWhoseCallSignIsName", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"},
            withStation(registerOf({rossi, {"NAME", "MARIO"}, neri})),
            [](const RegisterWording& t) {
                return Lines{t.nameHeading + std::string("MARIO:"), "", shortSeparator} +
                       shortRecord(t, rossi) + shortRecord(t, {"NAME", "MARIO"}) +
                       framed(t, {"NAME", "MARIO"});
            }),
    regCase("BbsListsTheMatches", {"QQ1XYZ", "x", "REG", "BBS", "QQ3BBS"}, withStation(sample),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::bbsHeading, "QQ3BBS", {verdi, neri});
            }),
    regCase("LocListsTheMatches", {"QQ1XYZ", "x", "REG", "LOC", "jn61fw"}, withStation(sample),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::locatorHeading, "JN61FW", {rossi, station});
            }),
    regCase(
        "CityMatchesExactlyAsStored", {"QQ1XYZ", "x", "REG", "CITY", "ROMA"},
        withStation(registerOf({{"QQ1AAA", "A", "", "Roma"},
                                {"QQ1BBB", "B", "", "ROMA "},
                                {"QQ1CCC", "C", "", " ROMA"},
                                {"QQ1DDD", "D", "", "ROMA"}})),
        [](const RegisterWording& t) {
            return search(t, &RegisterWording::cityHeading, "ROMA", {{"QQ1DDD", "D", "", "ROMA"}});
        }),
    regCase("CityValueIsCutToTenCharacters", {"QQ1XYZ", "x", "REG", "CITY", "CIVITAVECCHIA"},
            withStation(registerOf(
                {{"QQ1AAA", "A", "", "CIVITAVECCHIA"}, {"QQ1BBB", "B", "", "CIVITAVECC"}})),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::cityHeading, "CIVITAVECC",
                              {{"QQ1BBB", "B", "", "CIVITAVECC"}});
            }),
    regCase("CityComparesTheWholeStoredValue", {"QQ1XYZ", "x", "REG", "CITY", "ABCDEFGHIJ"},
            withStation(recordOf(longFields)),
            [](const RegisterWording& t) {
                return search(t, &RegisterWording::cityHeading, "ABCDEFGHIJ", {});
            }),
};

NUMO_END_TO_END_SUITE(RegisterListings, listingCases);

// Every form answers nothing at all on an empty register, or one that begins with Ctrl-Z.
const std::vector<EndToEndCase> emptyRegisterCases = {
    regCase("All", {"QQ1XYZ", "x", "REG", "ALL"}, withStation(""), nothing),
    regCase("Name", {"QQ1XYZ", "x", "REG", "NAME", "MARIO"}, withStation(""), nothing),
    regCase("Bbs", {"QQ1XYZ", "x", "REG", "BBS", "QQ0BBS"}, withStation(""), nothing),
    regCase("Loc", {"QQ1XYZ", "x", "REG", "LOC", "JN61FW"}, withStation(""), nothing),
    regCase("City", {"QQ1XYZ", "x", "REG", "CITY", "ROMA"}, withStation("\x1A" + sample), nothing),
    regCase("My", {"QQ1XYZ", "x", "REG", "MY"}, withStation("\x1A" + sample), nothing),
    regCase("NoArgument", {"QQ1XYZ", "x", "REG"}, withStation(""), nothing),
    regCase("PrivilegedLookup", {"QQ9ZZZ", "x", "REG", "P", "QQ1XYZ"}, withStation(""), nothing),
};

NUMO_END_TO_END_SUITE(RegisterEmpty, emptyRegisterCases);

// A failed read of the register or of the host log ends the answer with the runtime error
// report, after what was already written.
auto failingRead(std::string registerBytes, std::vector<std::string> paths, std::size_t after) {
    return [=](TestPlatform& p) {
        withStation(registerBytes)(p);
        for (const std::string& path : paths) p.readFailsAfter[path] = after;
    };
}

const std::vector<std::string> registerPath = {"REGISTER\\REGISTER.DBU"};
const std::vector<std::string> hostLogPaths = {"SYSTEM\\TSTHWIN.LOG", "TSTHOST.LOG"};
// The second record's first line is longer than what the file hands out before its error.
const std::string rossiThenLongLine =
    recordOf(rossi) + std::string(300, 'x') + "\r\n" + recordOf(bianchi).substr(3);

const std::string registerError = "Runtime error 100 at REGISTER\\REGISTER.DBU.";

std::vector<EndToEndCase> readErrorCases() {
    std::vector<EndToEndCase> cases = {
        regCase("RegisterAtOnce", {"QQ1XYZ", "x", "REG", "QQ2ABC"},
                failingRead(sample, registerPath, 0),
                [](const RegisterWording&) { return Lines{registerError}; }),
        regCase("RegisterAfterTheFirstRecord", {"QQ1XYZ", "x", "REG", "ALL"},
                failingRead(rossiThenLongLine, registerPath, recordOf(rossi).size() + 200),
                [](const RegisterWording& t) {
                    return Lines{longSeparator} + shortRecord(t, rossi) + Lines{registerError};
                }),
        regCase("HostLogDuringMy", {"QQ2ABC", "x", "REG", "MY"},
                failingRead(sample, hostLogPaths, 10),
                [](const RegisterWording&) {
                    return Lines{"Runtime error 100 at SYSTEM\\TSTHWIN.LOG."};
                }),
    };
    for (EndToEndCase& c : cases) c.exitCode = 100;
    cases.back().itDos = Lines{"Runtime error 100 at TSTHOST.LOG."};
    // The record that answers ends the reading: an error further on is never met.
    cases.push_back(
        regCase("RegisterNotReadPastTheAnswer", {"QQ1XYZ", "x", "REG", "QQ1XYZ"},
                failingRead(rossiThenLongLine, registerPath, recordOf(rossi).size() + 200),
                [](const RegisterWording& t) { return framed(t, rossi); }));
    return cases;
}

NUMO_END_TO_END_SUITE(RegisterReadErrors, readErrorCases());

// A total above 32767 is printed as the true count.
TEST(RegisterTotals, CountAbove32767IsPrintedTrue) {
    const Person tiny{"Q", "N", "", "R", "", "B", "L"};
    const std::string oneRecord = recordOf(tiny);
    std::string registerBytes;
    for (int i = 0; i < 32768; ++i) registerBytes += oneRecord;
    for (const NamedProfile& profile : allProfiles()) {
        const RegisterWording& t =
            profile.profile->language == Language::english ? englishWording : italianWording;
        const Lines expected = listing(t, std::vector<Person>(32768, tiny));
        TestPlatform platform;
        writeDefaultStation(platform);
        platform.writeFile("REGISTER\\REGISTER.DBU", registerBytes);
        const RunResult result =
            runInProcess(*profile.profile, platform, {"QQ1XYZ", "x", "REG", "ALL"});
        EXPECT_EQ(result.exitCode, 0) << profile.name;
        EXPECT_TRUE(result.output == bannerOf(*profile.profile) + crlfLines(expected))
            << profile.name;
    }
}

}  // namespace
}  // namespace numo::testing
