#include "build/build_profile.h"

namespace numo {

// The DOS host keeps its files in the station directory itself; this earlier version has no
// Internet mail address.
const BuildProfile numoItDosProfile = {
    .deliverableName = "numo-it-dos",
    .language = Language::italian,
    .hostFlavour = HostFlavour::dosHost,
    .hostLogPath = "TSTHOST.LOG",
    .hostPgListPath = "TSTHOST.PGS",
    .versionText = "1.6",
    .monthText = "Novembre",
    .authorCall = "QQ0AAA",
    .packetRoute = "@QQ0OLD.IQQ.ITA.EU",
    .internetMail = nullptr,
    .mailLabel = "Mail: ",
};

}  // namespace numo
