// SYS: the system report with its drive blocks, and the megabyte figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "station/station_commands.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

struct MbytesCase {
    std::int64_t bytes;
    const char* text;
};

const MbytesCase mbytesCases[] = {
    {0, "   0.00"},
    {5242, "   0.00"},    // just below 0.005 MB
    {5243, "   0.01"},    // just above
    {131072, "   0.13"},  // exactly 0.125 MB: the half goes away from zero
    {393216, "   0.38"},  // 0.375 MB
    {655360, "   0.63"},  // 0.625 MB: no rounding to even
    {98304, "   0.09"},   // 0.09375 MB
    {1043333, "   0.99"},
    {1043334, "   1.00"},  // carries into the whole megabytes
    {1048576, "   1.00"},
    {104857600, " 100.00"},
    {2147483648, "2048.00"},          // exactly 7 characters
    {10485760000, "10000.00"},        // longer than 7: written in full
    {17592186044416, "16777216.00"},  // 16 TiB, beyond 32 bits
    {std::numeric_limits<std::int64_t>::max(), "8796093022208.00"},
    {-1, "  -0.00"},  // negative, rounds to zero, keeps its sign
    {-5242, "  -0.00"},
    {-5243, "  -0.01"},
    {-131072, "  -0.13"},
    {-1048576, "  -1.00"},
    {-10485760000, "-10000.00"},
    {std::numeric_limits<std::int64_t>::min(), "-8796093022208.00"},
};

TEST(FormatMbytes, RoundsDecimallyWithHalvesAwayFromZero) {
    for (const MbytesCase& c : mbytesCases) {
        EXPECT_EQ(formatMbytes(c.bytes), c.text) << c.bytes << " bytes";
    }
}

// The report's texts as users of each build read them.
struct ReportTexts {
    const char* title;
    const char* date;  // the date and time lines whole: the test clock is fixed
    const char* time;
    const char* memory;
    const char* systemDisk;
    const char* systemDirectory;
    const char* systemBlock[3];  // free, used, size
    const char* uploadDisk;
    const char* uploadDirectory;
    const char* uploadBlock[3];
    const char* version;
};

const ReportTexts italianTexts{"Sistema in uso ",
                               "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
                               "Ora locale          : 09:07:30",
                               "Memoria libera RAM  : ",
                               "Disco sistema       : ",
                               "Directory sistema   : ",
                               {"Spazio libero    ", "Spazio usato     ", "Dimensione disco "},
                               "Disco di Upload     : ",
                               "Directory di Upload : ",
                               {"Bytes liberi    ", "Spazio usato    ", "Dimensione disco"},
                               "Numo versione       : 1.6.1w - Febbraio"};

// The DOS build's report differs from the Windows build's in its version line alone.
ReportTexts dosTexts() {
    ReportTexts texts = italianTexts;
    texts.version = "Numo versione       : 1.6 - Novembre";
    return texts;
}

const ReportTexts englishTexts{"System in use ",
                               "Today date          : 01/03/1999, Monday",
                               "Local time          : 09:07:30",
                               "System memory free  : ",
                               "System disk         : ",
                               "System directory    : ",
                               {"Bytes free       ", "Used space       ", "Disk size        "},
                               "Upload disk         : ",
                               "Upload directory    : ",
                               {"Bytes free      ", "Used space      ", "Disk size       "},
                               "Numo version        : 1.6.1ew - February"};

// One drive block's figures as printed after "X: : ".
struct DriveFigures {
    std::string free, used, size;
};

const DriveFigures defaultC{"104857600 byte ( 100.00 Mbyte)", "2042626048 byte ",
                            "2147483648 byte (2048.00 Mbyte)"};
const DriveFigures currentD{"1048576 byte (   1.00 Mbyte)", "1048576 byte ",
                            "2097152 byte (   2.00 Mbyte)"};
const DriveFigures noDrive{"-1 byte (  -0.00 Mbyte)", "0 byte ", "-1 byte (  -0.00 Mbyte)"};

// What a report shows; the default station's figures unless a case says otherwise.
struct Report {
    std::string stationCall = "QQ9ZZZ";
    std::string memory = "577536";
    std::string systemDisk = "C:";
    std::string systemDirectory = "C:\\HOST";
    DriveFigures system = defaultC;
    std::string uploadDisk = "C:";
    std::string uploadDirectory = "C:\\UPLOAD";
    std::optional<DriveFigures> upload;  // the upload block, when the drive numbers differ
};

std::vector<std::string> reportLines(const ReportTexts& t, const Report& r) {
    std::vector<std::string> lines = {t.title + r.stationCall + " PMS:",
                                      "",
                                      t.date,
                                      t.time,
                                      t.memory + r.memory + " byte",
                                      t.systemDisk + r.systemDisk,
                                      t.systemDirectory + r.systemDirectory};
    const auto block = [&](const char* const(&labels)[3], const std::string& disk,
                           const DriveFigures& figures) {
        lines.push_back(labels[0] + disk + " : " + figures.free);
        lines.push_back(labels[1] + disk + " : " + figures.used);
        lines.push_back(labels[2] + disk + " : " + figures.size);
    };
    block(t.systemBlock, r.systemDisk, r.system);
    lines.push_back(t.uploadDisk + r.uploadDisk);
    lines.push_back(t.uploadDirectory + r.uploadDirectory);
    if (r.upload) block(t.uploadBlock, r.uploadDisk, *r.upload);
    lines.push_back(t.version);
    lines.emplace_back();
    return lines;
}

EndToEndCase sysCase(std::string name, std::function<void(TestPlatform&)> station,
                     const Report& report) {
    return {std::move(name),
            {"QQ1XYZ", "x", "SYS"},
            std::move(station),
            reportLines(italianTexts, report),
            reportLines(englishTexts, report),
            reportLines(dosTexts(), report)};
}

auto withConfig(std::vector<std::string> lines, std::function<void(TestPlatform&)> more = {}) {
    return [lines = std::move(lines), more](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", crlfLines(lines));
        if (more) more(p);
    };
}

// Drive 0, the current drive, is D: here, so a block that asks the wrong drive shows.
void currentDriveIsD(TestPlatform& p) {
    p.drives[0] = {"D:\\BBS", 1048576, 2097152};
}

Report onCurrentDriveD(Report report) {
    report.systemDisk = "D:";
    report.systemDirectory = "D:\\BBS";
    report.system = currentD;
    return report;
}

const std::vector<EndToEndCase> sysCases = {
    sysCase("SameDriveHasNoUploadBlock", {}, {}),
    // 0 and 3 are different numbers, so both blocks are written, here with the same figures.
    sysCase("CurrentDriveAndDriveCGiveBothBlocks",
            withConfig({"QQ9ZZZ", "0", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}),
            {.upload = defaultC}),
    sysCase("EachBlockShowsItsOwnDrive",
            withConfig({"QQ9ZZZ", "0", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}, currentDriveIsD),
            onCurrentDriveD({.upload = defaultC})),
    // A first character that is no digit selects the current drive, not the drive it names.
    sysCase("LetterDriveLineMeansTheCurrentDrive",
            withConfig({"QQ9ZZZ", "C", "C:", "UPLOAD", "N", "QQ9SYS", "N", "-"}, currentDriveIsD),
            onCurrentDriveD({.uploadDisk = "D:", .uploadDirectory = "D:\\UPLOAD"})),
    sysCase("UploadDriveThatNamesNoDrive",
            withConfig({"QQ9ZZZ", "3", "4", "UPLOAD", "N", "QQ9SYS", "N", "-"}),
            {.uploadDisk = "D:", .uploadDirectory = "D:\\UPLOAD", .upload = noDrive}),
    // Line 2 "12": only the 1 counts, drive A, which names no drive here.
    sysCase("SystemDriveThatNamesNoDrive",
            withConfig({"QQ9ZZZ", "12", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}),
            {.systemDisk = "A:", .systemDirectory = "A:\\", .system = noDrive, .upload = defaultC}),
    // Every setting empty: no station call, both drives the current drive, no directory.
    sysCase("EmptyConfig", withConfig({}), {.stationCall = "", .uploadDirectory = "C:\\"}),
    // No free memory still shows 65536, filled to 6; a huge disk's figure is written in full.
    sysCase("SmallMemoryAndAHugeDisk",
            [](TestPlatform& p) {
                p.freeMemory = 0;
                p.drives[3] = {"C:\\" + std::string(100, 'D'), 131072, 17592186044416};
            },
            {.memory = " 65536",
             .systemDirectory = "C:\\" + std::string(76, 'D'),
             .system = {"131072 byte (   0.13 Mbyte)", "17592185913344 byte ",
                        "17592186044416 byte (16777216.00 Mbyte)"}}),
    // Memory beyond 32 bits; a station call cut to 25; halves rounded away from zero.
    sysCase(
        "LargeMemoryLongStationCallAndRounding",
        withConfig({"QQ9ZZZ-STATION-WITH-A-VERY-LONG-NAME", "3", "3", "BBS\\FILES\\UPLOAD", "N",
                    "QQ9SYS", "N", "-"},
                   [](TestPlatform& p) {
                       p.freeMemory = 8589934592;
                       p.drives[3] = {"C:\\", 655360, 3150971};
                   }),
        {.stationCall = "QQ9ZZZ-STATION-WITH-A-VER",
         .memory = "8590000128",
         .systemDirectory = "C:\\",
         .system = {"655360 byte (   0.63 Mbyte)", "2495611 byte ", "3150971 byte (   3.01 Mbyte)"},
         .uploadDirectory = "C:\\BBS\\FILES\\UPLOAD"}),
};

NUMO_END_TO_END_SUITE(SystemReportCommand, sysCases);

}  // namespace
}  // namespace numo::testing
