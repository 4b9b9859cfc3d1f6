// Text from outside (folder and file names, arguments, file contents) on its way to a person at
// a terminal. A name may hold bytes that a terminal takes as commands (ESC, BEL, CSI as U+009B):
// shown raw they set the window title, clear the screen or colour the text. Every place that
// puts such text into --help, --check, a note on standard error or numo-report's messages passes
// it through here once; what a run writes for the host never does.
#pragma once

#include <string>
#include <string_view>

namespace numo {

// `utf8` as a terminal may show it: the C0 controls (0x00-0x1F), DEL and the C1 controls
// (U+0080-U+009F) each as "?", and each byte that is not part of a valid UTF-8 sequence (a
// stray continuation byte, a cut sequence, an overlong form, a surrogate, beyond U+10FFFF)
// as "?". Everything else is kept as it is.
std::string shownText(std::string_view utf8);

// How many columns `text` takes at a terminal: one for each character (a UTF-8 lead byte or an
// ASCII byte), so that a line can be kept within the console's width.
std::size_t terminalColumns(std::string_view text);

// Where the character at column `column` (counted from 0) of `text` begins; the text's size when
// it has no such column.
std::size_t byteAtColumn(std::string_view text, std::size_t column);

}  // namespace numo
