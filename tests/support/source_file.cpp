#include "support/source_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace numo::testing {

std::string sourceFile(const std::string& relative) {
#ifdef _WIN32
    const std::string root = std::string("Z:") + NUMO_SOURCE_DIR;
#else
    const std::string root = NUMO_SOURCE_DIR;
#endif
    std::ifstream file(root + "/" + relative, std::ios::binary);
    EXPECT_TRUE(file.good()) << "cannot read " << relative;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace numo::testing
