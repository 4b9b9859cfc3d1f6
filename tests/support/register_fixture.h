// The register as the REG tests describe it: people written as records, the texts users read in
// each language, and the answers built from them (records short and long, a lookup's framed
// record, the listing, a search, the totals and notes), one description for every test of REG.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cp437.h"

namespace numo::testing {

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b);

// One user's record: its first line, never printed, is "1".
struct Person {
    std::string call, name, surname, city, postCode, homeBbs, locator;
};

// The record's eight lines, each with CR LF; and records one after the other.
std::string recordOf(const Person& p);
std::string registerOf(std::initializer_list<Person> people);

// The texts users of each language read, as they stand. Plain literals, so that the tables of
// cases, built before any test runs, may use them.
struct RegisterWording {
    const char *callLabel, *nameLabel, *surnameLabel, *cityLabel, *postCodeLabel, *homeBbsLabel,
        *locatorLabel;
    const char *firstLabel, *lastLabel;        // + the connection stamp, or "none"
    const char *refusalBefore, *refusalAfter;  // around the caller
    const char *helloBefore, *helloAfter;      // REG P: around the caller, then call "," name
    const char *nameHeading, *bbsHeading, *locatorHeading, *cityHeading;  // + value + ":"
    const char *totalBefore, *totalAfter;                                 // around the count
    const char* notShownAfter;  // "(" + records not shown + this
};

extern const RegisterWording italianWording;
extern const RegisterWording englishWording;

// The line of 77 framing a lookup's record and a search, and that of 78 framing the listing.
inline const std::string shortSeparator(77, CP437_LINE_CHAR);
inline const std::string longSeparator(78, CP437_LINE_CHAR);

// Call sign, name, city, home BBS and locator, labelled, then an empty line.
Lines shortRecord(const RegisterWording& t, const Person& p);
// Every field but the first line's, labelled, then an empty line.
Lines longRecord(const RegisterWording& t, const Person& p);
// The short records of `people`, one after the other.
Lines shortRecords(const RegisterWording& t, const std::vector<Person>& people);
// The answer of a lookup by call sign: the short record between short separators.
Lines framed(const RegisterWording& t, const Person& p);

// REG MY's answer for `caller`, and REG P's, with the first and last connection.
Lines ownRecord(const RegisterWording& t, const std::string& caller, const Person& p,
                const std::string& first, const std::string& last);
Lines privilegedRecord(const RegisterWording& t, const std::string& caller, const Person& p,
                       const std::string& first, const std::string& last);
// REG P's refusal, also that of a listing or search under listing privacy.
Lines refusal(const RegisterWording& t, const std::string& caller);

std::string registerTotal(const RegisterWording& t, std::size_t count);
std::string notShown(const RegisterWording& t, std::size_t count);

// REG ALL's whole answer with `shown` printed of `found` records (all of them by default), and a
// search's, its heading given as a member of the wording.
Lines listing(const RegisterWording& t, const std::vector<Person>& shown);
Lines listing(const RegisterWording& t, const std::vector<Person>& shown, std::size_t found);
Lines search(const RegisterWording& t, const char* RegisterWording::*heading,
             const std::string& value, const std::vector<Person>& shown);
Lines search(const RegisterWording& t, const char* RegisterWording::*heading,
             const std::string& value, const std::vector<Person>& shown, std::size_t found);

}  // namespace numo::testing
