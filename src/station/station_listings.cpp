#include <string_view>

#include "station/station_commands.h"

namespace numo {
namespace {

struct ListingTexts {
    const char* pgHeader;
    const char* servHeader;
};

// "avaialable" is how the English build has always spelt it.
constexpr ListingTexts listingTexts[2] = {
    {"Servers disponibili in ", "Servers mail disponibili in "},
    {"Servers avaialable in ", "Servers mail avaialable in "},
};

constexpr std::size_t listingLineLimit = 79;

// `header` stationCall " PMS: " as one line, an empty line, then every line of the file cut to
// 79 characters, one output line per file line, and no closing empty line.
void printListing(std::string_view header, std::string_view stationCall, TextReader& file,
                  Output& out) {
    out.line(header, stationCall, " PMS: ");
    out.endLine();
    while (!file.atEnd()) out.line(file.readLine(listingLineLimit));
}

}  // namespace

void runPgCommand(const Config& config, Language language, TextReader& hostPgList, Output& out) {
    printListing(byLanguage(listingTexts, language).pgHeader, config.stationCall, hostPgList, out);
}

void runServCommand(const Config& config, Language language, TextReader& serverList, Output& out) {
    printListing(byLanguage(listingTexts, language).servHeader, config.stationCall, serverList,
                 out);
}

}  // namespace numo
