#include "register/register_record.h"

#include "register/register_texts.h"

namespace numo {

const std::string& shortSeparator() {
    static const std::string line(77, CP437_LINE_CHAR);
    return line;
}

const std::string& longSeparator() {
    static const std::string line(78, CP437_LINE_CHAR);
    return line;
}

bool readRegisterRecord(TextReader& registerFile, RegisterRecord& record) {
    // The end is tested before a record only: a short last record is completed with empty lines.
    if (registerFile.atEnd()) return false;
    std::string* const fields[8] = {&record.line1,   &record.callSign, &record.name,
                                    &record.surname, &record.city,     &record.postCode,
                                    &record.homeBbs, &record.locator};
    for (std::size_t line = 0; line < 8; ++line) {
        fields[line]->assign(registerFile.readLine(RegisterRecord::lineLimits[line]));
    }
    return true;
}

void printRecordLong(const RegisterRecord& record, Language language, Output& out) {
    const RegisterTexts& texts = registerTexts(language);
    out.line(texts.callSignLabel, record.callSign);
    out.line(texts.nameLabel, record.name);
    out.line(texts.surnameLabel, record.surname);
    out.line(texts.cityLabel, record.city);
    out.line(texts.postCodeLabel, record.postCode);
    out.line(texts.homeBbsLabel, record.homeBbs);
    out.line(texts.locatorLabel, record.locator);
    out.endLine();
}

void printRecordShort(const RegisterRecord& record, Language language, Output& out) {
    const RegisterTexts& texts = registerTexts(language);
    out.line(texts.callSignLabel, record.callSign);
    out.line(texts.nameLabel, record.name);
    out.line(texts.cityLabel, record.city);
    out.line(texts.homeBbsLabel, record.homeBbs);
    out.line(texts.locatorLabel, record.locator);
    out.endLine();
}

}  // namespace numo
