#include "register/register_command.h"

#include <cstddef>

#include "common/fixed_text.h"
#include "common/host_log_line.h"
#include "register/register_listing.h"
#include "register/register_record.h"
#include "register/register_texts.h"

namespace numo {
namespace {

constexpr std::size_t hostLogLineLimit = 68;  // the record lookups read less than the queries
constexpr std::size_t lookupCallLimit = 8;
constexpr std::size_t spaceRunDropped = 5;
constexpr unsigned printedLines = 0xFE;  // every line but the first, which is never printed

void printConnections(const ConnectionSpan& span, const RegisterTexts& texts, Output& out) {
    // A matching line too short for a stamp is still a connection: its stamp is empty.
    const std::string_view none = texts.noConnection;
    out.line(texts.firstConnectionLabel, span.found ? std::string_view(span.first) : none);
    out.line(texts.lastConnectionLabel, span.found ? std::string_view(span.last) : none);
}

void answerOwnRecord(const RunContext& context, const RegisterRecord& record, TextReader& hostLog,
                     Output& out) {
    const RegisterTexts& texts = registerTexts(context.language);
    const ConnectionSpan span = findConnectionSpan(hostLog, context.callerCall);
    out.line(texts.ownRecordHeading, context.callerCall);
    out.endLine();
    printRecordLong(record, context.language, out);
    printConnections(span, texts, out);
}

void answerPrivileged(const RunContext& context, const RegisterRecord& record, TextReader& hostLog,
                      Output& out) {
    const RegisterTexts& texts = registerTexts(context.language);
    const ConnectionSpan span = findConnectionSpan(hostLog, context.argument2);
    out.line(texts.privilegedBeforeCaller, context.callerCall, texts.privilegedAfterCaller,
             record.callSign, ",", record.name);
    out.endLine();
    printRecordLong(record, context.language, out);
    printConnections(span, texts, out);
}

void refusePrivilegedForm(const RunContext& context, Output& out) {
    const RegisterTexts& texts = registerTexts(context.language);
    out.line(texts.refusalBeforeCaller, context.callerCall, texts.refusalAfterCaller);
}

void answerCallSign(const RunContext& context, const RegisterRecord& record, Output& out) {
    out.line(shortSeparator());
    printRecordShort(record, context.language, out);
    out.line(shortSeparator());
}

}  // namespace

bool isPrivilegedCaller(std::string_view callerCall, const Config& config) {
    if (callerCall.empty()) return false;
    return callerCall == config.sysopCall || callerCall == config.stationCall ||
           callerCall == config.privilegedAuthorCall;
}

std::string lookupCallOf(std::string_view logLine) {
    std::string_view call = logLine.substr(0, logLine.find('-'));
    const std::size_t space = call.find(' ');
    call = cutTo(call, lookupCallLimit);
    std::string lookupCall(call);
    if (space < lookupCall.size()) lookupCall.erase(space, spaceRunDropped);
    return lookupCall;
}

ConnectionSpan findConnectionSpan(TextReader& hostLog, std::string_view wantedCall) {
    ConnectionSpan span;
    forEachHostLogLine(hostLog, hostLogLineLimit, [&](std::string_view lineText) {
        if (lookupCallOf(lineText) != wantedCall) return;
        span.last.assign(connectionStamp(lineText));
        if (!span.found) span.first = span.last;
        span.found = true;
    });
    return span;
}

void runRegCommand(const RunContext& context, const Config& config, QueryState& state,
                   TextReader& registerFile, TextReader& hostLog, Output& out) {
    const std::string& form = context.argument1;
    const FieldSearch* const search = fieldSearchFor(form);
    const bool ownRecordForm = form == "MY";
    const bool privilegedForm = form == "P";
    const bool listingForm = form == "ALL";
    // With listing privacy the listing and the searches are refused like P.
    const bool privateForm = privilegedForm || (config.listingPrivacy && (search || listingForm));
    const bool refused = privateForm && !isPrivilegedCaller(context.callerCall, config);

    RegisterListing listing(context.language, config.answerLimit, state, out);
    RegisterRecord record;
    // What the record being read tells, taken from its lines as they are read: the answers its
    // call-sign line gives and whether its search line holds the search value. A line is copied
    // into the record only while the record may still be printed: the lines a listing prints of
    // every record, the lines a search prints before its own, and the rest once the call-sign
    // line or the search line has picked the record.
    bool ownRecord = false;
    bool privileged = false;
    bool byCallSign = false;
    bool found = false;
    const std::size_t searchLine = search ? search->line : callSignLine;
    const unsigned everyRecord = listingForm ? printedLines
                                 : search    ? printedLines & ((1u << searchLine) - 1)
                                             : 0;
    const unsigned looked = (1u << callSignLine) | (1u << searchLine);
    const auto look = [&](std::size_t line, std::string_view text) {
        if (line == callSignLine) {
            ownRecord = ownRecordForm && text == context.callerCall;
            privileged = privilegedForm && text == context.argument2;
            byCallSign = text == form;
            found = false;
            return ownRecord || privileged || byCallSign ? printedLines : 0u;
        }
        found = text == context.argument2;
        return found ? printedLines : 0u;
    };
    // A step that answers ends the scan, as it ends the run: no further record is read. The
    // steps give whether the scan goes on.
    bool answered = false;
    const auto steps = [&](const RegisterRecord& read) {
        // Refused at the first record: an empty register answers nothing at all. No step before
        // it writes anything for P, and a refused listing or search writes nothing of its own.
        if (refused) {
            refusePrivilegedForm(context, out);
        } else {
            if (search) listing.search(*search, context.argument2, read, found);
            if (ownRecord) {
                answerOwnRecord(context, read, hostLog, out);
            } else if (privileged) {
                answerPrivileged(context, read, hostLog, out);
            } else if (byCallSign) {
                listing.noteNotShown();
                answerCallSign(context, read, out);
            } else {
                if (listingForm) listing.list(read);
                return true;
            }
        }
        answered = true;
        return false;
    };
    forEachRegisterRecord(registerFile, record, looked, everyRecord, look, steps);
    if (!answered) listing.close();
}

}  // namespace numo
