#include "register/reg_command.h"

namespace numo {

// Filled by the register work; until then REG answers nothing after the banner.
void runRegCommand(const RunContext&, const Config&, QueryState&, TextReader&, TextReader&,
                   Output&) {}

}  // namespace numo
