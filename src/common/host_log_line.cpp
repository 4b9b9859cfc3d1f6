#include "common/host_log_line.h"

namespace numo {

bool WantedCall::fieldIs(std::string_view lineText) const {
    return callField(lineText) == call_;
}

}  // namespace numo
