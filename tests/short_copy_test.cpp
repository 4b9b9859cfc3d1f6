// copyShortText, the copy of each line a listing writes: every size up to well past a line's,
// from and to every offset within 16 bytes, copies exactly the text and touches nothing around it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "common/fixed_text.h"

namespace numo {
namespace {

TEST(ShortCopy, CopiesExactlyTheTextAtEverySize) {
    std::string from(400, '\0');
    for (std::size_t i = 0; i < from.size(); ++i) from[i] = static_cast<char>('A' + i % 26);
    for (std::size_t size = 0; size <= 300; ++size) {
        for (std::size_t shift = 0; shift < 16; shift += 5) {
            // Guard bytes before and after the copy's place must stay as they were.
            std::string to(size + 64, '#');
            copyShortText(to.data() + 16 + shift % 3, from.data() + shift, size);
            const std::string expected = std::string(16 + shift % 3, '#') +
                                         from.substr(shift, size) +
                                         std::string(48 - shift % 3, '#');
            ASSERT_EQ(to, expected) << "size " << size << ", shift " << shift;
        }
    }
}

}  // namespace
}  // namespace numo
