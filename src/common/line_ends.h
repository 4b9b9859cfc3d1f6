// Finding the line ends of a piece of a file at once, for the text reader.
//
// The reader lists the CRs of each piece of a read in one pass before it hands out the piece's
// lines, so that each line end is taken from the list rather than searched for from the line's
// start. The build has one form of the search, chosen by the processor family it is compiled
// for: SSE2 on x86-64 and NEON on 64-bit ARM (each part of every processor of its family), a
// plain loop over the bytes everywhere else.
#pragma once

#include <cstddef>
#include <cstdint>

namespace numo {

// The largest piece one search takes: its offsets must fit 16 bits.
inline constexpr std::size_t lineEndPieceLimit = 65535;

// Lists the offsets of the CRs of data[0, size) (size <= lineEndPieceLimit), in order, into
// `ends`, which has room for `size` offsets; returns how many there are.
std::size_t listLineEnds(const char* data, std::size_t size, std::uint16_t* ends);

// The same by the plain loop, whatever the build: the form of the processors without a vector
// form, so that a test on any machine runs it too.
std::size_t listLineEndsPortably(const char* data, std::size_t size, std::uint16_t* ends);

// The name of listLineEnds' form in this build: "sse2", "neon" or "portable".
extern const char* const lineEndFormName;

}  // namespace numo
