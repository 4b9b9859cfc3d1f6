/*
 * Turns a station's text file into a labelled card on the output. runInfoCommand drives it:
 * readStationCard walks fileLines to fill a StationCard, then printStationCard walks cardLines to
 * write the same fields in another order, leaving out the personal ones unless the privacy flag
 * allows them. Both tables reach the fields through pointers to members, so either order can
 * change without touching a loop. The whole card is read before the first line is written, and
 * nothing is kept between calls.
 */
#include <cstddef>
#include <string>

#include "common/cp437.h"
#include "station/station_commands.h"

namespace numo {
namespace {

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

using CardField = std::string StationCard::*;

// One reading step: the member that receives the next line. Inserting or removing an entry shifts
// every later field to a different line of the file.
struct FileLine {
    CardField field;
    // The most characters kept of the line: with 6, "QQ1XYZ-8" is stored as "QQ1XYZ".
    std::size_t limit;
};

// The file's order: the meaning of a line is its position alone.
constexpr FileLine fileLines[] = {
    {&StationCard::call, 6},           {&StationCard::name, 25},
    {&StationCard::locator, 7},        {&StationCard::homeBbs, 10},
    {&StationCard::city, 30},          {&StationCard::computer, 30},
    {&StationCard::hardware, 30},      {&StationCard::software, 30},
    {&StationCard::rxTx, 30},          {&StationCard::antenna, 30},
    {&StationCard::note, 79},          {&StationCard::surname, 30},
    {&StationCard::telephone, 30},     {&StationCard::monitorFrequency, 30},
    {&StationCard::address, 30},       {&StationCard::postCode, 30},
    {&StationCard::tcpIpAddress, 30},  {&StationCard::hiAddress, 30},
    {&StationCard::email, 60},         {&StationCard::ax25Mail, 60},
    {&StationCard::tcpIpMail, 60},     {&StationCard::fidonet, 60},
    {&StationCard::satelliteMail, 60},
};
// Checks the number of entries only; two swapped entries or a field listed twice would still
// compile.
static_assert(sizeof fileLines / sizeof fileLines[0] == 23, "the card has 23 lines");

struct CardLine {
    CardField field;
    // The padding is part of the text because nothing aligns at print time: "Nome" carries 11
    // spaces before its colon, so its value starts in column 18 like the others.
    const char* labels[2];  // Italian, English: each its name padded to 15 characters, ": "
    // Hides the whole row, label included, when personal lines are off.
    bool personal;
};

// The card's order, the same in every build; it differs from the file's.
constexpr CardLine cardLines[] = {
    {&StationCard::call, {"Nominativo     : ", "Call           : "}, false},
    {&StationCard::name, {"Nome           : ", "Name           : "}, false},
    {&StationCard::surname, {"Cognome        : ", "Surname        : "}, true},
    {&StationCard::address, {"Indirizzo      : ", "Address        : "}, true},
    {&StationCard::telephone, {"Telefono       : ", "Telephone      : "}, true},
    {&StationCard::city, {"Citt" CP437_A_GRAVE "          : ", "Citty          : "}, false},
    {&StationCard::postCode, {"CAP            : ", "ZIP            : "}, true},
    {&StationCard::locator, {"Locator        : ", "Locator        : "}, false},
    {&StationCard::tcpIpAddress, {"TCP-IP         : ", "TCP-IP         : "}, false},
    {&StationCard::hiAddress, {"HI Indirizzo   : ", "HI address     : "}, false},
    {&StationCard::homeBbs, {"BBS appoggio   : ", "BBS master     : "}, false},
    {&StationCard::email, {"EMAIL          : ", "EMAIL          : "}, false},
    {&StationCard::ax25Mail, {"AX 25 mail     : ", "AX 25 mail     : "}, false},
    {&StationCard::tcpIpMail, {"TCP/IP mail    : ", "TCP/IP mail    : "}, false},
    {&StationCard::fidonet, {"Fidonet        : ", "Fidonet        : "}, false},
    {&StationCard::satelliteMail, {"Satellite mail : ", "Satellite mail : "}, false},
    {&StationCard::monitorFrequency, {"Freq. monitor  : ", "Freq. monitor  : "}, false},
    {&StationCard::computer, {"Computer       : ", "Computer       : "}, false},
    {&StationCard::hardware, {"Hardware       : ", "Hardware       : "}, false},
    {&StationCard::software, {"Software       : ", "Software       : "}, false},
    {&StationCard::rxTx, {"RxTx           : ", "RxTx           : "}, false},
    {&StationCard::antenna, {"Antenna        : ", "Antenna        : "}, false},
    {&StationCard::note, {"Note           : ", "Note           : "}, false},
};
// A new field needs a member, an entry in each table and both counts raised.
static_assert(sizeof cardLines / sizeof cardLines[0] == 23, "every field is on the card");

// The reader must stand at the file's first line, since nothing here rewinds it.
StationCard readStationCard(TextReader& stationCard) {
    StationCard card;
    // Personal lines are read even when they will not be shown, as skipping one would misplace
    // every field after it.
    for (const FileLine& line : fileLines) {
        (card.*line.field).assign(stationCard.readLine(line.limit));
    }
    return card;
}

// An empty field still prints its label, so the card's length depends on showPersonal alone: 27
// lines with the personal rows, 23 without.
void printStationCard(const StationCard& card, bool showPersonal, Language language, Output& out) {
    out.endLine();
    out.line("INFO ", card.call, " PMS");
    out.endLine();
    for (const CardLine& line : cardLines) {
        if (line.personal && !showPersonal) continue;
        // "." binds tighter than ".*", so line.field is taken first and then applied to card.
        out.line(byLanguage(line.labels, language), card.*line.field);
    }
    out.endLine();
}

}  // namespace

// Compares the whole text, so "", "YES" or "Y " keeps the personal lines hidden.
bool showsPersonalLines(const std::string& privacyFlag) {
    return privacyFlag == "Y" || privacyFlag == "y";
}

// Takes only the privacy flag from config; the call in the card's header comes from the file's
// first line.
void runInfoCommand(TextReader& stationCard, const Config& config, Language language, Output& out) {
    const StationCard card = readStationCard(stationCard);
    printStationCard(card, showsPersonalLines(config.privacyFlag), language, out);
}

}  // namespace numo
