// The search for line ends against a byte-by-byte model, in the build's form and in the plain
// loop of the builds without a vector form: where the CRs are, in 64-byte blocks with any number
// of them, at the edges of blocks and in the last bytes of a piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/line_ends.h"

namespace numo {
namespace {

using Ends = std::vector<std::uint16_t>;

Ends model(const std::string& bytes) {
    Ends ends;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') ends.push_back(static_cast<std::uint16_t>(i));
    }
    return ends;
}

using LineEndSearch = std::size_t (*)(const char*, std::size_t, std::uint16_t*);

struct Form {
    const char* name;
    LineEndSearch search;
};

// The build's form and the plain loop, which is the build's form on processors without a vector
// form, forced here so that every machine runs it.
const Form forms[] = {{lineEndFormName, listLineEnds}, {"portable", listLineEndsPortably}};

// The bytes are copied into an allocation of exactly their size, `shift` bytes into it, so that a
// read past the end or an aligned load of a misaligned start shows under the address sanitizer.
// The list has the room it is promised, one offset per byte, and a guard behind it that must
// stay untouched in any build.
Ends search(LineEndSearch list, const std::string& bytes, std::size_t shift = 0) {
    constexpr std::size_t guard = 8;
    constexpr std::uint16_t unwritten = 0xFFFF;
    auto copy = std::make_unique<char[]>(shift + bytes.size());
    bytes.copy(copy.get() + shift, bytes.size());
    Ends ends(bytes.size() + guard, unwritten);
    const std::size_t count = list(copy.get() + shift, bytes.size(), ends.data());
    EXPECT_LE(count, bytes.size());
    EXPECT_EQ(Ends(ends.begin() + static_cast<std::ptrdiff_t>(bytes.size()), ends.end()),
              Ends(guard, unwritten));
    ends.resize(std::min(count, bytes.size()));
    return ends;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

struct LineEndCase {
    const char* name;
    std::string bytes;
};
void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

const LineEndCase lineEndCases[] = {
    {"Empty", ""},
    {"NoLineEnd", std::string(200, 'A')},
    {"CrLfLines", repeated("QQ1XYZ    12:00:00    01/03/1999\r\n", 40)},
    {"LoneCrAndLoneLf", "AB\rCD\nEF\r\r\n"},
    {"FirstAndLastByteOfBlocks",
     "\r" + std::string(62, 'x') + "\r\r" + std::string(62, 'y') + "\r"},
    {"EveryByteACr", std::string(300, '\r')},
    {"ThreeToEightPerBlock", repeated("ab\rc\r\r" + std::string(20, 'd') + "\r\r\r\r\r", 12)},
    {"CtrlZIsAnOrdinaryByte", "\x1A\rAB\r\x1A"},
    {"LastBytesOfAPiece", repeated("AB\r\n", 20) + "C\rD\r"},
    {"HighBytes", "\x8A\x8D\r\xC4\xC4\xFF\r\x0D\x8D"},
    {"ZeroBytes", std::string("\0\r\0\0\r", 5)},
};

class LineEndSearches : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndSearches, EveryFormFindsWhatTheModelFinds) {
    const LineEndCase& c = GetParam();
    for (const Form& form : forms) {
        for (std::size_t shift : {0u, 1u, 31u}) {
            SCOPED_TRACE(std::string(form.name) + ", start shifted by " + std::to_string(shift));
            EXPECT_EQ(search(form.search, c.bytes, shift), model(c.bytes));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEndSearches, ::testing::ValuesIn(lineEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineEndSearch, TheBuildHasTheFormOfItsProcessorFamily) {
#if defined(__x86_64__)
    EXPECT_STREQ(lineEndFormName, "sse2");
#elif defined(__aarch64__)
    EXPECT_STREQ(lineEndFormName, "neon");
#else
    EXPECT_STREQ(lineEndFormName, "portable");
#endif
}

TEST(LineEndSearch, RandomPiecesAgreeWithTheModel) {
    // Bytes drawn mostly from CR and LF, so that blocks hold every number of line ends.
    std::mt19937 random(1999);
    const char alphabet[] = {'\r', '\r', '\r', '\n', 'A', ' ', '\x8A', '\x1A'};
    for (int round = 0; round < 400; ++round) {
        const std::size_t size = random() % 700;
        std::string bytes(size, 'A');
        for (char& c : bytes) c = alphabet[random() % sizeof alphabet];
        const Ends expected = model(bytes);
        for (const Form& form : forms) {
            SCOPED_TRACE(std::string(form.name) + ", round " + std::to_string(round));
            EXPECT_EQ(search(form.search, bytes, round % 64), expected);
        }
    }
}

TEST(LineEndSearch, OffsetsReachTheLargestPiece) {
    std::string bytes(lineEndPieceLimit, 'A');
    bytes[255] = '\r';
    bytes[256] = '\r';
    bytes[lineEndPieceLimit - 1] = '\r';
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        EXPECT_EQ(search(form.search, bytes),
                  (Ends{255, 256, static_cast<std::uint16_t>(lineEndPieceLimit - 1)}));
    }
}

}  // namespace
}  // namespace numo
