// How the SysOp's texts are laid out for an 80-column console: a line too wide goes on at its
// indent, broken at a space, or inside a word where no space fits.
#include <gtest/gtest.h>

#include <string>

#include "startup/sysop_texts.h"

namespace numo {
namespace {

TEST(WrappedLines, KeepEveryLineWithinTheConsole) {
    const std::string a79(79, 'a');
    const std::string words = "  error:   " + std::string(60, 'w') + " second third fourth";
    const struct {
        const char* name;
        std::string text;
        std::size_t indent;
        std::string lines;
    } cases[] = {
        {"Short", "a short line", 4, "a short line\n"},
        {"ExactlyTheWidth", a79, 2, a79 + "\n"},
        {"BrokenAtTheLastSpaceThatFits", words, 11,
         "  error:   " + std::string(60, 'w') + " second\n           third fourth\n"},
        {"AWordLongerThanALine", std::string(100, 'x'), 2,
         std::string(79, 'x') + "\n  " + std::string(21, 'x') + "\n"},
        {"SpacesOfTheIndentNeverBreak", "  label" + std::string(25, ' ') + std::string(60, 'v'), 32,
         "  label" + std::string(25, ' ') + std::string(47, 'v') + "\n" + std::string(32, ' ') +
             std::string(13, 'v') + "\n"},
        {"ACharacterIsNeverSplit", std::string(78, 'a') + "\xC3\xA0\xC3\xA8", 0,
         std::string(78, 'a') + "\xC3\xA0\n\xC3\xA8\n"},
        {"ANewLineStartsALineAtTheIndent", "convert it:\nsed -i FILE", 4,
         "convert it:\n    sed -i FILE\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wrappedLines(c.text, c.indent), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace numo
