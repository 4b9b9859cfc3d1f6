// The registered-caller gate: which callers pass with the five- and six-character keys, the
// empty register, the switch of NUMO.CFG line 5, and that a refused run opens no data file and
// logs nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

using Lines = std::vector<std::string>;

// NUMO.CFG with line 5 as given.
std::string configWithGate(const std::string& line5) {
    return crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", line5, "QQ9SYS", "N", "-"});
}

// A record is eight lines with the call on the second. The gate finds call lines by counting, so a
// helper record with more or fewer lines would shift every record joined after it.
std::string recordWithCall(const std::string& call) {
    return crlfLines({"1", call, "MARIO", "ROSSI", "ROMA", "00100", "QQ0BBS", "JN61FW"});
}

std::string registerWithCalls(std::initializer_list<std::string> calls) {
    std::string bytes;
    for (const std::string& call : calls) bytes += recordWithCall(call);
    return bytes;
}

// Builds a station step to run later. The lambda captures by copy because the arguments are gone
// by the time it runs. It replaces only NUMO.CFG and the register, so the other files stay as an
// earlier step left them.
std::function<void(TestPlatform&)> gateOn(std::string registerBytes, std::string line5 = "Y") {
    return [=](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", configWithGate(line5));
        p.writeFile("REGISTER\\REGISTER.DBU", registerBytes);
    };
}

// TIME stands for any command: it answers the same in both Italian builds.
const Lines italianTime = {"", "Data odierna : 01/03/1999, Luned" CP437_I_GRAVE,
                           "Ora locale   : 09:07:30"};
const Lines englishTime = {"", "Today date : 01/03/1999, Monday", "Local time : 09:07:30"};

// A pass is shown by the plain TIME answer, with no refusal text before it. The station decides
// the outcome, so the same command serves for every passing case.
EndToEndCase passing(std::string name, std::string caller,
                     std::function<void(TestPlatform&)> station) {
    return {std::move(name),
            {std::move(caller), "x", "TIME"},
            std::move(station),
            italianTime,
            englishTime};
}

// `shown` is the caller as the refusal prints it, given separately so that each case states the
// expected form itself: "QQ7NOP-1" is shown as "QQ7NOP", and "qq1xyz" keeps its lower case.
EndToEndCase refused(std::string name, std::string caller, const std::string& shown,
                     std::function<void(TestPlatform&)> station) {
    return {std::move(name),
            {std::move(caller), "x", "TIME"},
            std::move(station),
            {shown + " spiacente, non " CP437_E_GRAVE " disponibile per te NUMO.  ",
             "Devi registrarti con il comando REG.", ""},
            {shown + " sorry, not available for YOU.  ",
             "Ask to the SysOp or please REGISTER with command REG.", ""}};
}

// This and `threeRecords` must stay above `gateCases`, which reads both while it is being
// initialised; within one source file such constants are initialised in the order of their
// definitions.
const std::string separator(77, CP437_LINE_CHAR);
const std::string threeRecords = registerWithCalls({"QQ1XYZ", "QQ2ABC", "QQ3DEF"});

const std::vector<EndToEndCase> gateCases = {
    passing("CallerWithSsidPassesOnItsCall", "QQ1XYZ-2", gateOn(threeRecords)),
    passing("MatchInAnEarlierRecordIsKept", "QQ1XYZ", gateOn(threeRecords)),
    refused("UnknownCallerIsRefused", "QQ7NOP-1", "QQ7NOP", gateOn(threeRecords)),
    refused("LetterCaseCounts", "QQ1XYZ", "QQ1XYZ", gateOn(registerWithCalls({"qq1xyz"}))),
    refused("CallerKeepsItsLetterCase", "qq1xyz", "qq1xyz", gateOn(threeRecords)),
    passing("SixCharactersPassOnALongerCallLine", "QQ1XYZ", gateOn(registerWithCalls({"QQ1XYZA"}))),
    passing("SixCharactersPassOnACallLineWithSsid", "QQ1XYZ",
            gateOn(registerWithCalls({"QQ1XYZ-1"}))),
    passing("FiveCharactersPassOnALongerCallLine", "QQ1AB", gateOn(registerWithCalls({"QQ1ABC"}))),
    passing("FiveCharactersPassOnACallLineWithSsid", "QQ1AB",
            gateOn(registerWithCalls({"QQ1AB-3"}))),
    passing("FourCharactersPassOnTheSameCall", "QQ1A", gateOn(registerWithCalls({"QQ1A"}))),
    refused("FourCharactersNeedTheSameCall", "QQ1A", "QQ1A", gateOn(registerWithCalls({"QQ1AB"}))),
    refused("SevenCharactersAreAlwaysRefused", "QQ1ABCD", "QQ1ABCD",
            gateOn(registerWithCalls({"QQ1ABCD"}))),
    refused("CallLineWithALeadingSpaceMatchesNobody", "QQ1XYZ", "QQ1XYZ",
            gateOn(registerWithCalls({" QQ1XYZ"}))),
    refused("EmptyRegisterRefusesEveryone", "QQ1XYZ", "QQ1XYZ", gateOn("")),
    passing("EmptyRegisterLetsAnEmptyCallerThrough", "", gateOn("")),
    refused("RegisterStartingWithCtrlZIsEmpty", "QQ1XYZ", "QQ1XYZ", gateOn("\x1A" + threeRecords)),
    refused("NothingAfterCtrlZIsRead", "QQ2ABC", "QQ2ABC",
            gateOn(recordWithCall("QQ1XYZ") + "\x1A" + recordWithCall("QQ2ABC"))),
    refused("EmptyCallerIsRefusedByARegisterWithoutAnEmptyCallLine", "", "", gateOn(threeRecords)),
    passing("EmptyCallerPassesOnAnEmptyCallLine", "", gateOn(threeRecords + "\r\n")),
    passing("RecordCutShortStillHasItsCallLine", "QQ2ABC",
            gateOn(recordWithCall("QQ1XYZ") + crlfLines({"2", "QQ2ABC"}))),
    // A record cut short after its first line has an empty call line, with or without the
    // first line's end.
    passing("EmptyCallerPassesOnARecordCutShortBeforeItsCallLine", "",
            gateOn(threeRecords + "4\r\n")),
    passing("EmptyCallerPassesOnAnUnendedFirstLineAtTheEnd", "", gateOn(threeRecords + "4")),
    refused("RecordCutShortBeforeItsCallLineMatchesNoCall", "QQ7NOP", "QQ7NOP",
            gateOn(threeRecords + "QQ7NOP\r\n")),
    refused("CallInAnotherLineOfTheRecordIsNoKey", "QQ7NOP", "QQ7NOP",
            gateOn(crlfLines(
                {"QQ7NOP", "QQ1XYZ", "QQ7NOP", "QQ7NOP", "QQ7NOP", "QQ7NOP", "QQ7NOP", "QQ7NOP"}))),
    refused("LfOnlyRegisterHasNoCallLine", "QQ1XYZ", "QQ1XYZ",
            gateOn("1\nQQ1XYZ\nMARIO\nROSSI\nROMA\n00100\nQQ0BBS\nJN61FW\n")),
    passing("OverLongLinesDoNotShiftTheRecords", "QQ2ABC",
            gateOn(crlfLines({std::string(120, '1'), std::string(90, 'Q'), std::string(40, 'N'),
                              "S", "C", "P", "B", "L"}) +
                   recordWithCall("QQ2ABC"))),
    passing("LowerCaseYSwitchesItOn", "QQ1XYZ", gateOn(threeRecords, "y")),
    refused("YesSwitchesItOn", "QQ7NOP", "QQ7NOP", gateOn(threeRecords, "YES")),
    passing("LeadingSpaceLeavesItOff", "QQ7NOP", gateOn(threeRecords, " Y")),
    passing("NLeavesItOff", "QQ7NOP", gateOn(threeRecords, "N")),
    passing("EmptyLineLeavesItOff", "QQ7NOP", gateOn(threeRecords, "")),
    // The commands find the register at its first record after the gate has read it through.
    {"RegAfterTheGateSeesTheFirstRecord",
     {"QQ2ABC", "x", "REG", "QQ1XYZ"},
     gateOn(registerWithCalls({"QQ1XYZ", "QQ2ABC"})),
     {separator, "Nominativo......: QQ1XYZ", "Nome............: MARIO",
      "Citt" CP437_A_GRAVE "...........: ROMA", "BBS appoggio....: QQ0BBS",
      "Locator.........: JN61FW", "", separator},
     {separator, "Call............: QQ1XYZ", "Name............: MARIO", "City............: ROMA",
      "BBS master......: QQ0BBS", "Locator.........: JN61FW", "", separator}},
    // With the gate on the register is looked for first; with it off the host log is.
    {"MissingRegisterWithTheGateOn",
     {"QQ1XYZ", "x", "TIME"},
     [](TestPlatform& p) {
         // `gateOn` writes a register, so it has to run before the removal; the other way round
         // the file would exist again.
         gateOn("")(p);
         p.removeFile("REGISTER\\REGISTER.DBU");
         // The host log lies in a different place for the DOS-host build, so both are removed and
         // every build lacks its own. With the register missing too, the message shows which file
         // is looked for first.
         p.removeFile("SYSTEM\\TSTHWIN.LOG");
         p.removeFile("TSTHOST.LOG");
     },
     {"REGISTER.DBU non trovato."},
     {"REGISTER.DBU not found."}},
    {"MissingRegisterWithTheGateOff",
     {"QQ1XYZ", "x", "TIME"},
     [](TestPlatform& p) {
         gateOn("", "N")(p);
         p.removeFile("REGISTER\\REGISTER.DBU");
         p.removeFile("SYSTEM\\TSTHWIN.LOG");
         p.removeFile("TSTHOST.LOG");
     },
     {"TSTHOST.LOG non trovato."},
     {"TSTHOST.LOG not found."}},
    {"ReadErrorInTheRegister",
     {"QQ1XYZ", "x", "TIME"},
     [](TestPlatform& p) {
         gateOn(threeRecords)(p);
         // The first record's call line ends at byte 11 (3 for "1" and 8 for "QQ1XYZ", line ends
         // included), so 20 falls in its fourth line. The caller has matched by then, yet the run
         // must still end with error 100 and not with the answer.
         p.readFailsAfter["REGISTER\\REGISTER.DBU"] = 20;
     },
     {"Runtime error 100 at REGISTER\\REGISTER.DBU."},
     {"Runtime error 100 at REGISTER\\REGISTER.DBU."},
     {},
     100},
};

NUMO_END_TO_END_SUITE(Gate, gateCases);

// Checks what a run leaves behind, which its answer can't show: the files opened, in order, and
// whether an activity log exists. GoogleTest makes a new fixture for each test, so neither list
// nor log carries over from another run.
class GateEffects : public ::testing::TestWithParam<NamedProfile> {
  protected:
    // The default station goes in first, and tests that need the gate then put `gateOn` over it.
    // Its own NUMO.CFG leaves the gate off, which the last test relies on.
    void SetUp() override { writeDefaultStation(platform); }
    RunResult run(const std::string& caller) {
        return runInProcess(*GetParam().profile, platform, {caller, "x", "TIME"});
    }
    TestPlatform platform;
};

// A refused run reads NUMO.CFG and the register only, and leaves no activity log behind.
TEST_P(GateEffects, RefusedRunOpensNoDataFileAndLogsNothing) {
    gateOn(threeRecords)(platform);
    run("QQ7NOP");
    // The whole list is compared, so an extra file, a second opening or another order fails the
    // test too.
    EXPECT_EQ(platform.openedFiles, (Lines{"PG\\NUMO.CFG", "REGISTER\\REGISTER.DBU"}));
    EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
}

TEST_P(GateEffects, FailedReadLogsNothing) {
    gateOn(threeRecords)(platform);
    // Zero makes the very first read fail, before any call line is seen. QQ1XYZ is registered, so
    // error 100 here comes from the read and not from a refusal.
    platform.readFailsAfter["REGISTER\\REGISTER.DBU"] = 0;
    EXPECT_EQ(run("QQ1XYZ").exitCode, 100);
    EXPECT_FALSE(platform.exists("PG\\NUMO.LOG"));
}

// A caller who passes goes on to the file checks, which open the register once more for the
// commands, and the run is logged.
TEST_P(GateEffects, PassingRunReadsTheRegisterAgainForTheCommands) {
    gateOn(threeRecords)(platform);
    run("QQ1XYZ");
    // Written out, not taken from the profile under test, so that a wrong path shows.
    const bool dosHost = GetParam().profile == &numoItDosProfile;
    const std::string hostLog = dosHost ? "TSTHOST.LOG" : "SYSTEM\\TSTHWIN.LOG";
    const std::string pgList = dosHost ? "TSTHOST.PGS" : "SYSTEM\\TSTHWIN.PGS";
    // The first register entry is the gate's and the second belongs to the file checks. TIME
    // prints nothing from the data files, yet all five are opened after the gate, so this order
    // holds whatever the command needs.
    EXPECT_EQ(platform.openedFiles,
              (Lines{"PG\\NUMO.CFG", "REGISTER\\REGISTER.DBU", hostLog, "REGISTER\\REGISTER.DBU",
                     "PG\\INFO.TXT", pgList, "PG\\NUMO.SRV"}));
    EXPECT_TRUE(platform.exists("PG\\NUMO.LOG"));
}

// QQ7NOP is in none of the registers that `gateOn` writes here, and no gate is set up, so the
// second file opened must already be the host log.
TEST_P(GateEffects, GateOffDoesNotReadTheRegisterFirst) {
    run("QQ7NOP");
    // An ASSERT, since it ends the test before the next line could index past the end of a list
    // that is too short.
    ASSERT_GE(platform.openedFiles.size(), 2u);
    EXPECT_EQ(platform.openedFiles[1],
              GetParam().profile == &numoItDosProfile ? "TSTHOST.LOG" : "SYSTEM\\TSTHWIN.LOG");
}

// Runs each of these tests once per build profile and names the instance after the profile, so a
// failure tells which build it came from.
INSTANTIATE_TEST_SUITE_P(AllDeliverables, GateEffects, ::testing::ValuesIn(allProfiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numo::testing
