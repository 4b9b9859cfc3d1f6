// INFO: the station card read by position from PG\INFO.TXT and printed in the card's order,
// with the personal lines as NUMO.CFG line 7 says.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

// PG\INFO.TXT in the file's order, one field per line.
const std::vector<std::string> fullCardFile = {
    "QQ9ZZZ",              // call
    "Mario Bianchi",       // name
    "JN61FW",              // locator
    "QQ0BBS",              // homeBbs
    "Roma",                // city
    "PC 486",              // computer
    "TNC2",                // hardware
    "TSTHWIN",             // software
    "FT-736",              // rxTx
    "Yagi 9 el.",          // antenna
    "Attivo la sera",      // note
    "Bianchi",             // surname
    "06 1234567",          // telephone
    "144.800",             // monitorFrequency
    "Via Roma 1",          // address
    "00100",               // postCode
    "44.134.1.1",          // tcpIpAddress
    "QQ9ZZZ.HI",           // hiAddress
    "qq9zzz@example.org",  // email
    "QQ9ZZZ@QQ0BBS.IQQ.ITA.EU",
    "qq9zzz@ampr.example",  // tcpIpMail
    "2:335/1",              // fidonet
    "QQ9ZZZ@SAT",           // satelliteMail
};

// The card as users read it: its lines in the card's order, each with its label in either
// language, the line of PG\INFO.TXT it shows (counted from 1) and whether it is personal.
struct CardLine {
    const char* italian;
    const char* english;
    std::size_t fileLine;
    bool personal;
};

const CardLine cardOrder[] = {
    {"Nominativo     : ", "Call           : ", 1, false},
    {"Nome           : ", "Name           : ", 2, false},
    {"Cognome        : ", "Surname        : ", 12, true},
    {"Indirizzo      : ", "Address        : ", 15, true},
    {"Telefono       : ", "Telephone      : ", 13, true},
    {"Citt" CP437_A_GRAVE "          : ", "Citty          : ", 5, false},
    {"CAP            : ", "ZIP            : ", 16, true},
    {"Locator        : ", "Locator        : ", 3, false},
    {"TCP-IP         : ", "TCP-IP         : ", 17, false},
    {"HI Indirizzo   : ", "HI address     : ", 18, false},
    {"BBS appoggio   : ", "BBS master     : ", 4, false},
    {"EMAIL          : ", "EMAIL          : ", 19, false},
    {"AX 25 mail     : ", "AX 25 mail     : ", 20, false},
    {"TCP/IP mail    : ", "TCP/IP mail    : ", 21, false},
    {"Fidonet        : ", "Fidonet        : ", 22, false},
    {"Satellite mail : ", "Satellite mail : ", 23, false},
    {"Freq. monitor  : ", "Freq. monitor  : ", 14, false},
    {"Computer       : ", "Computer       : ", 6, false},
    {"Hardware       : ", "Hardware       : ", 7, false},
    {"Software       : ", "Software       : ", 8, false},
    {"RxTx           : ", "RxTx           : ", 9, false},
    {"Antenna        : ", "Antenna        : ", 10, false},
    {"Note           : ", "Note           : ", 11, false},
};

// The lines INFO prints for a card whose fields, in the file's order, are `fields` (the
// missing ones empty).
std::vector<std::string> cardLines(const std::vector<std::string>& fields, bool personal,
                                   bool english) {
    const auto field = [&](std::size_t line) {
        return line <= fields.size() ? fields[line - 1] : std::string();
    };
    std::vector<std::string> lines = {"", "INFO " + field(1) + " PMS", ""};
    for (const CardLine& line : cardOrder) {
        if (line.personal && !personal) continue;
        lines.push_back((english ? line.english : line.italian) + field(line.fileLine));
    }
    lines.emplace_back();
    return lines;
}

// Each field at its full length; the over-long card file adds "#OVER" to every line. Each field
// gets its own letter, so that a field read from the wrong line shows.
const std::vector<std::string> keptOfOverLong = {
    "QQ9ZZZ",
    "Stazione di prova Nessuno",
    "JN61FW1",
    "QQ0BBS.IQQ",
    std::string(30, 'a'),
    std::string(30, 'b'),
    std::string(30, 'c'),
    std::string(30, 'd'),
    std::string(30, 'e'),
    std::string(30, 'f'),
    std::string(79, 'g'),
    std::string(30, 'h'),
    std::string(30, 'i'),
    std::string(30, 'j'),
    std::string(30, 'k'),
    std::string(30, 'l'),
    std::string(30, 'm'),
    std::string(30, 'n'),
    std::string(60, 'o'),
    std::string(60, 'p'),
    std::string(60, 'q'),
    std::string(60, 'r'),
    std::string(60, 's'),
};

std::string overLongCardFile() {
    std::vector<std::string> lines;
    for (const std::string& kept : keptOfOverLong) lines.push_back(kept + "#OVER");
    return crlfLines(lines);
}

auto withCard(std::string bytes, std::optional<std::string> privacyLine = std::nullopt) {
    return [bytes = std::move(bytes), privacyLine](TestPlatform& p) {
        p.writeFile("PG\\INFO.TXT", bytes);
        if (privacyLine) {
            p.writeFile("PG\\NUMO.CFG", crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", "N", "QQ9SYS",
                                                   *privacyLine, "-"}));
        }
    };
}

const std::string fullCard = crlfLines(fullCardFile);
const std::vector<std::string> infoCommand = {"QQ1XYZ", "x", "INFO"};

// A case whose card shows `fields` (in the file's order), with or without the personal lines.
EndToEndCase cardCase(std::string name, std::function<void(TestPlatform&)> station,
                      const std::vector<std::string>& fields, bool personal = false,
                      std::vector<std::string> parameters = infoCommand) {
    return {std::move(name), std::move(parameters), std::move(station),
            cardLines(fields, personal, false), cardLines(fields, personal, true)};
}

const std::vector<std::string> callAndName = {"QQ9ZZZ", "Station name"};

const std::vector<EndToEndCase> infoCases = {
    // NUMO.CFG line 7 decides the personal lines by its one character.
    cardCase("PrivacyN", withCard(fullCard, "N"), fullCardFile),
    cardCase("PrivacyUpperY", withCard(fullCard, "Y"), fullCardFile, true),
    cardCase("PrivacyLowerY", withCard(fullCard, "y"), fullCardFile, true),
    cardCase("PrivacyLineYesCountsByItsFirstCharacter", withCard(fullCard, "yes"), fullCardFile,
             true),
    cardCase("PrivacyLowerN", withCard(fullCard, "n"), fullCardFile),
    cardCase("PrivacyEmpty", withCard(fullCard, ""), fullCardFile),
    cardCase("PrivacyOtherCharacter", withCard(fullCard, "S"), fullCardFile),
    cardCase("PrivacySpaceBeforeY", withCard(fullCard, " Y"), fullCardFile),
    cardCase(
        "ConfigWithoutLine7HidesThePersonalLines",
        [](TestPlatform& p) {
            p.writeFile("PG\\INFO.TXT", crlfLines(fullCardFile));
            p.writeFile("PG\\NUMO.CFG", crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", "N", "QQ9SYS"}));
        },
        fullCardFile),
    cardCase("CommandInLowerCase", withCard(fullCard), fullCardFile, false,
             {"QQ1XYZ", "x", "info"}),

    // The file: read by position, each line cut to its field.
    cardCase("LinesAfterThe23rdAreIgnored",
             withCard(fullCard + crlfLines({"Extra line 24", "Extra line 25"})), fullCardFile),
    cardCase("OverLongLinesAreCutToTheirFields", withCard(overLongCardFile(), "Y"), keptOfOverLong,
             true),
    cardCase("ShortFileGivesEmptyFields", withCard(crlfLines(callAndName)), callAndName),
    cardCase("EmptyFile", withCard(""), {}),
    cardCase("EmptyFirstLineGivesTwoSpacesInTheHeader", withCard(crlfLines({"", "Station name"})),
             {"", "Station name"}),
    cardCase("LastLineWithoutLineEnd", withCard("QQ9ZZZ\r\nStation name"), callAndName),
    cardCase("CrAloneEndsALine", withCard("QQ9ZZZ\rStation name\r"), callAndName),
    // With no CR at all the call takes the first six bytes, LFs included, and skips the rest.
    cardCase("BareLineFeedsAreNoLineEnds", withCard("QQ1\nStation name\nRoma\n"), {"QQ1\nSt"}),
    cardCase("CtrlZEndsTheFileInsideALine",
             withCard("QQ9ZZZ\r\nStation\x1A"
                      "name\r\nJN61FW\r\n"),
             {"QQ9ZZZ", "Station"}),
    cardCase("CtrlZAfterALineEnd",
             withCard("QQ9ZZZ\r\nStation name\r\n\x1A"
                      "JN61FW\r\n"),
             callAndName),
    {"ReadErrorIsReportedAtTheCard",
     infoCommand,
     [](TestPlatform& p) {
         p.writeFile("PG\\INFO.TXT", crlfLines(fullCardFile));
         p.readFailsAfter["PG\\INFO.TXT"] = 20;
     },
     {"Runtime error 100 at PG\\INFO.TXT."},
     {"Runtime error 100 at PG\\INFO.TXT."},
     {},
     100},
};

NUMO_END_TO_END_SUITE(StationCardCommand, infoCases);

}  // namespace
}  // namespace numo::testing
