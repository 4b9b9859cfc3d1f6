/*
 * Supplies the identity of the Italian build for the Windows host.
 */
#include "build/build_profile.h"

namespace numo {

// The header's extern declaration gives this const external linkage; without it, other files could
// not link to it.
const BuildProfile numoItWinProfile = {
    .deliverableName = "numo-it-win",
    .language = Language::italian,
    .hostFlavour = HostFlavour::windowsHost,
    .hostLogPath = "SYSTEM\\TSTHWIN.LOG",
    .hostPgListPath = "SYSTEM\\TSTHWIN.PGS",
    .versionText = "1.6.1w",
    .monthText = "Febbraio",
    .authorCall = "QQ0AAA",
    .packetRoute = "@QQ0BBS.IQQ.ITA.EU",
    .internetMail = "qq0aaa@example.org",
    .mailLabel = "Mail:  ",
};

}  // namespace numo
