#include "support/register_fixture.h"

#include "support/test_platform.h"

namespace numo::testing {

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string recordOf(const Person& p) {
    return crlfLines({"1", p.call, p.name, p.surname, p.city, p.postCode, p.homeBbs, p.locator});
}

std::string registerOf(std::initializer_list<Person> people) {
    std::string bytes;
    for (const Person& p : people) bytes += recordOf(p);
    return bytes;
}

const RegisterWording italianWording{
    .callLabel = "Nominativo......: ",
    .nameLabel = "Nome............: ",
    .surnameLabel = "Cognome.........: ",
    .cityLabel = "Citt" CP437_A_GRAVE "...........: ",
    .postCodeLabel = "C.A.P...........: ",
    .homeBbsLabel = "BBS appoggio....: ",
    .locatorLabel = "Locator.........: ",
    .firstLabel = "Prima conness.  : ",
    .lastLabel = "Ultima conness. : ",
    .refusalBefore = "Spiacente ",
    .refusalAfter = ", il comando " CP437_E_GRAVE " disponbile solo al SysOp.  ",
    .helloBefore = "Ciao ",
    .helloAfter = ", questi sono i dati personali di ",
    .nameHeading = "Ricerca per NOME uguale a ",
    .bbsHeading = "Ricerca per BBS uguale a ",
    .locatorHeading = "Ricerca per LOCATOR uguale a ",
    .cityHeading = "Ricerca per CITTA uguale a ",
    .totalBefore = "Totale :",
    .totalAfter = " trovato(i).",
    .notShownAfter = " altri non mostrati)",
};

const RegisterWording englishWording{
    .callLabel = "Call............: ",
    .nameLabel = "Name............: ",
    .surnameLabel = "Surname.........: ",
    .cityLabel = "City............: ",
    .postCodeLabel = "ZIP.............: ",
    .homeBbsLabel = "BBS master......: ",
    .locatorLabel = "Locator.........: ",
    .firstLabel = "First connection: ",
    .lastLabel = "Last connection : ",
    .refusalBefore = "Sorry ",
    .refusalAfter = ", not available for YOU only SysOp.  ",
    .helloBefore = "Hello ",
    .helloAfter = ", personal date of ",
    .nameHeading = "Find for NAME equal ",
    .bbsHeading = "Find for BBS equal ",
    .locatorHeading = "Find for LOCATOR equal ",
    .cityHeading = "Find for CITY equal ",
    .totalBefore = "Total :",
    .totalAfter = " found(s).",
    .notShownAfter = " more not shown)",
};

Lines shortRecord(const RegisterWording& t, const Person& p) {
    return {t.callLabel + p.call,       t.nameLabel + p.name,       t.cityLabel + p.city,
            t.homeBbsLabel + p.homeBbs, t.locatorLabel + p.locator, ""};
}

Lines longRecord(const RegisterWording& t, const Person& p) {
    return {t.callLabel + p.call,         t.nameLabel + p.name,
            t.surnameLabel + p.surname,   t.cityLabel + p.city,
            t.postCodeLabel + p.postCode, t.homeBbsLabel + p.homeBbs,
            t.locatorLabel + p.locator,   ""};
}

Lines shortRecords(const RegisterWording& t, const std::vector<Person>& people) {
    Lines lines;
    for (const Person& p : people) {
        const Lines record = shortRecord(t, p);
        lines.insert(lines.end(), record.begin(), record.end());
    }
    return lines;
}

Lines framed(const RegisterWording& t, const Person& p) {
    return Lines{shortSeparator} + shortRecord(t, p) + Lines{shortSeparator};
}

namespace {

Lines connections(const RegisterWording& t, const std::string& first, const std::string& last) {
    return {t.firstLabel + first, t.lastLabel + last};
}

}  // namespace

Lines ownRecord(const RegisterWording& t, const std::string& caller, const Person& p,
                const std::string& first, const std::string& last) {
    // The English build keeps the Italian heading.
    return Lines{"Dati personali di " + caller, ""} + longRecord(t, p) +
           connections(t, first, last);
}

Lines privilegedRecord(const RegisterWording& t, const std::string& caller, const Person& p,
                       const std::string& first, const std::string& last) {
    return Lines{t.helloBefore + caller + t.helloAfter + p.call + "," + p.name, ""} +
           longRecord(t, p) + connections(t, first, last);
}

Lines refusal(const RegisterWording& t, const std::string& caller) {
    return {t.refusalBefore + caller + t.refusalAfter};
}

std::string registerTotal(const RegisterWording& t, std::size_t count) {
    return t.totalBefore + std::to_string(count) + t.totalAfter;
}

std::string notShown(const RegisterWording& t, std::size_t count) {
    return "(" + std::to_string(count) + t.notShownAfter;
}

namespace {

// The records shown, the note when some were held back, the closing separator and the total.
Lines closed(const RegisterWording& t, const std::vector<Person>& shown, std::size_t found,
             const std::string& separator) {
    Lines lines = shortRecords(t, shown);
    if (found > shown.size()) lines.push_back(notShown(t, found - shown.size()));
    return lines + Lines{separator, "", registerTotal(t, found)};
}

}  // namespace

Lines listing(const RegisterWording& t, const std::vector<Person>& shown) {
    return listing(t, shown, shown.size());
}

Lines listing(const RegisterWording& t, const std::vector<Person>& shown, std::size_t found) {
    return Lines{longSeparator} + closed(t, shown, found, longSeparator);
}

Lines search(const RegisterWording& t, const char* RegisterWording::*heading,
             const std::string& value, const std::vector<Person>& shown) {
    return search(t, heading, value, shown, shown.size());
}

Lines search(const RegisterWording& t, const char* RegisterWording::*heading,
             const std::string& value, const std::vector<Person>& shown, std::size_t found) {
    return Lines{t.*heading + value + ":", "", shortSeparator} +
           closed(t, shown, found, shortSeparator);
}

}  // namespace numo::testing
