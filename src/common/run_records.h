// The plain records one run is made of. Start-up fills them; the commands read them (COUNT
// alone writes one field, commandWord, while its loop runs).
#pragma once

#include <cstdint>
#include <string>

#include "build/build_profile.h"

namespace numo {

// Filled once at start-up from the clock, the command line and the build profile. Every text is
// cut to its maximum length when stored.
struct RunContext {
    static constexpr std::size_t wordLimit = 10;

    std::string callerCall;    // parameter 1, SSID cut, letter case as passed (10)
    std::string commandWord;   // parameter 3, upper-cased (10)
    std::string argument1;     // parameter 4, upper-cased (10)
    std::string argument2;     // parameter 5, upper-cased (10)
    std::string rawArgument1;  // parameter 4 exactly as passed, not cut: some headers print it
    std::string dateText;      // dd/mm/yyyy
    std::string timeText;      // hh:mm:ss
    std::string dayName;       // in the build's language (20)
    std::string versionText;   // (10)
    std::string monthText;     // (10)
    std::string authorCall;    // (6)
    std::string packetMail;    // authorCall and the packet route (68)
    std::string mailLabel;     // label of VER's packet-mail line
    std::string internetMail;  // (68), empty when the build has none
    bool hasInternetMail = false;
    Language language = Language::italian;
};

// Fixed relative paths of every file NUMO uses, "\" between directory and name.
struct PathTable {
    std::string registerDir;      // REGISTER\ .
    std::string pgDir;            // PG\ .
    std::string hostLogPath;      // from the build profile
    std::string registerPath;     // REGISTER\REGISTER.DBU
    std::string stationCardPath;  // PG\INFO.TXT
    std::string hostPgListPath;   // from the build profile
    std::string configPath;       // PG\NUMO.CFG
    std::string activityLogPath;  // PG\NUMO.LOG
    std::string serverListPath;   // PG\NUMO.SRV
};

// What standard output is written in: the CP437 of every station file, or, for clients that do
// not show CP437, its UTF-8 or one ASCII character per CP437 character.
enum class CharacterSet : std::uint8_t { cp437, utf8, ascii };

// The settings of PG\NUMO.CFG, one per line, taken by position. Lines 10 to 12 are off when the
// file lacks them or they are empty, so a classic eight- or nine-line file behaves as it always
// did.
struct Config {
    std::string stationCall;           // line 1 (25)
    std::int16_t systemDrive = 0;      // line 2, first character: 0 current drive, 1 A, 2 B ...
    std::string systemDirectory;       // current directory of systemDrive (79)
    std::string systemDiskText;        // first two characters of systemDirectory
    std::int16_t uploadDrive = 0;      // line 3, first character
    std::string uploadDiskText;        // first two characters of uploadDrive's directory
    std::string uploadDirectory;       // line 4 (30)
    bool gateEnabled = false;          // line 5 begins with Y or y
    std::string sysopCall;             // line 6 (25)
    std::string privacyFlag;           // line 7 (1)
    std::string privilegedAuthorCall;  // line 9 (25); the build's authorCall when there is none
    std::uint16_t answerLimit = 0;     // line 10 (4), its leading digits; 0 = no limit
    bool listingPrivacy = false;       // line 11 (1) is Y or y: listings for privileged callers
    CharacterSet outputCharacters = CharacterSet::cp437;  // line 12 (5), its first character
};

// Counters and one-shot flags that the commands share, with their values at dispatch.
struct QueryState {
    std::int64_t matchCount = 0;  // wide, so that totals above 32767 print true
    bool firstMatchPending = true;
    bool countOnly = false;
    bool allHeaderPending = true;
    bool dateHeaderPending = true;
};

}  // namespace numo
