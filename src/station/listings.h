// The listings of PG (the host's PG list) and SERV (PG\NUMO.SRV): a file shown line by line.
#pragma once

#include <string_view>

#include "common/output.h"
#include "common/text_reader.h"

namespace numo {

// Writes `header` stationCall " PMS: " as one line, an empty line, then every line of the file
// cut to 79 characters, one output line per file line, and no closing empty line.
void printListing(std::string_view header, std::string_view stationCall, TextReader& file,
                  Output& out);

}  // namespace numo
