// Code page 437 bytes used in NUMO's texts, as literal pieces to paste into string literals:
// "Citt" CP437_A_GRAVE "...: ". Keeping them apart avoids the "\x8Ad" trap (one escape, not
// "\x8A" followed by "d") and keeps the sources ASCII.
#pragma once

#define CP437_A_GRAVE "\x85"    // a grave
#define CP437_E_GRAVE "\x8A"    // e grave
#define CP437_I_GRAVE "\x8D"    // i grave
#define CP437_LINE_CHAR '\xC4'  // box drawing light horizontal, the separator character

namespace numo {

inline constexpr char ctrlZ = '\x1A';  // ends every text file NUMO reads

}  // namespace numo
