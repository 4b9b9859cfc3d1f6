#include "support/end_to_end.h"

namespace numo::testing {

void PrintTo(const EndToEndCase& c, std::ostream* os) {
    *os << c.name;
}

std::string bannerOf(const BuildProfile& profile) {
    const bool english = profile.language == Language::english;
    return crlfLines({std::string("NUMO v.") + profile.versionText + " - " + profile.authorCall, "",
                      english ? "type \"NUMO ?\" to HELP." : "dai \"NUMO ?\" per avere AIUTO.",
                      ""});
}

std::string expectedOutput(const EndToEndCase& c, const NamedProfile& profile) {
    const std::vector<std::string>* lines = &c.italian;
    if (profile.profile->language == Language::english) {
        lines = &c.english;
    } else if (profile.profile == &numoItDosProfile && c.itDos) {
        lines = &*c.itDos;
    }
    return bannerOf(*profile.profile) + crlfLines(*lines);
}

void checkEndToEnd(const EndToEndCase& c, const NamedProfile& profile) {
    TestPlatform platform;
    writeDefaultStation(platform);
    if (c.station) c.station(platform);
    const RunResult result = runInProcess(*profile.profile, platform, c.parameters);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_BYTES_EQ(expectedOutput(c, profile), result.output);
}

std::string endToEndName(const ::testing::TestParamInfo<EndToEndParam>& info) {
    return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
}

}  // namespace numo::testing
