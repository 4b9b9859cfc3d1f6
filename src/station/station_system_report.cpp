#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_text.h"
#include "station/station_commands.h"

namespace numo {
namespace {

// The labels of one drive block's three lines; the drive text follows each label directly.
struct DriveLabels {
    const char* free;
    const char* used;
    const char* size;
};

struct SystemReportTexts {
    const char* title;  // + stationCall + " PMS:"
    const char* date;
    const char* time;
    const char* memory;
    const char* systemDisk;
    const char* systemDirectory;
    DriveLabels systemBlock;  // 17 characters each
    const char* uploadDisk;
    const char* uploadDirectory;
    DriveLabels uploadBlock;  // 16 characters each; the Italian size label has no trailing space
    const char* version;
};

constexpr SystemReportTexts systemReportTexts[2] = {
    {
        .title = "Sistema in uso ",
        .date = "Data odierna        : ",
        .time = "Ora locale          : ",
        .memory = "Memoria libera RAM  : ",
        .systemDisk = "Disco sistema       : ",
        .systemDirectory = "Directory sistema   : ",
        .systemBlock = {"Spazio libero    ", "Spazio usato     ", "Dimensione disco "},
        .uploadDisk = "Disco di Upload     : ",
        .uploadDirectory = "Directory di Upload : ",
        .uploadBlock = {"Bytes liberi    ", "Spazio usato    ", "Dimensione disco"},
        .version = "Numo versione       : ",
    },
    {
        .title = "System in use ",
        .date = "Today date          : ",
        .time = "Local time          : ",
        .memory = "System memory free  : ",
        .systemDisk = "System disk         : ",
        .systemDirectory = "System directory    : ",
        .systemBlock = {"Bytes free       ", "Used space       ", "Disk size        "},
        .uploadDisk = "Upload disk         : ",
        .uploadDirectory = "Upload directory    : ",
        .uploadBlock = {"Bytes free      ", "Used space      ", "Disk size       "},
        .version = "Numo version        : ",
    },
};

constexpr std::uint64_t bytesPerMbyte = std::uint64_t{1024} * 1024;
constexpr std::int64_t memoryAllowance = 65536;  // the report has always shown free memory + 64K

}  // namespace

std::string formatMbytes(std::int64_t bytes) {
    // Integer arithmetic on the magnitude: exact decimal rounding for every 64-bit count, with
    // no overflow, not even for the most negative value.
    const std::uint64_t magnitude =
        bytes < 0 ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
    const std::uint64_t wholeMbytes = magnitude / bytesPerMbyte;
    const std::uint64_t rest = magnitude % bytesPerMbyte;
    const std::uint64_t hundredths =
        wholeMbytes * 100 + (rest * 100 + bytesPerMbyte / 2) / bytesPerMbyte;

    const std::uint64_t fraction = hundredths % 100;
    std::string text = bytes < 0 ? "-" : "";
    text += decimalText(static_cast<std::int64_t>(hundredths / 100));
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    return rightAligned(text, 7);
}

namespace {

// Three lines for drive `drive`: free bytes with megabytes, used bytes (total - free, a line
// with a trailing space and no megabytes), total bytes with megabytes. A number that names no
// drive shows -1, 0 and -1 bytes.
void printDriveBlock(const DriveLabels& labels, int drive, std::string_view driveText,
                     Platform& platform, Output& out) {
    // Each figure is asked for once, so that the used line agrees with the two others.
    const std::int64_t freeBytes = platform.driveFreeBytes(drive);
    const std::int64_t totalBytes = platform.driveTotalBytes(drive);
    const std::int64_t usedBytes = totalBytes - freeBytes;
    out.line(labels.free, driveText, " : ", decimalText(freeBytes), " byte (",
             formatMbytes(freeBytes), " Mbyte)");
    out.line(labels.used, driveText, " : ", decimalText(usedBytes), " byte ");
    out.line(labels.size, driveText, " : ", decimalText(totalBytes), " byte (",
             formatMbytes(totalBytes), " Mbyte)");
}

}  // namespace

void runSysCommand(const RunContext& context, const Config& config, Platform& platform,
                   Output& out) {
    const SystemReportTexts& texts = byLanguage(systemReportTexts, context.language);
    out.line(texts.title, config.stationCall, " PMS:");
    out.endLine();
    out.line(texts.date, context.dateText, ", ", context.dayName);
    out.line(texts.time, context.timeText);
    out.line(texts.memory,
             rightAligned(decimalText(platform.freeMemoryBytes() + memoryAllowance), 6), " byte");
    out.line(texts.systemDisk, config.systemDiskText);
    out.line(texts.systemDirectory, config.systemDirectory);
    printDriveBlock(texts.systemBlock, config.systemDrive, config.systemDiskText, platform, out);
    out.line(texts.uploadDisk, config.uploadDiskText);
    out.line(texts.uploadDirectory, config.uploadDiskText, "\\", config.uploadDirectory);
    // Decided by the numbers, not by the drives they stand for: 0 and 3 both give a block.
    if (config.uploadDrive != config.systemDrive) {
        printDriveBlock(texts.uploadBlock, config.uploadDrive, config.uploadDiskText, platform,
                        out);
    }
    out.line(texts.version, context.versionText, " - ", context.monthText);
    out.endLine();
}

}  // namespace numo
