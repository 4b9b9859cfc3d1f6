#include "report/report_date.h"

namespace numo::report {
namespace {

void appendTwoDigits(int value, std::string& out) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

void appendYear(int year, std::string& out) {
    appendTwoDigits(year / 100, out);
    appendTwoDigits(year % 100, out);
}

}  // namespace

// Days from and to a civil date by eras of 400 years (146097 days), March-based years so that
// the leap day falls at a year's end.
int dayNumberOf(const CivilDate& date) {
    const int year = date.year - (date.month <= 2 ? 1 : 0);
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilDateOf(int dayNumber) {
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int dayOfEra = z - era * 146097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthIndex = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    date.month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

int weekdayOf(int dayNumber) {
    // 1 January 1970 was a Thursday.
    const int weekday = (dayNumber + 4) % 7;
    return weekday < 0 ? weekday + 7 : weekday;
}

std::optional<int> dayNumberOfText(std::string_view text) {
    CivilDate date;
    if (!civilDateOfText(text, date)) return std::nullopt;
    return dayNumberOf(date);
}

std::string dateText(int dayNumber) {
    const CivilDate date = civilDateOf(dayNumber);
    std::string text;
    appendTwoDigits(date.day, text);
    text += '/';
    text += monthText(date);
    return text;
}

std::string monthText(const CivilDate& date) {
    std::string text;
    appendTwoDigits(date.month, text);
    text += '/';
    appendYear(date.year, text);
    return text;
}

}  // namespace numo::report
