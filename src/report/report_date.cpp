#include "report/report_date.h"

#include "common/fixed_text.h"

namespace numo::report {

std::optional<Day> dayOfText(std::string_view text) {
    const std::optional<std::chrono::year_month_day> date = dateOfText(text);
    if (!date) return std::nullopt;
    return Day{*date};
}

std::string dateText(Day day) {
    const std::chrono::year_month_day date{day};
    std::string text;
    appendTwoDigits(text, static_cast<unsigned>(date.day()));
    text += '/';
    text += monthText(date.year() / date.month());
    return text;
}

std::string monthText(std::chrono::year_month month) {
    const auto year = static_cast<unsigned>(static_cast<int>(month.year()));
    std::string text;
    appendTwoDigits(text, static_cast<unsigned>(month.month()));
    text += '/';
    appendTwoDigits(text, year / 100);
    appendTwoDigits(text, year % 100);
    return text;
}

}  // namespace numo::report
