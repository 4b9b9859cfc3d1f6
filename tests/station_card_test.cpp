// INFO: the station card read by position from PG\INFO.TXT and printed in the card's order,
// with the personal lines as NUMO.CFG line 7 says.
#include <gtest/gtest.h>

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

const std::vector<std::string> italianHidden = {
    "",
    "INFO QQ9ZZZ PMS",
    "",
    "Nominativo     : QQ9ZZZ",
    "Nome           : Mario Bianchi",
    "Citt" CP437_A_GRAVE "          : Roma",
    "Locator        : JN61FW",
    "TCP-IP         : 44.134.1.1",
    "HI Indirizzo   : QQ9ZZZ.HI",
    "BBS appoggio   : QQ0BBS",
    "EMAIL          : qq9zzz@example.org",
    "AX 25 mail     : QQ9ZZZ@QQ0BBS.IQQ.ITA.EU",
    "TCP/IP mail    : qq9zzz@ampr.example",
    "Fidonet        : 2:335/1",
    "Satellite mail : QQ9ZZZ@SAT",
    "Freq. monitor  : 144.800",
    "Computer       : PC 486",
    "Hardware       : TNC2",
    "Software       : TSTHWIN",
    "RxTx           : FT-736",
    "Antenna        : Yagi 9 el.",
    "Note           : Attivo la sera",
    "",
};

const std::vector<std::string> englishHidden = {
    "",
    "INFO QQ9ZZZ PMS",
    "",
    "Call           : QQ9ZZZ",
    "Name           : Mario Bianchi",
    "Citty          : Roma",
    "Locator        : JN61FW",
    "TCP-IP         : 44.134.1.1",
    "HI address     : QQ9ZZZ.HI",
    "BBS master     : QQ0BBS",
    "EMAIL          : qq9zzz@example.org",
    "AX 25 mail     : QQ9ZZZ@QQ0BBS.IQQ.ITA.EU",
    "TCP/IP mail    : qq9zzz@ampr.example",
    "Fidonet        : 2:335/1",
    "Satellite mail : QQ9ZZZ@SAT",
    "Freq. monitor  : 144.800",
    "Computer       : PC 486",
    "Hardware       : TNC2",
    "Software       : TSTHWIN",
    "RxTx           : FT-736",
    "Antenna        : Yagi 9 el.",
    "Note           : Attivo la sera",
    "",
};

const std::vector<std::string> italianShown = {
    "",
    "INFO QQ9ZZZ PMS",
    "",
    "Nominativo     : QQ9ZZZ",
    "Nome           : Mario Bianchi",
    "Cognome        : Bianchi",
    "Indirizzo      : Via Roma 1",
    "Telefono       : 06 1234567",
    "Citt" CP437_A_GRAVE "          : Roma",
    "CAP            : 00100",
    "Locator        : JN61FW",
    "TCP-IP         : 44.134.1.1",
    "HI Indirizzo   : QQ9ZZZ.HI",
    "BBS appoggio   : QQ0BBS",
    "EMAIL          : qq9zzz@example.org",
    "AX 25 mail     : QQ9ZZZ@QQ0BBS.IQQ.ITA.EU",
    "TCP/IP mail    : qq9zzz@ampr.example",
    "Fidonet        : 2:335/1",
    "Satellite mail : QQ9ZZZ@SAT",
    "Freq. monitor  : 144.800",
    "Computer       : PC 486",
    "Hardware       : TNC2",
    "Software       : TSTHWIN",
    "RxTx           : FT-736",
    "Antenna        : Yagi 9 el.",
    "Note           : Attivo la sera",
    "",
};

const std::vector<std::string> englishShown = {
    "",
    "INFO QQ9ZZZ PMS",
    "",
    "Call           : QQ9ZZZ",
    "Name           : Mario Bianchi",
    "Surname        : Bianchi",
    "Address        : Via Roma 1",
    "Telephone      : 06 1234567",
    "Citty          : Roma",
    "ZIP            : 00100",
    "Locator        : JN61FW",
    "TCP-IP         : 44.134.1.1",
    "HI address     : QQ9ZZZ.HI",
    "BBS master     : QQ0BBS",
    "EMAIL          : qq9zzz@example.org",
    "AX 25 mail     : QQ9ZZZ@QQ0BBS.IQQ.ITA.EU",
    "TCP/IP mail    : qq9zzz@ampr.example",
    "Fidonet        : 2:335/1",
    "Satellite mail : QQ9ZZZ@SAT",
    "Freq. monitor  : 144.800",
    "Computer       : PC 486",
    "Hardware       : TNC2",
    "Software       : TSTHWIN",
    "RxTx           : FT-736",
    "Antenna        : Yagi 9 el.",
    "Note           : Attivo la sera",
    "",
};

// The card of a file that gives the call and the name only: every other label stands alone.
std::vector<std::string> italianCallAndName(const std::string& call, const std::string& name) {
    return {"",
            "INFO " + call + " PMS",
            "",
            "Nominativo     : " + call,
            "Nome           : " + name,
            "Citt" CP437_A_GRAVE "          : ",
            "Locator        : ",
            "TCP-IP         : ",
            "HI Indirizzo   : ",
            "BBS appoggio   : ",
            "EMAIL          : ",
            "AX 25 mail     : ",
            "TCP/IP mail    : ",
            "Fidonet        : ",
            "Satellite mail : ",
            "Freq. monitor  : ",
            "Computer       : ",
            "Hardware       : ",
            "Software       : ",
            "RxTx           : ",
            "Antenna        : ",
            "Note           : ",
            ""};
}

std::vector<std::string> englishCallAndName(const std::string& call, const std::string& name) {
    return {"",
            "INFO " + call + " PMS",
            "",
            "Call           : " + call,
            "Name           : " + name,
            "Citty          : ",
            "Locator        : ",
            "TCP-IP         : ",
            "HI address     : ",
            "BBS master     : ",
            "EMAIL          : ",
            "AX 25 mail     : ",
            "TCP/IP mail    : ",
            "Fidonet        : ",
            "Satellite mail : ",
            "Freq. monitor  : ",
            "Computer       : ",
            "Hardware       : ",
            "Software       : ",
            "RxTx           : ",
            "Antenna        : ",
            "Note           : ",
            ""};
}

// Every line longer than its field by "#OVER"; each field gets its own letter so that a field
// read from the wrong line shows.
std::string overLongCardFile() {
    return crlfLines({"QQ9ZZZ#OVER",
                      "Stazione di prova Nessuno#OVER",
                      "JN61FW1#OVER",
                      "QQ0BBS.IQQ#OVER",
                      std::string(30, 'a') + "#OVER",
                      std::string(30, 'b') + "#OVER",
                      std::string(30, 'c') + "#OVER",
                      std::string(30, 'd') + "#OVER",
                      std::string(30, 'e') + "#OVER",
                      std::string(30, 'f') + "#OVER",
                      std::string(79, 'g') + "#OVER",
                      std::string(30, 'h') + "#OVER",
                      std::string(30, 'i') + "#OVER",
                      std::string(30, 'j') + "#OVER",
                      std::string(30, 'k') + "#OVER",
                      std::string(30, 'l') + "#OVER",
                      std::string(30, 'm') + "#OVER",
                      std::string(30, 'n') + "#OVER",
                      std::string(60, 'o') + "#OVER",
                      std::string(60, 'p') + "#OVER",
                      std::string(60, 'q') + "#OVER",
                      std::string(60, 'r') + "#OVER",
                      std::string(60, 's') + "#OVER"});
}

const std::vector<std::string> italianOverLongShown = {
    "",
    "INFO QQ9ZZZ PMS",
    "",
    "Nominativo     : QQ9ZZZ",
    "Nome           : Stazione di prova Nessuno",
    "Cognome        : " + std::string(30, 'h'),
    "Indirizzo      : " + std::string(30, 'k'),
    "Telefono       : " + std::string(30, 'i'),
    "Citt" CP437_A_GRAVE "          : " + std::string(30, 'a'),
    "CAP            : " + std::string(30, 'l'),
    "Locator        : JN61FW1",
    "TCP-IP         : " + std::string(30, 'm'),
    "HI Indirizzo   : " + std::string(30, 'n'),
    "BBS appoggio   : QQ0BBS.IQQ",
    "EMAIL          : " + std::string(60, 'o'),
    "AX 25 mail     : " + std::string(60, 'p'),
    "TCP/IP mail    : " + std::string(60, 'q'),
    "Fidonet        : " + std::string(60, 'r'),
    "Satellite mail : " + std::string(60, 's'),
    "Freq. monitor  : " + std::string(30, 'j'),
    "Computer       : " + std::string(30, 'b'),
    "Hardware       : " + std::string(30, 'c'),
    "Software       : " + std::string(30, 'd'),
    "RxTx           : " + std::string(30, 'e'),
    "Antenna        : " + std::string(30, 'f'),
    "Note           : " + std::string(79, 'g'),
    "",
};

const std::vector<std::string> englishOverLongShown = {
    "",
    "INFO QQ9ZZZ PMS",
    "",
    "Call           : QQ9ZZZ",
    "Name           : Stazione di prova Nessuno",
    "Surname        : " + std::string(30, 'h'),
    "Address        : " + std::string(30, 'k'),
    "Telephone      : " + std::string(30, 'i'),
    "Citty          : " + std::string(30, 'a'),
    "ZIP            : " + std::string(30, 'l'),
    "Locator        : JN61FW1",
    "TCP-IP         : " + std::string(30, 'm'),
    "HI address     : " + std::string(30, 'n'),
    "BBS master     : QQ0BBS.IQQ",
    "EMAIL          : " + std::string(60, 'o'),
    "AX 25 mail     : " + std::string(60, 'p'),
    "TCP/IP mail    : " + std::string(60, 'q'),
    "Fidonet        : " + std::string(60, 'r'),
    "Satellite mail : " + std::string(60, 's'),
    "Freq. monitor  : " + std::string(30, 'j'),
    "Computer       : " + std::string(30, 'b'),
    "Hardware       : " + std::string(30, 'c'),
    "Software       : " + std::string(30, 'd'),
    "RxTx           : " + std::string(30, 'e'),
    "Antenna        : " + std::string(30, 'f'),
    "Note           : " + std::string(79, 'g'),
    "",
};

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

const std::vector<EndToEndCase> infoCases = {
    // NUMO.CFG line 7 decides the personal lines by its one character.
    {"PrivacyN", infoCommand, withCard(fullCard, "N"), italianHidden, englishHidden},
    {"PrivacyUpperY", infoCommand, withCard(fullCard, "Y"), italianShown, englishShown},
    {"PrivacyLowerY", infoCommand, withCard(fullCard, "y"), italianShown, englishShown},
    {"PrivacyLineYesCountsByItsFirstCharacter", infoCommand, withCard(fullCard, "yes"),
     italianShown, englishShown},
    {"PrivacyLowerN", infoCommand, withCard(fullCard, "n"), italianHidden, englishHidden},
    {"PrivacyEmpty", infoCommand, withCard(fullCard, ""), italianHidden, englishHidden},
    {"PrivacyOtherCharacter", infoCommand, withCard(fullCard, "S"), italianHidden, englishHidden},
    {"PrivacySpaceBeforeY", infoCommand, withCard(fullCard, " Y"), italianHidden, englishHidden},
    {"ConfigWithoutLine7HidesThePersonalLines", infoCommand,
     [](TestPlatform& p) {
         p.writeFile("PG\\INFO.TXT", crlfLines(fullCardFile));
         p.writeFile("PG\\NUMO.CFG", crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", "N", "QQ9SYS"}));
     },
     italianHidden, englishHidden},
    {"CommandInLowerCase",
     {"QQ1XYZ", "x", "info"},
     withCard(fullCard),
     italianHidden,
     englishHidden},

    // The file: read by position, each line cut to its field.
    {"LinesAfterThe23rdAreIgnored", infoCommand,
     withCard(fullCard + crlfLines({"Extra line 24", "Extra line 25"})), italianHidden,
     englishHidden},
    {"OverLongLinesAreCutToTheirFields", infoCommand, withCard(overLongCardFile(), "Y"),
     italianOverLongShown, englishOverLongShown},
    {"ShortFileGivesEmptyFields", infoCommand, withCard(crlfLines({"QQ9ZZZ", "Station name"})),
     italianCallAndName("QQ9ZZZ", "Station name"), englishCallAndName("QQ9ZZZ", "Station name")},
    {"EmptyFile", infoCommand, withCard(""), italianCallAndName("", ""),
     englishCallAndName("", "")},
    {"EmptyFirstLineGivesTwoSpacesInTheHeader", infoCommand,
     withCard(crlfLines({"", "Station name"})), italianCallAndName("", "Station name"),
     englishCallAndName("", "Station name")},
    {"LastLineWithoutLineEnd", infoCommand, withCard("QQ9ZZZ\r\nStation name"),
     italianCallAndName("QQ9ZZZ", "Station name"), englishCallAndName("QQ9ZZZ", "Station name")},
    {"CrAloneEndsALine", infoCommand, withCard("QQ9ZZZ\rStation name\r"),
     italianCallAndName("QQ9ZZZ", "Station name"), englishCallAndName("QQ9ZZZ", "Station name")},
    // With no CR at all the call takes the first six bytes, LFs included, and skips the rest.
    {"BareLineFeedsAreNoLineEnds", infoCommand, withCard("QQ1\nStation name\nRoma\n"),
     italianCallAndName("QQ1\nSt", ""), englishCallAndName("QQ1\nSt", "")},
    {"CtrlZEndsTheFileInsideALine", infoCommand,
     withCard("QQ9ZZZ\r\nStation\x1A"
              "name\r\nJN61FW\r\n"),
     italianCallAndName("QQ9ZZZ", "Station"), englishCallAndName("QQ9ZZZ", "Station")},
    {"CtrlZAfterALineEnd", infoCommand,
     withCard("QQ9ZZZ\r\nStation name\r\n\x1A"
              "JN61FW\r\n"),
     italianCallAndName("QQ9ZZZ", "Station name"), englishCallAndName("QQ9ZZZ", "Station name")},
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
