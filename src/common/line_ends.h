// Finding the line ends of a piece of a file at once, for the text reader.
//
// A log query reads millions of short lines. Looking for each line's CR with its own memchr call
// costs a call, its start-up and its end for every 70 bytes, and the search for the next line
// cannot begin before this one's end is known. Finding every CR of a piece in one pass, 64 bytes
// per step with the processor's vector compares, into a list of offsets, leaves a few
// instructions per line and nothing to wait for. The same pass watches for the Ctrl-Z that ends
// a file, so the bytes are looked at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace numo {

// Bytes per step of the search.
inline constexpr std::size_t lineEndBlockBytes = 64;

// The largest piece one search takes: its offsets must fit 16 bits.
inline constexpr std::size_t lineEndPieceLimit = 65536 - lineEndBlockBytes;

// How many offsets `ends` must have room for, for a piece of `size` bytes: one for each byte,
// and two more that the search may write past the last one.
constexpr std::size_t lineEndRoomFor(std::size_t size) {
    return size + 2;
}

// Lists the offsets of the CRs of data[0, size) (size <= lineEndPieceLimit) that come before
// its first Ctrl-Z, in order, into ends[0, count). Returns the offset of that Ctrl-Z, or size when
// there is none: the end of what was looked at. Uses the widest compares the processor is known
// to have.
std::size_t findLineEnds(const char* data, std::size_t size, std::uint16_t* ends,
                         std::size_t& count);

// The same with plain 64-bit arithmetic, for processors without vector compares (and to check
// the vector forms against).
std::size_t findLineEndsPortable(const char* data, std::size_t size, std::uint16_t* ends,
                                 std::size_t& count);

}  // namespace numo
