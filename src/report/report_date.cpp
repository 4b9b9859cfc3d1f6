/*
 * Turns dd/mm/yyyy text into calendar days and back, with all checking in dateOfText, which
 * dayOfText calls, and the month and year written by monthText, which dateText calls.
 */
#include "report/report_date.h"

#include <cstddef>

#include "common/fixed_text.h"

namespace numo::report {

std::optional<std::chrono::year_month_day> dateOfText(std::string_view text) {
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    unsigned digits[8];
    constexpr std::size_t positions[] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (std::size_t i = 0; i < 8; ++i) {
        // A character below '0' wraps round to a huge unsigned number, so the one comparison with
        // 9 refuses everything that is not a digit.
        digits[i] = static_cast<unsigned char>(text[positions[i]]) - unsigned{'0'};
        if (digits[i] > 9) return std::nullopt;
    }
    const unsigned year = ((digits[4] * 10 + digits[5]) * 10 + digits[6]) * 10 + digits[7];
    const std::chrono::year_month_day date{std::chrono::year{static_cast<int>(year)},
                                           std::chrono::month{digits[2] * 10 + digits[3]},
                                           std::chrono::day{digits[0] * 10 + digits[1]}};
    // ok() refuses days the month does not have, such as 31/04, and months 0 or above 12. It
    // accepts year 0, hence the separate test.
    if (year == 0 || !date.ok()) return std::nullopt;
    return date;
}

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
    // Written as two pairs of digits: 2024 gives 20 and 24.
    appendTwoDigits(text, year / 100);
    appendTwoDigits(text, year % 100);
    return text;
}

}  // namespace numo::report
