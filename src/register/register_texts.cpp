#include "register/register_texts.h"

#include <string>

#include "common/cp437.h"

namespace numo {
namespace {

// The English build keeps the Italian own-record heading and the answers' odd wording as users
// have always seen them.
constexpr RegisterTexts registerTextTable[2] = {
    {
        "Nominativo......: ",
        "Nome............: ",
        "Cognome.........: ",
        "Citt" CP437_A_GRAVE "...........: ",
        "C.A.P...........: ",
        "BBS appoggio....: ",
        "Locator.........: ",

        "Dati personali di ",
        "Prima conness.  : ",
        "Ultima conness. : ",
        "none",
        "Spiacente ",
        ", il comando " CP437_E_GRAVE " disponbile solo al SysOp.  ",
        "Ciao ",
        ", questi sono i dati personali di ",

        "Ricerca per NOME uguale a ",
        "Ricerca per BBS uguale a ",
        "Ricerca per LOCATOR uguale a ",
        "Ricerca per CITTA uguale a ",
        "Totale :",
        " trovato(i).",
    },
    {
        "Call............: ",
        "Name............: ",
        "Surname.........: ",
        "City............: ",
        "ZIP.............: ",
        "BBS master......: ",
        "Locator.........: ",

        "Dati personali di ",
        "First connection: ",
        "Last connection : ",
        "none",
        "Sorry ",
        ", not available for YOU only SysOp.  ",
        "Hello ",
        ", personal date of ",

        "Find for NAME equal ",
        "Find for BBS equal ",
        "Find for LOCATOR equal ",
        "Find for CITY equal ",
        "Total :",
        " found(s).",
    },
};

constexpr bool labelsAreAligned(const RegisterTexts& texts) {
    for (const char* label :
         {texts.callSignLabel, texts.nameLabel, texts.surnameLabel, texts.cityLabel,
          texts.postCodeLabel, texts.homeBbsLabel, texts.locatorLabel}) {
        if (std::char_traits<char>::length(label) != recordLabelWidth) return false;
    }
    return true;
}
static_assert(labelsAreAligned(registerTextTable[0]) && labelsAreAligned(registerTextTable[1]),
              "every value starts in column 19");

}  // namespace

const RegisterTexts& registerTexts(Language language) {
    return byLanguage(registerTextTable, language);
}

}  // namespace numo
