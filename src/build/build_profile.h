// The compile-time identity of a deliverable: its language, where its host keeps the host files,
// and its version and mail texts. Each deliverable links exactly one of the constants below;
// the core reads the fields and never asks which deliverable it is.
#pragma once

namespace numo {

enum class Language { italian = 0, english = 1 };

enum class HostFlavour { windowsHost, dosHost };

struct BuildProfile {
    const char* deliverableName;  // e.g. "numo-it-win"
    Language language;
    HostFlavour hostFlavour;
    const char* hostLogPath;     // host connection log, "\" path from the station directory
    const char* hostPgListPath;  // host PG list
    const char* versionText;     // at most 10 characters
    const char* monthText;       // at most 10 characters
    const char* authorCall;      // 6 characters
    const char* packetRoute;     // "@" and the home BBS route, appended to authorCall
    const char* internetMail;    // nullptr: the build has no Internet mail line
    const char* mailLabel;       // label of VER's packet-mail line
};

extern const BuildProfile numoItWinProfile;
extern const BuildProfile numoItDosProfile;
extern const BuildProfile numoEnWinProfile;

// Picks a language's entry from a table written side by side as {Italian, English}.
template <class Texts>
const Texts& byLanguage(const Texts (&table)[2], Language language) {
    return table[static_cast<int>(language)];
}

}  // namespace numo
