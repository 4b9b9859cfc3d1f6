// Table-driven end-to-end cases: each case runs in-process for all three deliverables over the
// default station, and the whole output is compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/station.h"
#include "support/test_platform.h"

namespace numo::testing {

struct EndToEndCase {
    std::string name;                               // a valid test name: letters and digits
    std::vector<std::string> parameters;            // the command line from parameter 1 on
    std::function<void(TestPlatform&)> station;     // changes to the default station, if any
    std::vector<std::string> italian;               // lines after the banner, numo-it-win
    std::vector<std::string> english;               // lines after the banner, numo-en-win
    std::optional<std::vector<std::string>> itDos;  // numo-it-dos when it differs from it-win
    int exitCode = 0;
};

// Names the case in GoogleTest's messages instead of dumping its bytes.
void PrintTo(const EndToEndCase& c, std::ostream* os);

// The four banner lines of a deliverable.
std::string bannerOf(const BuildProfile& profile);

// The bytes a case expects from a deliverable: the banner, then its lines.
std::string expectedOutput(const EndToEndCase& c, const NamedProfile& profile);

// Runs the case and compares the exit code and the whole output.
void checkEndToEnd(const EndToEndCase& c, const NamedProfile& profile);

using EndToEndParam = std::tuple<EndToEndCase, NamedProfile>;

std::string endToEndName(const ::testing::TestParamInfo<EndToEndParam>& info);

}  // namespace numo::testing

// Defines a parameterised suite running every case of `cases` (a std::vector<EndToEndCase>)
// for every deliverable.
#define NUMO_END_TO_END_SUITE(Suite, cases)                                               \
    class Suite : public ::testing::TestWithParam<::numo::testing::EndToEndParam> {};     \
    TEST_P(Suite, WholeOutput) {                                                          \
        ::numo::testing::checkEndToEnd(std::get<0>(GetParam()), std::get<1>(GetParam())); \
    }                                                                                     \
    INSTANTIATE_TEST_SUITE_P(                                                             \
        AllDeliverables, Suite,                                                           \
        ::testing::Combine(::testing::ValuesIn(cases),                                    \
                           ::testing::ValuesIn(::numo::testing::allProfiles())),          \
        ::numo::testing::endToEndName)
