// The station card of INFO: the 23 fields of PG\INFO.TXT, read by position, and the card
// printed in its own fixed order, with or without the four personal lines.
#pragma once

#include <string>

#include "build/build_profile.h"
#include "common/output.h"
#include "common/text_reader.h"

namespace numo {

// One field per line of PG\INFO.TXT, in the file's order; each is cut to its maximum length
// (in brackets) when it is read.
struct StationCard {
    std::string call;              // line 1 (6), also in the card's header
    std::string name;              // line 2 (25)
    std::string locator;           // line 3 (7)
    std::string homeBbs;           // line 4 (10)
    std::string city;              // line 5 (30)
    std::string computer;          // line 6 (30)
    std::string hardware;          // line 7 (30)
    std::string software;          // line 8 (30)
    std::string rxTx;              // line 9 (30)
    std::string antenna;           // line 10 (30)
    std::string note;              // line 11 (79)
    std::string surname;           // line 12 (30), personal
    std::string telephone;         // line 13 (30), personal
    std::string monitorFrequency;  // line 14 (30)
    std::string address;           // line 15 (30), personal
    std::string postCode;          // line 16 (30), personal
    std::string tcpIpAddress;      // line 17 (30)
    std::string hiAddress;         // line 18 (30)
    std::string email;             // line 19 (60)
    std::string ax25Mail;          // line 20 (60)
    std::string tcpIpMail;         // line 21 (60)
    std::string fidonet;           // line 22 (60)
    std::string satelliteMail;     // line 23 (60)
};

// Reads exactly 23 lines from the stream's start, one per field. Lines the file lacks (it is
// short, empty, or ends at a Ctrl-Z) give empty fields; lines after the 23rd are never read.
StationCard readStationCard(TextReader& stationCard);

// Writes the card framed by empty lines: "INFO " call " PMS", then each field under its
// 17-character label. showPersonal adds surname, address and telephone after the name and the
// post code after the city.
void printStationCard(const StationCard& card, bool showPersonal, Language language, Output& out);

// NUMO.CFG line 7 shows the personal lines exactly when it is "Y" or "y".
bool showsPersonalLines(const std::string& privacyFlag);

}  // namespace numo
