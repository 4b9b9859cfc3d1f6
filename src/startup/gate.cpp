#include "startup/gate.h"

#include <memory>
#include <string>

#include "common/cp437.h"
#include "common/fixed_text.h"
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

// The gate reads each record with limits of its own, narrower than those of REG.
constexpr RecordLineLimits gateLineLimits = {79, 68, 30, 30, 30, 30, 30, 30};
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
    bool matched = false;
    RegisterRecord record;
    std::string lastLongKey;  // stays empty when the register has no record
    while (readRegisterRecord(*registerFile, record, gateLineLimits)) {
        lastLongKey.assign(cutTo(record.callSign, longKeyLength));
        // Every record is read: a match does not end the scan.
        if (context.callerCall == cutTo(lastLongKey, shortKeyLength) ||
            context.callerCall == lastLongKey) {
            matched = true;
        }
    }
    // The second test only matters for an empty register, whose last key is empty.
    if (matched || context.callerCall == lastLongKey) return true;
    const GateTexts& texts = byLanguage(gateTexts, context.language);
    out.line(context.callerCall, texts.refusalAfterCaller);
    out.line(texts.refusalAdvice);
    out.endLine();
    return false;
}

}  // namespace numo
