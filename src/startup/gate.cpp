#include "startup/gate.h"

#include <cstddef>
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

// A record's keys: the first five and the first six characters of its call sign.
constexpr std::size_t shortKeyLength = 5;
constexpr std::size_t longKeyLength = 6;

}  // namespace

bool passesGate(const RunContext& context, const Config& config, const PathTable& paths,
                Platform& platform, Output& out, std::optional<FileStop>& stop) {
    if (!config.gateEnabled) return true;
    // The gate's own reading; the commands get the register afresh from the file checks.
    std::string reason;
    std::unique_ptr<TextReader> registerFile =
        openStationFile(platform, paths.registerPath, reason);
    if (!registerFile) {
        stop = FileStop{paths.registerPath, reason};
        printNotFound("REGISTER.DBU", context.language, out);
        return false;
    }
    const std::string_view caller = context.callerCall;
    const auto keysMatch = [&](std::string_view callSign) {
        return cutTo(callSign, longKeyLength) == caller ||
               cutTo(callSign, shortKeyLength) == caller;
    };
    // Every record is read: a match does not end the scan. Only the call sign of each is looked
    // at, none is copied.
    RegisterRecord record;
    bool anyRecord = false;
    bool matched = false;
    forEachRegisterRecord(
        *registerFile, record, RecordLines::line(callSignLine), RecordLines::none(),
        [&](std::size_t, std::string_view callSign) {
            if (keysMatch(callSign)) matched = true;
            return RecordLines::none();
        },
        [&](const RegisterRecord&) {
            anyRecord = true;
            return true;
        });
    // An empty register has the keys of an empty call sign, as a record cut short before its
    // call sign does: only an empty caller equals them.
    if (!anyRecord) matched = keysMatch({});
    if (matched) return true;
    const GateTexts& texts = byLanguage(gateTexts, context.language);
    out.line(context.callerCall, texts.refusalAfterCaller);
    out.line(texts.refusalAdvice);
    out.endLine();
    return false;
}

}  // namespace numo
