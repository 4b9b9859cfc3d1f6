// One line of PG\NUMO.LOG, as the PG writes it and the usage report reads it back:
//
//   FILE LOG - NUMO v.1.6.1w - Febbraio          the header, then an empty line
//   22/12/2026  18:01:40 QQ9ZZZ comando: REG P QQ2ABC  <--
//
// the date, two spaces, the time, a space, the caller's call sign, the build's label, the
// command word, a space, the first argument, a space, the second argument, and the mark of a
// first argument P.
#pragma once

#include <cstddef>
#include <string_view>

namespace numo {

inline constexpr std::string_view activityHeaderStart = "FILE LOG - NUMO v.";
inline constexpr std::string_view activityHeaderMonth = " - ";

// The caller's call sign begins in this column (counted from 1), after "dd/mm/yyyy  hh:mm:ss ".
inline constexpr std::size_t activityCallerColumn = 22;

// Between the caller and the command word, {Italian, English} as the build profiles' languages.
inline constexpr const char* activityCommandLabels[2] = {" comando: ", " command: "};

// After a run whose first argument is P.
inline constexpr std::string_view activityRequestMark = "  <--";

}  // namespace numo
