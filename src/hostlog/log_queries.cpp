#include "hostlog/log_queries.h"

namespace numo {

// Filled by the connection-log work; until then these answer nothing after the banner.
void runDatedQuery(RunContext&, QueryState&, TextReader&, Output&) {}
void runCallHistory(RunContext&, QueryState&, TextReader&, Output&) {}

}  // namespace numo
