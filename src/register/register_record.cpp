/*
 * Reads register records of eight lines and prints them as labelled lines in a long or a short
 * layout. Reading and printing are both loops over tables of member pointers: recordFields gives
 * the field for each file line, and the layouts give the label and field for each printed line.
 */
#include "register/register_record.h"

#include "register/register_texts.h"

namespace numo {

// The string is built on the first call and lives until the program ends, so callers may keep the
// reference.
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
    // The same index picks the field and its length limit, so recordFields and lineLimits must
    // stay in the same order.
    for (std::size_t line = 0; line < 8; ++line) {
        (record.*recordFields[line])
            .assign(registerFile.readLine(RegisterRecord::lineLimits[line]));
    }
    return true;
}

namespace {

// The label is looked up in the texts of the chosen language and the field in the record, so one
// table serves every language.
struct RecordLine {
    const char* RegisterTexts::*label;
    FieldText RegisterRecord::*field;
};

constexpr RecordLine longLayout[] = {
    {&RegisterTexts::callSignLabel, &RegisterRecord::callSign},
    {&RegisterTexts::nameLabel, &RegisterRecord::name},
    {&RegisterTexts::surnameLabel, &RegisterRecord::surname},
    {&RegisterTexts::cityLabel, &RegisterRecord::city},
    {&RegisterTexts::postCodeLabel, &RegisterRecord::postCode},
    {&RegisterTexts::homeBbsLabel, &RegisterRecord::homeBbs},
    {&RegisterTexts::locatorLabel, &RegisterRecord::locator},
};

// Leaves out the surname and post code, which only the long layout shows.
constexpr RecordLine shortLayout[] = {
    {&RegisterTexts::callSignLabel, &RegisterRecord::callSign},
    {&RegisterTexts::nameLabel, &RegisterRecord::name},
    {&RegisterTexts::cityLabel, &RegisterRecord::city},
    {&RegisterTexts::homeBbsLabel, &RegisterRecord::homeBbs},
    {&RegisterTexts::locatorLabel, &RegisterRecord::locator},
};

// The row count is deduced from the array, so a row added to a layout is printed without further
// change.
template <std::size_t lines>
void printLayout(const RecordLine (&layout)[lines], const RegisterRecord& record, Language language,
                 Output& out) {
    const RegisterTexts& texts = registerTexts(language);
    // Every label is recordLabelWidth characters: no need to measure it.
    for (const RecordLine& line : layout) {
        // The view takes its length on trust: a label shorter than recordLabelWidth would be read
        // past its end.
        out.line(std::string_view(texts.*line.label, recordLabelWidth), record.*line.field);
    }
    out.endLine();
}

}  // namespace

void printRecordLong(const RegisterRecord& record, Language language, Output& out) {
    printLayout(longLayout, record, language, out);
}

void printRecordShort(const RegisterRecord& record, Language language, Output& out) {
    printLayout(shortLayout, record, language, out);
}

}  // namespace numo
