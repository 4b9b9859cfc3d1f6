// The usage report as one self-contained HTML page: inline SVG bar charts, each beside a table
// of its numbers, a style sheet in the page and a Content-Security-Policy that allows nothing
// else (no script, no file, no address outside the page).
//
// The page is written through HtmlWriter only, which takes three things: markup fixed when the
// program is built, numbers, and text. Every word of the page, a call sign from the host log as
// much as a heading of the program's own, enters by HtmlWriter::text, the one place where CP437
// becomes UTF-8 and where HTML's special characters and control bytes are made harmless.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "build/build_profile.h"
#include "report/report_data.h"

namespace numo::report {

// A piece of the page's own markup. The constructor runs at compile time only, so a text read
// at run time (from a file or the command line) can never be passed as markup.
class Markup {
  public:
    consteval Markup(const char* text) : text_(text) {}  // NOLINT(google-explicit-constructor)
    std::string_view text() const { return text_; }

  private:
    const char* text_;
};

class HtmlWriter {
  public:
    HtmlWriter& operator<<(Markup markup) {
        page_ += markup.text();
        return *this;
    }
    template <std::integral Number>
    HtmlWriter& operator<<(Number number) {
        page_ += std::to_string(number);
        return *this;
    }
    // CP437 text, converted and escaped.
    HtmlWriter& text(std::string_view cp437);

    void reserve(std::size_t bytes) { page_.reserve(bytes); }
    std::string take() { return std::move(page_); }

  private:
    std::string page_;
};

// CP437 text as HTML character data or attribute value, appended to `out`: each byte as UTF-8
// of its CP437 character; &, <, >, " and ' as entities; control bytes (0x00-0x1F, 0x7F) as the
// Unicode control pictures U+2400-U+241F and U+2421, so they are seen and do nothing.
void appendHtmlOfCp437(std::string_view cp437, std::string& out);

struct ReportSources {
    const HostLogFigures& hostLog;
    const ActivityLogFigures& activityLog;
    std::string hostLogPath;      // as the station names it: SYSTEM\TSTHWIN.LOG, TSTHOST.LOG
    std::string activityLogPath;  // PG\NUMO.LOG
};

struct ReportLayout {
    Language language = Language::italian;
    ReportPeriod period;      // as chosen on the command line
    std::string stationCall;  // NUMO.CFG line 1, CP437; "" when there is none
    std::string madeAt;       // the date and time the page is made, "dd/mm/yyyy hh:mm"
    std::string version;      // numo-report's own
};

std::string reportPage(const ReportSources& sources, const ReportLayout& layout);

}  // namespace numo::report
