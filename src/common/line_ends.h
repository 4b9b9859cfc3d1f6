// Finding the line ends of a whole read at once, for the text reader.
//
// A log query reads millions of short lines. Looking for each line's CR with its own memchr call
// costs a call, its start-up and its end for every 70 bytes; marking every CR of a read in one
// pass, 64 bytes per step with the processor's vector compares, and then taking the line ends
// one by one from the marks costs a few instructions per line instead. The same pass watches for
// the Ctrl-Z that ends a file, so the bytes are looked at once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace numo {

// Bytes per word of marks.
inline constexpr std::size_t lineEndWordBytes = 64;

// How many words of marks cover `size` bytes.
constexpr std::size_t lineEndWordsFor(std::size_t size) {
    return (size + lineEndWordBytes - 1) / lineEndWordBytes;
}

// Marks the CRs of data[0, size) that come before its first Ctrl-Z: bit i % 64 of marks[i / 64]
// is set when data[i] is a CR and no Ctrl-Z comes before it. Writes lineEndWordsFor(end) words,
// where end is what it returns: the offset of the first Ctrl-Z, or size when there is none. Bits
// at and after end are clear. Uses the widest compares the processor is known to have.
std::size_t markLineEnds(const char* data, std::size_t size, std::uint64_t* marks);

// The same with plain 64-bit arithmetic, for processors without vector compares (and to check
// the vector forms against).
std::size_t markLineEndsPortable(const char* data, std::size_t size, std::uint64_t* marks);

}  // namespace numo
