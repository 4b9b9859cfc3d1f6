#include "startup/gate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/cp437.h"
#include "common/fixed_text.h"
#include "common/text_reader.h"
#include "register/register_record.h"
#include "startup/station_files.h"

namespace numo {
namespace {

struct GateTexts {
    const char* refusalAfterCaller;
    const char* refusalAdvice;
};

constexpr GateTexts gateTexts[2] = {
    {" spiacente, non " CP437_E_GRAVE " disponibile per te NUMO.  ",
     "Devi registrarti con il comando REG."},
    {" sorry, not available for YOU.  ", "Ask to the SysOp or please REGISTER with command REG."},
};

// The gate keys a record by the first characters of its call-sign line (line 2); its other
// lines are only counted. Of line 2 the gate keeps 68 characters, of which the keys use six.
constexpr std::size_t recordLines = 8;
constexpr std::size_t callSignLine = 1;  // counted from 0
constexpr std::size_t shortKeyLength = 5;
constexpr std::size_t longKeyLength = 6;

}  // namespace

bool passesGate(const RunContext& context, const Config& config, const PathTable& paths,
                Platform& platform, Output& out) {
    if (!config.gateEnabled) return true;
    // The gate's own reading; the commands get the register afresh from the file checks.
    std::unique_ptr<TextReader> registerFile = openStationFile(platform, paths.registerPath);
    if (!registerFile) {
        printNotFound("REGISTER.DBU", context.language, out);
        return false;
    }
    const std::string_view caller = context.callerCall;
    bool matched = false;
    std::uint64_t lines = 0;
    // Every line is read: a match does not end the scan. Only the long key is taken of each
    // line; the short key is its first five characters.
    registerFile->forEachLine(longKeyLength, [&](std::string_view longKey) {
        if (lines % recordLines == callSignLine &&
            (longKey == caller || cutTo(longKey, shortKeyLength) == caller)) {
            matched = true;
        }
        ++lines;
    });
    // The keys of a call-sign line that the file no longer has are empty: that of a record cut
    // short after its first line, and the last key of an empty register, which the caller is
    // also compared with. Only an empty caller equals them.
    const bool emptyLastKey = lines == 0 || lines % recordLines == callSignLine;
    if (matched || (emptyLastKey && caller.empty())) return true;
    const GateTexts& texts = byLanguage(gateTexts, context.language);
    out.line(context.callerCall, texts.refusalAfterCaller);
    out.line(texts.refusalAdvice);
    out.endLine();
    return false;
}

}  // namespace numo
