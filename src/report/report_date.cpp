#include "report/report_date.h"

namespace numo::report {
namespace {

void appendTwoDigits(unsigned value, std::string& out) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

}  // namespace

std::optional<Day> dayOfText(std::string_view text) {
    const std::optional<std::chrono::year_month_day> date = dateOfText(text);
    if (!date) return std::nullopt;
    return Day{*date};
}

std::string dateText(Day day) {
    const std::chrono::year_month_day date{day};
    std::string text;
    appendTwoDigits(static_cast<unsigned>(date.day()), text);
    text += '/';
    text += monthText(date.year() / date.month());
    return text;
}

std::string monthText(std::chrono::year_month month) {
    const auto year = static_cast<unsigned>(static_cast<int>(month.year()));
    std::string text;
    appendTwoDigits(static_cast<unsigned>(month.month()), text);
    text += '/';
    appendTwoDigits(year / 100, text);
    appendTwoDigits(year % 100, text);
    return text;
}

}  // namespace numo::report
