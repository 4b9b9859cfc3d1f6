/*
 * Builds a small station out of TestPlatform::writeFile calls. Each call replaces the whole file,
 * so writeDefaultStation has to come first and a test's own content after it.
 */
#include "support/station.h"

namespace numo::testing {

std::string defaultConfig() {
    return crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", "N", "QQ9SYS", "N", "-"});
}

void setHostLog(TestPlatform& platform, std::string_view bytes) {
    platform.writeFile("SYSTEM\\TSTHWIN.LOG", bytes);
    platform.writeFile("TSTHOST.LOG", bytes);
}

void setHostPgList(TestPlatform& platform, std::string_view bytes) {
    platform.writeFile("SYSTEM\\TSTHWIN.PGS", bytes);
    platform.writeFile("TSTHOST.PGS", bytes);
}

void writeDefaultStation(TestPlatform& platform) {
    platform.writeFile("PG\\NUMO.CFG", defaultConfig());
    // The first entry carries the default clock's own day, about six minutes before its 09:07:30,
    // and the second the day before, so a run sees one entry of today and one older.
    setHostLog(platform, crlfLines({
                             "QQ1XYZ-2  14:02:11    01/03/1999 09:01 00:05:12",
                             "QQ2ABC    10:00:00    28/02/1999 10:00 00:01:00",
                         }));
    platform.writeFile("REGISTER\\REGISTER.DBU", crlfLines({"1", "QQ1XYZ", "MARIO", "ROSSI", "ROMA",
                                                            "00100", "QQ0BBS", "JN61FW"}));
    platform.writeFile("PG\\INFO.TXT", crlfLines({"QQ9ZZZ", "Station name"}));
    setHostPgList(platform, crlfLines({"NUMO     Station information"}));
    platform.writeFile("PG\\NUMO.SRV", crlfLines({"REQDIR   Directory server"}));
}

}  // namespace numo::testing
