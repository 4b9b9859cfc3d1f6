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
#include <vector>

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

// A search lists the offsets of the CRs of data[0, size) (size <= lineEndPieceLimit) that come
// before its first Ctrl-Z, in order, into ends[0, count), and returns the offset of that Ctrl-Z,
// or size when there is none: the end of what was looked at. All forms give the same answer.
using LineEndSearch = std::size_t (*)(const char* data, std::size_t size, std::uint16_t* ends,
                                      std::size_t& count);

// The widest compares every processor of the build's kind has (SSE2 on x86-64, NEON on 64-bit
// ARM, plain 64-bit arithmetic elsewhere), without asking the processor: for the first bytes of
// every file, most of which are small.
LineEndSearch firstLineEndSearch();

// The widest compares this processor has, asked once per run: for files that prove large.
LineEndSearch widestLineEndSearch();

// Every form this processor can run, the plain arithmetic ("portable") first, by name, to check
// the forms against each other.
struct NamedLineEndSearch {
    const char* name;
    LineEndSearch search;
};
std::vector<NamedLineEndSearch> lineEndSearches();

}  // namespace numo
