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

namespace {

// One pass of REG over the register: the form the first argument names, what the record being
// read tells as its lines go by, and the steps each record takes.
class RegScan {
  public:
    RegScan(const RunContext& context, const Config& config, QueryState& state, TextReader& hostLog,
            Output& out)
        : context_(context),
          hostLog_(hostLog),
          out_(out),
          form_(context.argument1),
          search_(fieldSearchFor(form_)),
          ownRecordForm_(form_ == "MY"),
          privilegedForm_(form_ == "P"),
          listingForm_(form_ == "ALL"),
          listing_(context.language, config.answerLimit, state, out) {
        // With listing privacy the listing and the searches are refused like P.
        const bool privateForm =
            privilegedForm_ || (config.listingPrivacy && (search_ || listingForm_));
        refused_ = privateForm && !isPrivilegedCaller(context.callerCall, config);
    }

    void run(TextReader& registerFile) {
        RegisterRecord record;
        const std::size_t searchLine = search_ ? search_->line : callSignLine;
        forEachRegisterRecord(
            registerFile, record, RecordLines::line(callSignLine) | RecordLines::line(searchLine),
            copiedOfEveryRecord(searchLine),
            [this](std::size_t line, std::string_view text) { return look(line, text); },
            [this](const RegisterRecord& read) { return takeSteps(read); });
        if (!answered_) listing_.close();
    }

  private:
    // A line is copied into the record only while the record may still be printed: the lines a
    // listing prints of every record, the lines a search prints before its own, and the rest
    // once the call-sign line or the search line has picked the record.
    RecordLines copiedOfEveryRecord(std::size_t searchLine) const {
        if (listingForm_) return RecordLines::printed();
        if (search_) return RecordLines::printed().before(searchLine);
        return RecordLines::none();
    }

    // What the call-sign line or the search line tells of the record being read.
    RecordLines look(std::size_t line, std::string_view text) {
        if (line == callSignLine) {
            ownRecord_ = ownRecordForm_ && text == context_.callerCall;
            privileged_ = privilegedForm_ && text == context_.argument2;
            byCallSign_ = text == form_;
            found_ = false;
            return ownRecord_ || privileged_ || byCallSign_ ? RecordLines::printed()
                                                            : RecordLines::none();
        }
        found_ = text == context_.argument2;
        return found_ ? RecordLines::printed() : RecordLines::none();
    }

    // The steps of one record, in their order. A step that answers ends the scan, as it ends the
    // run: no further record is read. Gives whether the scan goes on.
    bool takeSteps(const RegisterRecord& read) {
        // Refused at the first record: an empty register answers nothing at all. No step before
        // it writes anything for P, and a refused listing or search writes nothing of its own.
        if (refused_) {
            refusePrivilegedForm(context_, out_);
        } else {
            if (search_) listing_.search(*search_, context_.argument2, read, found_);
            if (ownRecord_) {
                answerOwnRecord(context_, read, hostLog_, out_);
            } else if (privileged_) {
                answerPrivileged(context_, read, hostLog_, out_);
            } else if (byCallSign_) {
                listing_.noteNotShown();
                answerCallSign(context_, read, out_);
            } else {
                if (listingForm_) listing_.list(read);
                return true;
            }
        }
        answered_ = true;
        return false;
    }

    const RunContext& context_;
    TextReader& hostLog_;
    Output& out_;
    // The form.
    const std::string& form_;
    const FieldSearch* const search_;
    const bool ownRecordForm_;
    const bool privilegedForm_;
    const bool listingForm_;
    bool refused_ = false;
    RegisterListing listing_;
    // The record being read: the answers its call-sign line gives, and whether its search line
    // holds the search value.
    bool ownRecord_ = false;
    bool privileged_ = false;
    bool byCallSign_ = false;
    bool found_ = false;
    bool answered_ = false;
};

}  // namespace

void runRegCommand(const RunContext& context, const Config& config, QueryState& state,
                   TextReader& registerFile, TextReader& hostLog, Output& out) {
    RegScan(context, config, state, hostLog, out).run(registerFile);
}

}  // namespace numo
