// Fuzz target for numo-report: the input is split into the command line's extra words, the host
// log and NUMO.LOG, and the report runs in-process on a memory platform. Whatever the input, it
// ends with exit code 0, 1 or 2 and never throws; a page is well-formed HTML of the page's own
// elements only, valid UTF-8 with every text escaped (no '<', '>', '"' or control byte of the
// input ever reaches it raw), its size bounded by a constant and the input's length, and it
// counts every line of both logs: the host log up to its first Ctrl-Z, NUMO.LOG to its physical
// end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "memory_platform.h"
#include "platform/forwarding_platform.h"
#include "report/report_run.h"

namespace {

using numo::fuzzing::MemoryPlatform;

// Input layout: one byte of switches, then sections separated by "|~|": the extra words of the
// command line (split at spaces), the host log, NUMO.LOG.
enum Switch : unsigned {
    english = 1,
    dosHost = 2,
    withHostLog = 4,
    withActivityLog = 8,
    toFile = 16,
    toDay = 32,  // --to 01/03/1999, the memory platform's today
};

std::vector<std::string> splitAt(std::string_view text, std::string_view mark) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t at = text.find(mark);
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + mark.size());
    }
}

void check(bool holds) {
    if (!holds) std::abort();
}

// Standard error kept, for the checks.
class ReportPlatform final : public numo::ForwardingPlatform {
  public:
    explicit ReportPlatform(numo::ToolPlatform& inner) : ForwardingPlatform(inner) {}
    void writeStandardError(std::string_view text) override { messages += text; }
    std::string messages;
};

// Lines as the reader counts them: each ends at a CR (an LF after it belongs to the line end),
// the last one at the end of the bytes.
std::int64_t linesOf(std::string_view bytes) {
    std::int64_t lines = 0;
    for (std::size_t at = 0; at < bytes.size(); ++lines) {
        const std::size_t cr = bytes.find('\r', at);
        if (cr == std::string_view::npos) return lines + 1;
        at = cr + 1 + (cr + 1 < bytes.size() && bytes[cr + 1] == '\n' ? 1 : 0);
    }
    return lines;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t i = 1; i < length; ++i) {
            if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
        }
        at += length;
    }
    return true;
}

// Every tag is one of the page's own, opened and closed in order; text between tags holds no
// '>' or '"' and its '&' begins one of the five entities the page writes; no control byte but
// the line end.
void checkPage(std::string_view page) {
    static const std::vector<std::string_view> containers = {
        "html", "head",  "title", "style", "body", "h1",     "h2",  "h3",
        "p",    "div",   "ul",    "li",    "em",   "strong", "svg", "text",
        "rect", "table", "thead", "tbody", "tr",   "th",     "td"};
    static const std::vector<std::string_view> empty = {"!DOCTYPE", "meta", "line"};
    static const std::vector<std::string_view> entities = {"&amp;", "&lt;", "&gt;", "&quot;",
                                                           "&#39;"};
    const auto among = [](const std::vector<std::string_view>& names, std::string_view name) {
        for (const std::string_view known : names) {
            if (known == name) return true;
        }
        return false;
    };
    check(isValidUtf8(page));
    std::vector<std::string_view> open;
    bool inStyle = false;
    for (std::size_t at = 0; at < page.size();) {
        const char c = page[at];
        check(static_cast<unsigned char>(c) >= 0x20 || c == '\n');
        if (c != '<') {
            // The style sheet is the page's own text, with its own '>'.
            check(inStyle || (c != '>' && c != '"'));
            if (c == '&' && !inStyle) {
                bool known = false;
                for (const std::string_view entity : entities) {
                    known = known || page.substr(at, entity.size()) == entity;
                }
                check(known);
            }
            ++at;
            continue;
        }
        const std::size_t end = page.find('>', at);
        check(end != std::string_view::npos);
        const std::string_view tag = page.substr(at + 1, end - at - 1);
        check(!tag.empty() && tag.find('<') == std::string_view::npos);
        if (tag.front() == '/') {
            check(!open.empty() && open.back() == tag.substr(1));
            open.pop_back();
            inStyle = false;
        } else {
            const std::string_view name = tag.substr(0, tag.find_first_of(" /"));
            if (tag.back() == '/' || among(empty, name)) {
                check(among(empty, name));
            } else {
                check(among(containers, name));
                open.push_back(name);
                inStyle = name == "style";
            }
        }
        at = end + 1;
    }
    check(open.empty());
}

// The count of lines read that the page's table of files gives for `path`.
std::optional<std::int64_t> linesReadOf(std::string_view page, const std::string& path) {
    const std::string row = "<tr><td>" + path + "</td><td class=\"n\">";
    const std::size_t at = page.find(row);
    if (at == std::string_view::npos) return std::nullopt;
    // Written with the page's thousands separator, '.' or ','.
    std::string digits;
    for (const char c : page.substr(at + row.size(), 40)) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c != '.' && c != ',') {
            break;
        }
    }
    return std::strtoll(digits.c_str(), nullptr, 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const unsigned switches = data[0];
    std::vector<std::string> sections =
        splitAt(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), "|~|");
    sections.resize(3);

    std::vector<std::string> arguments = {"--lang", switches & english ? "en" : "it", "--host",
                                          switches & dosHost ? "dos" : "windows"};
    if (switches & toFile) arguments.insert(arguments.end(), {"-o", "report.html"});
    if (switches & toDay) arguments.insert(arguments.end(), {"--to", "01/03/1999"});
    for (const std::string& word : splitAt(sections[0], " ")) {
        if (!word.empty()) arguments.push_back(word);
    }

    const std::string hostLogPath = switches & dosHost ? "TSTHOST.LOG" : "SYSTEM\\TSTHWIN.LOG";
    const std::string activityLogPath = "PG\\NUMO.LOG";
    MemoryPlatform memory;
    memory.readPiece = 1 + switches / 64 * 5;
    if (switches & withHostLog) memory.files[hostLogPath] = sections[1];
    if (switches & withActivityLog) memory.files[activityLogPath] = sections[2];
    const auto before = memory.files;
    ReportPlatform platform(memory);
    const int exitCode = numo::report::runReport(platform, arguments);

    check(exitCode == 0 || exitCode == 1 || exitCode == 2);
    const std::string& messages = platform.messages;
    check(messages.empty() == (exitCode == 0));
    check(messages.empty() || messages.back() == '\n');
    // The logs are only read.
    for (const auto& [path, bytes] : before) check(memory.files.at(path) == bytes);
    // A page for -o lands in the map by the name given, the only file that is new there.
    std::string page = memory.output.bytes;
    for (const auto& [path, bytes] : memory.files) {
        if (before.count(path) != 0) continue;
        check(page.empty() && memory.files.size() == before.size() + 1);
        page = bytes;
    }
    if (exitCode != 0) {
        check(page.empty());
        return 0;
    }
    // --help or --version among the extra words: text for a terminal, not a page.
    if (page.rfind("<!DOCTYPE html>\n", 0) != 0) {
        check(page.rfind("usage: numo-report", 0) == 0 || page.rfind("numo-report ", 0) == 0);
        return 0;
    }
    check(switches & withHostLog);
    check(page.size() >= 8 && page.compare(page.size() - 8, 8, "</html>\n") == 0);
    checkPage(page);
    check(page.size() <= 256 * 1024 + 8 * size);

    // Every line of both logs read: the host log to its first Ctrl-Z, NUMO.LOG to its end.
    const std::string& hostLog = sections[1];
    check(linesReadOf(page, hostLogPath) == linesOf(hostLog.substr(0, hostLog.find('\x1A'))));
    if (switches & withActivityLog) {
        check(linesReadOf(page, activityLogPath) == linesOf(sections[2]));
    } else {
        check(!linesReadOf(page, activityLogPath));
    }
    return 0;
}
