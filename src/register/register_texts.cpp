/*
 * Holds the register's fixed wording as two constant rows, Italian first and English second, and
 * hands out the row of the language asked for. The rows are filled by field name, so each text is
 * tied to its member whatever its neighbours are. The widths of the record labels are checked
 * while compiling, so a row whose labels would put the values out of line does not build.
 */
#include "register/register_texts.h"

#include <string>

#include "common/cp437.h"

namespace numo {
namespace {

// The English build keeps the Italian own-record heading and the answers' odd wording as users
// have always seen them.
constexpr RegisterTexts registerTextTable[2] = {
    {
        .callSignLabel = "Nominativo......: ",
        .nameLabel = "Nome............: ",
        .surnameLabel = "Cognome.........: ",
        .cityLabel = "Citt" CP437_A_GRAVE "...........: ",
        .postCodeLabel = "C.A.P...........: ",
        .homeBbsLabel = "BBS appoggio....: ",
        .locatorLabel = "Locator.........: ",

        .ownRecordHeading = "Dati personali di ",
        .firstConnectionLabel = "Prima conness.  : ",
        .lastConnectionLabel = "Ultima conness. : ",
        .noConnection = "none",
        .refusalBeforeCaller = "Spiacente ",
        .refusalAfterCaller = ", il comando " CP437_E_GRAVE " disponbile solo al SysOp.  ",
        .privilegedBeforeCaller = "Ciao ",
        .privilegedAfterCaller = ", questi sono i dati personali di ",

        .nameSearchHeading = "Ricerca per NOME uguale a ",
        .bbsSearchHeading = "Ricerca per BBS uguale a ",
        .locatorSearchHeading = "Ricerca per LOCATOR uguale a ",
        .citySearchHeading = "Ricerca per CITTA uguale a ",
        .totalBeforeCount = "Totale :",
        .totalAfterCount = " trovato(i).",
        .notShownAfterCount = " altri non mostrati)",
    },
    {
        .callSignLabel = "Call............: ",
        .nameLabel = "Name............: ",
        .surnameLabel = "Surname.........: ",
        .cityLabel = "City............: ",
        .postCodeLabel = "ZIP.............: ",
        .homeBbsLabel = "BBS master......: ",
        .locatorLabel = "Locator.........: ",

        .ownRecordHeading = "Dati personali di ",
        .firstConnectionLabel = "First connection: ",
        .lastConnectionLabel = "Last connection : ",
        .noConnection = "none",
        .refusalBeforeCaller = "Sorry ",
        .refusalAfterCaller = ", not available for YOU only SysOp.  ",
        .privilegedBeforeCaller = "Hello ",
        .privilegedAfterCaller = ", personal date of ",

        .nameSearchHeading = "Find for NAME equal ",
        .bbsSearchHeading = "Find for BBS equal ",
        .locatorSearchHeading = "Find for LOCATOR equal ",
        .citySearchHeading = "Find for CITY equal ",
        .totalBeforeCount = "Total :",
        .totalAfterCount = " found(s).",
        .notShownAfterCount = " more not shown)",
    },
};

// Compares the length of each of the seven record labels with recordLabelWidth. It is constexpr so
// that the static_assert below can run it on both rows; the headings and the connection labels are
// not among the labels compared.
constexpr bool labelsAreAligned(const RegisterTexts& texts) {
    for (const char* label :
         {texts.callSignLabel, texts.nameLabel, texts.surnameLabel, texts.cityLabel,
          texts.postCodeLabel, texts.homeBbsLabel, texts.locatorLabel}) {
        // The length is counted in bytes, and a CP437 letter is one byte: 'Citt' and its accented
        // letter make 5, 11 dots bring them to 16, and the colon and space to 18.
        if (std::char_traits<char>::length(label) != recordLabelWidth) return false;
    }
    return true;
}
static_assert(labelsAreAligned(registerTextTable[0]) && labelsAreAligned(registerTextTable[1]),
              "every value starts in column 19");

}  // namespace

// Returns a reference into the constant table, which lasts as long as the program, so callers may
// keep it and the pointers in it.
const RegisterTexts& registerTexts(Language language) {
    return byLanguage(registerTextTable, language);
}

}  // namespace numo
