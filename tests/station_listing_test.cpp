// PG and SERV: the host's PG list and PG\NUMO.SRV shown line by line under their headers.
#include <gtest/gtest.h>

#include "common/cp437.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

// The contents of a list file and the lines it shows below the header and the empty line.
struct ListingContent {
    // Appended to the command word to form the test's name, so it has to be unique in this table.
    std::string name;
    std::string bytes;
    // Empty when the file shows nothing; the header and the empty line still appear, because
    // listed() adds them.
    std::vector<std::string> shown;
};

// A CR ends a line and takes one following LF with it, Ctrl-Z (0x1A) ends the file wherever it
// stands, and a line shows at most 79 bytes. In "\x1A" "first" the literal is split because the
// escape would otherwise take the hex digit f as its own.
const std::vector<ListingContent> listingContents = {
    {"OneLinePerFileLine",
     crlfLines({"NUMO     Station information", "REQDIR   Directory server"}),
     {"NUMO     Station information", "REQDIR   Directory server"}},
    {"EmptyFile", "", {}},
    {"EmptyLinesAreShown", crlfLines({"first", "", "", "last"}), {"first", "", "", "last"}},
    {"LastLineWithoutLineEnd", "first\r\nlast", {"first", "last"}},
    {"CtrlZAfterTheLastLineEnd", "first\r\nlast\r\n\x1A", {"first", "last"}},
    {"CtrlZInsideALine",
     "first\r\nla\x1A"
     "st\r\nnever\r\n",
     {"first", "la"}},
    {"CtrlZAsTheFirstByte",
     "\x1A"
     "first\r\n",
     {}},
    {"CrAloneEndsALine", "first\rlast\r", {"first", "last"}},
    // An LF after the CR LF is no line end: it is the first character of the next line.
    {"LoneLineFeedIsAnOrdinaryCharacter", "first\r\n\nlast\r\n", {"first", "\nlast"}},
    {"LineOf79IsShownWhole",
     crlfLines({std::string(79, 'x'), "next"}),
     {std::string(79, 'x'), "next"}},
    {"LongerLineIsCutTo79",
     crlfLines({std::string(79, 'x') + "DROPPED", "next"}),
     {std::string(79, 'x'), "next"}},
    {"LineLongerThanTheReadLimit",
     crlfLines({std::string(1000, 'y'), "next"}),
     {std::string(79, 'y'), "next"}},
    // Without any CR the whole file is one line: its first 79 bytes, LFs among them.
    {"BareLineFeedsAreNoLineEnds",
     "line one\nline two\nline three\nline four\nline five\nline six\nline seven\nline eight\n",
     {"line one\nline two\nline three\nline four\nline five\nline six\nline seven\nline eight"}},
    {"Cp437BytesPassUnchanged",
     crlfLines({"CITT" CP437_A_GRAVE " \xC4\xC4 \xFF"}),
     {"CITT" CP437_A_GRAVE " \xC4\xC4 \xFF"}},
};

struct ListingCommand {
    std::string word;
    // Only the part before the station call; contentCases() adds the call and " PMS: " with its
    // closing space.
    std::string italianHeader;
    std::string englishHeader;
    // A function rather than a path, because the host's PG list lies in a different place for the
    // DOS and the Windows programs, while PG\NUMO.SRV is the same for all.
    std::function<void(TestPlatform&, std::string_view)> writeList;
};

const std::vector<ListingCommand> listingCommands = {
    {"PG", "Servers disponibili in ", "Servers avaialable in ",
     [](TestPlatform& p, std::string_view bytes) { setHostPgList(p, bytes); }},
    {"SERV", "Servers mail disponibili in ", "Servers mail avaialable in ",
     [](TestPlatform& p, std::string_view bytes) { p.writeFile("PG\\NUMO.SRV", bytes); }},
};

// With no lines the result is still two entries, the header and the empty line, which is what an
// empty list file shows.
std::vector<std::string> listed(const std::string& header, const std::vector<std::string>& lines) {
    std::vector<std::string> all = {header, ""};
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

// Every content for both commands: the two share one listing.
std::vector<EndToEndCase> contentCases() {
    std::vector<EndToEndCase> cases;
    for (const ListingCommand& command : listingCommands) {
        for (const ListingContent& content : listingContents) {
            // The prepare function is kept in the case and runs long after this loop, so it holds
            // copies of the writer and the bytes and depends on nothing from here.
            auto write = command.writeList;
            cases.push_back({command.word + content.name,
                             {"QQ1XYZ", "x", command.word},
                             [write, bytes = content.bytes](TestPlatform& p) { write(p, bytes); },
                             listed(command.italianHeader + "QQ9ZZZ PMS: ", content.shown),
                             listed(command.englishHeader + "QQ9ZZZ PMS: ", content.shown)});
        }
    }
    return cases;
}

// Has to stay below listingContents and listingCommands: objects of one source file are
// initialised in the order of their definitions, and this call reads both.
const std::vector<EndToEndCase> listingCases = contentCases();

NUMO_END_TO_END_SUITE(ListingContents, listingCases);

auto withStationCall(std::string call) {
    return [call](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", crlfLines({call, "3", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}));
    };
}

// An empty call leaves two spaces before "PMS:", since the header's own spaces remain. A long call
// is cut to 25 characters, so "QQ9ZZZ-STATION-WITH-A-VERY-LONG-NAME" ends at "VER". The lower-case
// words show that commands ignore case.
const std::vector<EndToEndCase> headerCases = {
    {"PgHeaderWithAnEmptyStationCall",
     {"QQ1XYZ", "x", "pg"},
     withStationCall(""),
     {"Servers disponibili in  PMS: ", "", "NUMO     Station information"},
     {"Servers avaialable in  PMS: ", "", "NUMO     Station information"}},
    {"ServHeaderWithAnEmptyStationCall",
     {"QQ1XYZ", "x", "serv"},
     withStationCall(""),
     {"Servers mail disponibili in  PMS: ", "", "REQDIR   Directory server"},
     {"Servers mail avaialable in  PMS: ", "", "REQDIR   Directory server"}},
    {"PgHeaderWithTheStationCallCutTo25",
     {"QQ1XYZ", "x", "PG"},
     withStationCall("QQ9ZZZ-STATION-WITH-A-VERY-LONG-NAME"),
     {"Servers disponibili in QQ9ZZZ-STATION-WITH-A-VER PMS: ", "", "NUMO     Station information"},
     {"Servers avaialable in QQ9ZZZ-STATION-WITH-A-VER PMS: ", "", "NUMO     Station information"}},
    {"ServHeaderWithTheStationCallCutTo25",
     {"QQ1XYZ", "x", "SERV"},
     withStationCall("QQ9ZZZ-STATION-WITH-A-VERY-LONG-NAME"),
     {"Servers mail disponibili in QQ9ZZZ-STATION-WITH-A-VER PMS: ", "",
      "REQDIR   Directory server"},
     {"Servers mail avaialable in QQ9ZZZ-STATION-WITH-A-VER PMS: ", "",
      "REQDIR   Directory server"}},
    // The header is out before the first read; the report names the file as NUMO names it.
    {"PgReadError",
     {"QQ1XYZ", "x", "PG"},
     [](TestPlatform& p) {
         // Both names of the host's list are set, since each program reads just one of them. The 0
         // makes the first read fail, after the header is out. The extra list of lines is for the
         // programs that use TSTHOST.PGS, whose report names that file.
         p.readFailsAfter["SYSTEM\\TSTHWIN.PGS"] = 0;
         p.readFailsAfter["TSTHOST.PGS"] = 0;
     },
     {"Servers disponibili in QQ9ZZZ PMS: ", "", "Runtime error 100 at SYSTEM\\TSTHWIN.PGS."},
     {"Servers avaialable in QQ9ZZZ PMS: ", "", "Runtime error 100 at SYSTEM\\TSTHWIN.PGS."},
     std::vector<std::string>{"Servers disponibili in QQ9ZZZ PMS: ", "",
                              "Runtime error 100 at TSTHOST.PGS."},
     100},
    {"ServReadError",
     {"QQ1XYZ", "x", "SERV"},
     [](TestPlatform& p) { p.readFailsAfter["PG\\NUMO.SRV"] = 0; },
     {"Servers mail disponibili in QQ9ZZZ PMS: ", "", "Runtime error 100 at PG\\NUMO.SRV."},
     {"Servers mail avaialable in QQ9ZZZ PMS: ", "", "Runtime error 100 at PG\\NUMO.SRV."},
     {},
     100},
};

NUMO_END_TO_END_SUITE(ListingHeaders, headerCases);

}  // namespace
}  // namespace numo::testing
