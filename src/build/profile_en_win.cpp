/*
 * Supplies the fixed identity of the English build for the Windows host, as plain data.
 */
#include "build/build_profile.h"

namespace numo {

// The initialisers must follow the field order of BuildProfile, or this does not compile.
const BuildProfile numoEnWinProfile = {
    .deliverableName = "numo-en-win",
    .language = Language::english,
    .hostFlavour = HostFlavour::windowsHost,
    .hostLogPath = "SYSTEM\\TSTHWIN.LOG",
    .hostPgListPath = "SYSTEM\\TSTHWIN.PGS",
    .versionText = "1.6.1ew",
    .monthText = "February",
    .authorCall = "QQ0AAA",
    .packetRoute = "@QQ0BBS.IQQ.ITA.EU",
    .internetMail = "qq0aaa@example.org",
    .mailLabel = "Mail : ",
};

}  // namespace numo
