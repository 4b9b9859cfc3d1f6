// Files of the source tree for the tests that read them back (the guides, the sample pages).
#pragma once

#include <string>

namespace numo::testing {

// The bytes of the file at `relative` in the source tree (under Wine the Linux root is drive
// Z:); a failed expectation when it cannot be read.
std::string sourceFile(const std::string& relative);

}  // namespace numo::testing
