#include "station/station_card.h"

#include <cstddef>

#include "common/cp437.h"
#include "station/station_commands.h"

namespace numo {
namespace {

struct CardLabels {
    const char* call;
    const char* name;
    const char* locator;
    const char* homeBbs;
    const char* city;
    const char* computer;
    const char* hardware;
    const char* software;
    const char* rxTx;
    const char* antenna;
    const char* note;
    const char* surname;
    const char* telephone;
    const char* monitorFrequency;
    const char* address;
    const char* postCode;
    const char* tcpIpAddress;
    const char* hiAddress;
    const char* email;
    const char* ax25Mail;
    const char* tcpIpMail;
    const char* fidonet;
    const char* satelliteMail;
};

// Every label is its name padded to 15 characters, a colon and a space.
constexpr CardLabels cardLabels[2] = {
    {"Nominativo     : ",
     "Nome           : ",
     "Locator        : ",
     "BBS appoggio   : ",
     "Citt" CP437_A_GRAVE "          : ",
     "Computer       : ",
     "Hardware       : ",
     "Software       : ",
     "RxTx           : ",
     "Antenna        : ",
     "Note           : ",
     "Cognome        : ",
     "Telefono       : ",
     "Freq. monitor  : ",
     "Indirizzo      : ",
     "CAP            : ",
     "TCP-IP         : ",
     "HI Indirizzo   : ",
     "EMAIL          : ",
     "AX 25 mail     : ",
     "TCP/IP mail    : ",
     "Fidonet        : ",
     "Satellite mail : "},
    {"Call           : ", "Name           : ", "Locator        : ", "BBS master     : ",
     "Citty          : ", "Computer       : ", "Hardware       : ", "Software       : ",
     "RxTx           : ", "Antenna        : ", "Note           : ", "Surname        : ",
     "Telephone      : ", "Freq. monitor  : ", "Address        : ", "ZIP            : ",
     "TCP-IP         : ", "HI address     : ", "EMAIL          : ", "AX 25 mail     : ",
     "TCP/IP mail    : ", "Fidonet        : ", "Satellite mail : "},
};

using CardField = std::string StationCard::*;

struct FileLine {
    CardField field;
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
static_assert(sizeof fileLines / sizeof fileLines[0] == 23, "the card has 23 lines");

struct CardLine {
    CardField field;
    const char* CardLabels::*label;
    bool personal;
};

// The card's order, the same in every build; it differs from the file's.
constexpr CardLine cardLines[] = {
    {&StationCard::call, &CardLabels::call, false},
    {&StationCard::name, &CardLabels::name, false},
    {&StationCard::surname, &CardLabels::surname, true},
    {&StationCard::address, &CardLabels::address, true},
    {&StationCard::telephone, &CardLabels::telephone, true},
    {&StationCard::city, &CardLabels::city, false},
    {&StationCard::postCode, &CardLabels::postCode, true},
    {&StationCard::locator, &CardLabels::locator, false},
    {&StationCard::tcpIpAddress, &CardLabels::tcpIpAddress, false},
    {&StationCard::hiAddress, &CardLabels::hiAddress, false},
    {&StationCard::homeBbs, &CardLabels::homeBbs, false},
    {&StationCard::email, &CardLabels::email, false},
    {&StationCard::ax25Mail, &CardLabels::ax25Mail, false},
    {&StationCard::tcpIpMail, &CardLabels::tcpIpMail, false},
    {&StationCard::fidonet, &CardLabels::fidonet, false},
    {&StationCard::satelliteMail, &CardLabels::satelliteMail, false},
    {&StationCard::monitorFrequency, &CardLabels::monitorFrequency, false},
    {&StationCard::computer, &CardLabels::computer, false},
    {&StationCard::hardware, &CardLabels::hardware, false},
    {&StationCard::software, &CardLabels::software, false},
    {&StationCard::rxTx, &CardLabels::rxTx, false},
    {&StationCard::antenna, &CardLabels::antenna, false},
    {&StationCard::note, &CardLabels::note, false},
};
static_assert(sizeof cardLines / sizeof cardLines[0] == 23, "every field is on the card");

}  // namespace

StationCard readStationCard(TextReader& stationCard) {
    StationCard card;
    for (const FileLine& line : fileLines) {
        card.*line.field = std::string(stationCard.readLine(line.limit));
    }
    return card;
}

void printStationCard(const StationCard& card, bool showPersonal, Language language, Output& out) {
    const CardLabels& labels = byLanguage(cardLabels, language);
    out.endLine();
    out.line("INFO ", card.call, " PMS");
    out.endLine();
    for (const CardLine& line : cardLines) {
        if (line.personal && !showPersonal) continue;
        out.line(labels.*line.label, card.*line.field);
    }
    out.endLine();
}

bool showsPersonalLines(const std::string& privacyFlag) {
    return privacyFlag == "Y" || privacyFlag == "y";
}

void runInfoCommand(TextReader& stationCard, const Config& config, Language language, Output& out) {
    const StationCard card = readStationCard(stationCard);
    printStationCard(card, showsPersonalLines(config.privacyFlag), language, out);
}

}  // namespace numo
