// The search for line ends, in every form this processor can run, against a byte-by-byte model:
// where the CRs are, how a Ctrl-Z ends what is looked at, and blocks with any number of line ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/line_ends.h"

namespace numo {
namespace {

struct Found {
    std::size_t end;
    std::vector<std::uint16_t> ends;
    friend bool operator==(const Found&, const Found&) = default;
};
void PrintTo(const Found& found, std::ostream* os) {
    *os << "end " << found.end << ", ends {";
    for (std::uint16_t at : found.ends) *os << " " << at;
    *os << " }";
}

Found model(const std::string& bytes) {
    Found found{bytes.size(), {}};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1A') return {i, found.ends};
        if (bytes[i] == '\r') found.ends.push_back(static_cast<std::uint16_t>(i));
    }
    return found;
}

// The bytes are copied into an allocation of exactly their size, `shift` bytes into it, so that a
// read past the end or an aligned load of a misaligned start shows under the address sanitizer.
Found search(LineEndSearch find, const std::string& bytes, std::size_t shift = 0) {
    auto copy = std::make_unique<char[]>(shift + bytes.size());
    bytes.copy(copy.get() + shift, bytes.size());
    std::vector<std::uint16_t> ends(lineEndRoomFor(bytes.size()), 0xFFFF);
    std::size_t count = 12345;
    const std::size_t end = find(copy.get() + shift, bytes.size(), ends.data(), count);
    EXPECT_LE(count, bytes.size());
    ends.resize(count);
    return {end, ends};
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
    {"CtrlZFirst", "\x1A\rAB\r"},
    {"CtrlZEndsTheFirstBlock", std::string(63, '\r') + "\x1A\r\r"},
    {"CtrlZStartsTheSecondBlock", std::string(64, '\r') + "\x1A\r\r"},
    {"CtrlZInTheLastBytes", repeated("AB\r\n", 20) + "C\x1A\rD\r"},
    {"CrsAfterCtrlZAreNotLooked", "AB\r\x1A\r\x1A\r"},
    {"HighBytes", "\x8A\x8D\r\xC4\xC4\xFF\r\x0D\x8D"},
    {"ZeroBytes", std::string("\0\r\0\0\r", 5)},
};

class LineEndSearches : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndSearches, EveryFormFindsWhatTheModelFinds) {
    const LineEndCase& c = GetParam();
    for (const NamedLineEndSearch& form : lineEndSearches()) {
        for (std::size_t shift : {0u, 1u, 31u}) {
            SCOPED_TRACE(std::string(form.name) + ", start shifted by " + std::to_string(shift));
            EXPECT_EQ(search(form.search, c.bytes, shift), model(c.bytes));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEndSearches, ::testing::ValuesIn(lineEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineEndSearch, TheChosenFormsAreAmongThoseChecked) {
    const auto forms = lineEndSearches();
    ASSERT_FALSE(forms.empty());
    EXPECT_STREQ(forms.front().name, "portable");
    const auto checked = [&](LineEndSearch search) {
        for (const auto& form : forms) {
            if (form.search == search) return true;
        }
        return false;
    };
    EXPECT_TRUE(checked(firstLineEndSearch()));
    EXPECT_TRUE(checked(widestLineEndSearch()));
}

TEST(LineEndSearch, RandomPiecesAgreeWithTheModel) {
    // Bytes drawn mostly from CR, LF and Ctrl-Z, so that blocks hold every number of line ends.
    std::mt19937 random(1999);
    const char alphabet[] = {'\r', '\r', '\r', '\n', 'A', ' ', '\x8A', '\x1A'};
    for (int round = 0; round < 400; ++round) {
        const std::size_t size = random() % 700;
        std::string bytes(size, 'A');
        const bool withCtrlZ = round % 4 == 0;
        for (char& c : bytes) {
            c = alphabet[random() % (withCtrlZ ? 8 : 7)];
        }
        const Found expected = model(bytes);
        for (const NamedLineEndSearch& form : lineEndSearches()) {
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
    for (const NamedLineEndSearch& form : lineEndSearches()) {
        SCOPED_TRACE(form.name);
        const Found found = search(form.search, bytes);
        EXPECT_EQ(found, (Found{lineEndPieceLimit,
                                {255, 256, static_cast<std::uint16_t>(lineEndPieceLimit - 1)}}));
    }
}

}  // namespace
}  // namespace numo
