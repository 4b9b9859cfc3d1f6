// Fuzz target for the shared text reader: for every limit the program reads with, the lines read
// through any chunking of the file, one at a time or in one scan, equal those of a plain
// byte-by-byte model of the rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_reader.h"
#include "support/memory_io.h"

namespace {

constexpr std::size_t limits[] = {1, 6, 7, 10, 15, 25, 30, 60, 68, 79, 255};

// The reading rules, one byte at a time.
std::vector<std::string> modelLines(const std::string& bytes,
                                    const std::vector<std::size_t>& limitOf) {
    const std::string data = bytes.substr(0, bytes.find('\x1A'));
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < data.size()) {
        const std::size_t limit = limitOf[lines.size() % limitOf.size()];
        std::string text;
        while (pos < data.size() && data[pos] != '\r' && text.size() < limit) text += data[pos++];
        while (pos < data.size() && data[pos] != '\r') ++pos;
        if (pos < data.size()) {
            ++pos;
            if (pos < data.size() && data[pos] == '\n') ++pos;
        }
        lines.push_back(text);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::size_t readerChunk =
        data[1] < 128 ? 1 + data[1] % 300 : numo::TextReader::defaultChunkSize;
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::vector<std::vector<std::size_t>> limitSets;
    for (std::size_t limit : limits) limitSets.push_back({limit});
    limitSets.push_back({79, 79, 79, 30, 79, 30, 79, 79});  // a register record
    limitSets.push_back({79, 68, 30, 30, 30, 30, 30, 30});  // limits falling from line to line
    for (const auto& limitOf : limitSets) {
        numo::TextReader reader(std::make_unique<numo::testing::MemoryInputFile>(bytes, piece),
                                "FUZZ", readerChunk);
        std::vector<std::string> lines;
        while (!reader.atEnd())
            lines.emplace_back(reader.readLine(limitOf[lines.size() % limitOf.size()]));
        if (!reader.readLine(79).empty() || !reader.atEnd()) std::abort();
        if (lines != modelLines(bytes, limitOf)) std::abort();
        if (limitOf.size() > 1) continue;

        // The whole-file scan gives the same lines, also after a few read one at a time.
        numo::TextReader scanned(std::make_unique<numo::testing::MemoryInputFile>(bytes, piece),
                                 "FUZZ", readerChunk);
        std::vector<std::string> scannedLines;
        for (std::size_t first = data[0] % 4; first > 0 && !scanned.atEnd(); --first) {
            scannedLines.emplace_back(scanned.readLine(limitOf[0]));
        }
        scanned.forEachLine(limitOf[0],
                            [&](std::string_view text) { scannedLines.emplace_back(text); });
        if (!scanned.atEnd() || scannedLines != lines) std::abort();
    }
    return 0;
}
