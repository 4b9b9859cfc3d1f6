#include "startup/run_context.h"

#include "common/call_sign.h"
#include "common/cp437.h"
#include "common/fixed_text.h"
#include "platform/ascii_case.h"

namespace numo {
namespace {

struct RunContextTexts {
    const char* dayNames[7];
    const char* bannerHelpBefore;  // then "NUMO ?" in double quotes
    const char* bannerHelpAfter;
};

constexpr RunContextTexts runContextTexts[2] = {
    {{"Domenica", "Luned" CP437_I_GRAVE, "Marted" CP437_I_GRAVE, "Mercoled" CP437_I_GRAVE,
      "Gioved" CP437_I_GRAVE, "Venerd" CP437_I_GRAVE, "Sabato"},
     "dai ",
     " per avere AIUTO."},
    {{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
     "type ",
     " to HELP."},
};

constexpr std::size_t dayNameLimit = 20;
constexpr std::size_t mailLimit = 68;
constexpr std::size_t authorCallLimit = 6;

std::string parameter(const std::vector<std::string>& parameters, std::size_t number) {
    return number <= parameters.size() ? parameters[number - 1] : std::string();
}

}  // namespace

std::string dateTextOf(const ClockReading& clock) {
    std::string text;
    appendTwoDigits(text, static_cast<unsigned>(clock.day));
    text += '/';
    appendTwoDigits(text, static_cast<unsigned>(clock.month));
    text += '/';
    text += decimalText(clock.year);
    return text;
}

std::string timeTextOf(const ClockReading& clock) {
    std::string text;
    appendTwoDigits(text, static_cast<unsigned>(clock.hour));
    text += ':';
    appendTwoDigits(text, static_cast<unsigned>(clock.minute));
    text += ':';
    appendTwoDigits(text, static_cast<unsigned>(clock.second));
    return text;
}

std::string dayNameOf(int weekday, Language language) {
    const RunContextTexts& texts = byLanguage(runContextTexts, language);
    return std::string(cutTo(texts.dayNames[((weekday % 7) + 7) % 7], dayNameLimit));
}

RunContext buildRunContext(const BuildProfile& profile, const ClockReading& clock,
                           const std::vector<std::string>& parameters) {
    constexpr std::size_t limit = RunContext::wordLimit;
    RunContext context;
    context.language = profile.language;
    context.dateText = dateTextOf(clock);
    context.dayName = dayNameOf(clock.weekday, profile.language);
    context.timeText = timeTextOf(clock);
    // Parameter 1 is cut to 10 before its SSID is looked for; parameter 2 is not used.
    context.callerCall = withoutSsid(cutTo(parameter(parameters, 1), limit)).text();
    context.rawArgument1 = parameter(parameters, 4);
    context.commandWord = std::string(cutTo(asciiUpperCase(parameter(parameters, 3)), limit));
    context.argument1 = std::string(cutTo(asciiUpperCase(context.rawArgument1), limit));
    context.argument2 = std::string(cutTo(asciiUpperCase(parameter(parameters, 5)), limit));
    context.versionText = std::string(cutTo(profile.versionText, limit));
    context.monthText = std::string(cutTo(profile.monthText, limit));
    context.authorCall = std::string(cutTo(profile.authorCall, authorCallLimit));
    context.packetMail =
        std::string(cutTo(std::string(profile.authorCall) + profile.packetRoute, mailLimit));
    context.mailLabel = profile.mailLabel;
    context.hasInternetMail = profile.internetMail != nullptr;
    if (context.hasInternetMail) {
        context.internetMail = std::string(cutTo(profile.internetMail, mailLimit));
    }
    return context;
}

void printBanner(const RunContext& context, Output& out) {
    const RunContextTexts& texts = byLanguage(runContextTexts, context.language);
    out.line("NUMO v.", context.versionText, " - ", context.authorCall);
    out.endLine();
    out.line(texts.bannerHelpBefore, "\"NUMO ?\"", texts.bannerHelpAfter);
    out.endLine();
}

}  // namespace numo
