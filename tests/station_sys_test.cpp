// SYS: the system report with its drive blocks, and the megabyte figures.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/cp437.h"
#include "station/system_report.h"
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

// The DOS build's report differs from the Windows build's in its version line alone.
std::vector<std::string> asDos(std::vector<std::string> lines) {
    for (std::string& line : lines) {
        if (line.rfind("Numo versione", 0) == 0) line = "Numo versione       : 1.6 - Novembre";
    }
    return lines;
}

EndToEndCase sysCase(std::string name, std::function<void(TestPlatform&)> station,
                     std::vector<std::string> italian, std::vector<std::string> english) {
    std::vector<std::string> dos = asDos(italian);
    return {std::move(name),    {"QQ1XYZ", "x", "SYS"}, std::move(station),
            std::move(italian), std::move(english),     std::move(dos)};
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

const std::vector<EndToEndCase> sysCases = {
    sysCase(
        "SameDriveHasNoUploadBlock", {},
        {"Sistema in uso QQ9ZZZ PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
         "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
         "Disco sistema       : C:", "Directory sistema   : C:\\HOST",
         "Spazio libero    C: : 104857600 byte ( 100.00 Mbyte)",
         "Spazio usato     C: : 2042626048 byte ",
         "Dimensione disco C: : 2147483648 byte (2048.00 Mbyte)", "Disco di Upload     : C:",
         "Directory di Upload : C:\\UPLOAD", "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ PMS:", "", "Today date          : 01/03/1999, Monday",
         "Local time          : 09:07:30", "System memory free  : 577536 byte",
         "System disk         : C:", "System directory    : C:\\HOST",
         "Bytes free       C: : 104857600 byte ( 100.00 Mbyte)",
         "Used space       C: : 2042626048 byte ",
         "Disk size        C: : 2147483648 byte (2048.00 Mbyte)", "Upload disk         : C:",
         "Upload directory    : C:\\UPLOAD", "Numo version        : 1.6.1ew - February", ""}),
    // 0 and 3 are different numbers, so both blocks are written, here with the same figures.
    sysCase(
        "CurrentDriveAndDriveCGiveBothBlocks",
        withConfig({"QQ9ZZZ", "0", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}),
        {"Sistema in uso QQ9ZZZ PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
         "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
         "Disco sistema       : C:", "Directory sistema   : C:\\HOST",
         "Spazio libero    C: : 104857600 byte ( 100.00 Mbyte)",
         "Spazio usato     C: : 2042626048 byte ",
         "Dimensione disco C: : 2147483648 byte (2048.00 Mbyte)", "Disco di Upload     : C:",
         "Directory di Upload : C:\\UPLOAD", "Bytes liberi    C: : 104857600 byte ( 100.00 Mbyte)",
         "Spazio usato    C: : 2042626048 byte ",
         "Dimensione discoC: : 2147483648 byte (2048.00 Mbyte)",
         "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ PMS:", "", "Today date          : 01/03/1999, Monday",
         "Local time          : 09:07:30", "System memory free  : 577536 byte",
         "System disk         : C:", "System directory    : C:\\HOST",
         "Bytes free       C: : 104857600 byte ( 100.00 Mbyte)",
         "Used space       C: : 2042626048 byte ",
         "Disk size        C: : 2147483648 byte (2048.00 Mbyte)", "Upload disk         : C:",
         "Upload directory    : C:\\UPLOAD", "Bytes free      C: : 104857600 byte ( 100.00 Mbyte)",
         "Used space      C: : 2042626048 byte ",
         "Disk size       C: : 2147483648 byte (2048.00 Mbyte)",
         "Numo version        : 1.6.1ew - February", ""}),
    sysCase(
        "EachBlockShowsItsOwnDrive",
        withConfig({"QQ9ZZZ", "0", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}, currentDriveIsD),
        {"Sistema in uso QQ9ZZZ PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
         "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
         "Disco sistema       : D:", "Directory sistema   : D:\\BBS",
         "Spazio libero    D: : 1048576 byte (   1.00 Mbyte)",
         "Spazio usato     D: : 1048576 byte ",
         "Dimensione disco D: : 2097152 byte (   2.00 Mbyte)", "Disco di Upload     : C:",
         "Directory di Upload : C:\\UPLOAD", "Bytes liberi    C: : 104857600 byte ( 100.00 Mbyte)",
         "Spazio usato    C: : 2042626048 byte ",
         "Dimensione discoC: : 2147483648 byte (2048.00 Mbyte)",
         "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ PMS:", "", "Today date          : 01/03/1999, Monday",
         "Local time          : 09:07:30", "System memory free  : 577536 byte",
         "System disk         : D:", "System directory    : D:\\BBS",
         "Bytes free       D: : 1048576 byte (   1.00 Mbyte)",
         "Used space       D: : 1048576 byte ",
         "Disk size        D: : 2097152 byte (   2.00 Mbyte)", "Upload disk         : C:",
         "Upload directory    : C:\\UPLOAD", "Bytes free      C: : 104857600 byte ( 100.00 Mbyte)",
         "Used space      C: : 2042626048 byte ",
         "Disk size       C: : 2147483648 byte (2048.00 Mbyte)",
         "Numo version        : 1.6.1ew - February", ""}),
    // A first character that is no digit selects the current drive, not the drive it names.
    sysCase(
        "LetterDriveLineMeansTheCurrentDrive",
        withConfig({"QQ9ZZZ", "C", "C:", "UPLOAD", "N", "QQ9SYS", "N", "-"}, currentDriveIsD),
        {"Sistema in uso QQ9ZZZ PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
         "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
         "Disco sistema       : D:", "Directory sistema   : D:\\BBS",
         "Spazio libero    D: : 1048576 byte (   1.00 Mbyte)",
         "Spazio usato     D: : 1048576 byte ",
         "Dimensione disco D: : 2097152 byte (   2.00 Mbyte)", "Disco di Upload     : D:",
         "Directory di Upload : D:\\UPLOAD", "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ PMS:", "", "Today date          : 01/03/1999, Monday",
         "Local time          : 09:07:30", "System memory free  : 577536 byte",
         "System disk         : D:", "System directory    : D:\\BBS",
         "Bytes free       D: : 1048576 byte (   1.00 Mbyte)",
         "Used space       D: : 1048576 byte ",
         "Disk size        D: : 2097152 byte (   2.00 Mbyte)", "Upload disk         : D:",
         "Upload directory    : D:\\UPLOAD", "Numo version        : 1.6.1ew - February", ""}),
    sysCase(
        "UploadDriveThatNamesNoDrive",
        withConfig({"QQ9ZZZ", "3", "4", "UPLOAD", "N", "QQ9SYS", "N", "-"}),
        {"Sistema in uso QQ9ZZZ PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
         "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
         "Disco sistema       : C:", "Directory sistema   : C:\\HOST",
         "Spazio libero    C: : 104857600 byte ( 100.00 Mbyte)",
         "Spazio usato     C: : 2042626048 byte ",
         "Dimensione disco C: : 2147483648 byte (2048.00 Mbyte)", "Disco di Upload     : D:",
         "Directory di Upload : D:\\UPLOAD", "Bytes liberi    D: : -1 byte (  -0.00 Mbyte)",
         "Spazio usato    D: : 0 byte ", "Dimensione discoD: : -1 byte (  -0.00 Mbyte)",
         "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ PMS:", "", "Today date          : 01/03/1999, Monday",
         "Local time          : 09:07:30", "System memory free  : 577536 byte",
         "System disk         : C:", "System directory    : C:\\HOST",
         "Bytes free       C: : 104857600 byte ( 100.00 Mbyte)",
         "Used space       C: : 2042626048 byte ",
         "Disk size        C: : 2147483648 byte (2048.00 Mbyte)", "Upload disk         : D:",
         "Upload directory    : D:\\UPLOAD", "Bytes free      D: : -1 byte (  -0.00 Mbyte)",
         "Used space      D: : 0 byte ", "Disk size       D: : -1 byte (  -0.00 Mbyte)",
         "Numo version        : 1.6.1ew - February", ""}),
    // Line 2 "12": only the 1 counts, drive A, which names no drive here.
    sysCase(
        "SystemDriveThatNamesNoDrive",
        withConfig({"QQ9ZZZ", "12", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"}),
        {"Sistema in uso QQ9ZZZ PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
         "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
         "Disco sistema       : A:", "Directory sistema   : A:\\",
         "Spazio libero    A: : -1 byte (  -0.00 Mbyte)", "Spazio usato     A: : 0 byte ",
         "Dimensione disco A: : -1 byte (  -0.00 Mbyte)", "Disco di Upload     : C:",
         "Directory di Upload : C:\\UPLOAD", "Bytes liberi    C: : 104857600 byte ( 100.00 Mbyte)",
         "Spazio usato    C: : 2042626048 byte ",
         "Dimensione discoC: : 2147483648 byte (2048.00 Mbyte)",
         "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ PMS:", "", "Today date          : 01/03/1999, Monday",
         "Local time          : 09:07:30", "System memory free  : 577536 byte",
         "System disk         : A:", "System directory    : A:\\",
         "Bytes free       A: : -1 byte (  -0.00 Mbyte)", "Used space       A: : 0 byte ",
         "Disk size        A: : -1 byte (  -0.00 Mbyte)", "Upload disk         : C:",
         "Upload directory    : C:\\UPLOAD", "Bytes free      C: : 104857600 byte ( 100.00 Mbyte)",
         "Used space      C: : 2042626048 byte ",
         "Disk size       C: : 2147483648 byte (2048.00 Mbyte)",
         "Numo version        : 1.6.1ew - February", ""}),
    // Every setting empty: no station call, both drives the current drive, no directory.
    sysCase("EmptyConfig", withConfig({}),
            {"Sistema in uso  PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
             "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
             "Disco sistema       : C:", "Directory sistema   : C:\\HOST",
             "Spazio libero    C: : 104857600 byte ( 100.00 Mbyte)",
             "Spazio usato     C: : 2042626048 byte ",
             "Dimensione disco C: : 2147483648 byte (2048.00 Mbyte)", "Disco di Upload     : C:",
             "Directory di Upload : C:\\", "Numo versione       : 1.6.1w - Febbraio", ""},
            {"System in use  PMS:", "", "Today date          : 01/03/1999, Monday",
             "Local time          : 09:07:30", "System memory free  : 577536 byte",
             "System disk         : C:", "System directory    : C:\\HOST",
             "Bytes free       C: : 104857600 byte ( 100.00 Mbyte)",
             "Used space       C: : 2042626048 byte ",
             "Disk size        C: : 2147483648 byte (2048.00 Mbyte)", "Upload disk         : C:",
             "Upload directory    : C:\\", "Numo version        : 1.6.1ew - February", ""}),
    // No free memory still shows 65536, filled to 6; a huge disk's figure is written in full.
    sysCase(
        "SmallMemoryAndAHugeDisk",
        [](TestPlatform& p) {
            p.freeMemory = 0;
            p.drives[3] = {"C:\\" + std::string(100, 'D'), 131072, 17592186044416};
        },
        {"Sistema in uso QQ9ZZZ PMS:", "", "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE,
         "Ora locale          : 09:07:30", "Memoria libera RAM  :  65536 byte",
         "Disco sistema       : C:", "Directory sistema   : C:\\" + std::string(76, 'D'),
         "Spazio libero    C: : 131072 byte (   0.13 Mbyte)",
         "Spazio usato     C: : 17592185913344 byte ",
         "Dimensione disco C: : 17592186044416 byte (16777216.00 Mbyte)",
         "Disco di Upload     : C:", "Directory di Upload : C:\\UPLOAD",
         "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ PMS:", "", "Today date          : 01/03/1999, Monday",
         "Local time          : 09:07:30", "System memory free  :  65536 byte",
         "System disk         : C:", "System directory    : C:\\" + std::string(76, 'D'),
         "Bytes free       C: : 131072 byte (   0.13 Mbyte)",
         "Used space       C: : 17592185913344 byte ",
         "Disk size        C: : 17592186044416 byte (16777216.00 Mbyte)",
         "Upload disk         : C:", "Upload directory    : C:\\UPLOAD",
         "Numo version        : 1.6.1ew - February", ""}),
    // Memory beyond 32 bits; a station call cut to 25; halves rounded away from zero.
    sysCase(
        "LargeMemoryLongStationCallAndRounding",
        withConfig({"QQ9ZZZ-STATION-WITH-A-VERY-LONG-NAME", "3", "3", "BBS\\FILES\\UPLOAD", "N",
                    "QQ9SYS", "N", "-"},
                   [](TestPlatform& p) {
                       p.freeMemory = 8589934592;
                       p.drives[3] = {"C:\\", 655360, 3150971};
                   }),
        {"Sistema in uso QQ9ZZZ-STATION-WITH-A-VER PMS:", "",
         "Data odierna        : 01/03/1999, Luned" CP437_I_GRAVE, "Ora locale          : 09:07:30",
         "Memoria libera RAM  : 8590000128 byte",
         "Disco sistema       : C:", "Directory sistema   : C:\\",
         "Spazio libero    C: : 655360 byte (   0.63 Mbyte)", "Spazio usato     C: : 2495611 byte ",
         "Dimensione disco C: : 3150971 byte (   3.01 Mbyte)",
         "Disco di Upload     : C:", "Directory di Upload : C:\\BBS\\FILES\\UPLOAD",
         "Numo versione       : 1.6.1w - Febbraio", ""},
        {"System in use QQ9ZZZ-STATION-WITH-A-VER PMS:", "",
         "Today date          : 01/03/1999, Monday", "Local time          : 09:07:30",
         "System memory free  : 8590000128 byte",
         "System disk         : C:", "System directory    : C:\\",
         "Bytes free       C: : 655360 byte (   0.63 Mbyte)", "Used space       C: : 2495611 byte ",
         "Disk size        C: : 3150971 byte (   3.01 Mbyte)",
         "Upload disk         : C:", "Upload directory    : C:\\BBS\\FILES\\UPLOAD",
         "Numo version        : 1.6.1ew - February", ""}),
};

NUMO_END_TO_END_SUITE(SystemReportCommand, sysCases);

}  // namespace
}  // namespace numo::testing
