#include "common/line_ends.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define NUMO_LINE_END_BLOCKS 1
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#define NUMO_LINE_END_BLOCKS 1
#endif

namespace numo {

std::size_t listLineEndsPortably(const char* data, std::size_t size, std::uint16_t* ends) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r') ends[count++] = static_cast<std::uint16_t>(i);
    }
    return count;
}

#if defined(NUMO_LINE_END_BLOCKS)

namespace {

// The vector forms look at 64 bytes at a time and mark their CRs in a mask, bit i for byte i.
constexpr std::size_t blockBytes = 64;

#if defined(__SSE2__)

std::uint64_t crsOf(const char* block) {
    const __m128i cr = _mm_set1_epi8('\r');
    const auto bits = [&](std::size_t at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, cr))));
    };
    return bits(0) | bits(16) << 16 | bits(32) << 32 | bits(48) << 48;
}

#else

// NEON has no instruction that gathers one bit of each byte: each compare's bytes keep the bit
// of their place within eight, and three pairwise additions fold the 64 bytes into 64 bits.
std::uint64_t crsOf(const char* block) {
    static const std::uint8_t placeBits[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                               1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t place = vld1q_u8(placeBits);
    const uint8x16_t cr = vdupq_n_u8('\r');
    const auto bits = [&](std::size_t at) {
        const uint8x16_t bytes = vld1q_u8(reinterpret_cast<const std::uint8_t*>(block + at));
        return vandq_u8(vceqq_u8(bytes, cr), place);
    };
    uint8x16_t sum = vpaddq_u8(vpaddq_u8(bits(0), bits(16)), vpaddq_u8(bits(32), bits(48)));
    sum = vpaddq_u8(sum, sum);
    return vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
}

#endif

// Lists the CRs of the block at offset `base`.
void listBlock(std::uint64_t crs, std::size_t base, std::uint16_t* ends, std::size_t& count) {
    for (; crs != 0; crs &= crs - 1) {
        ends[count++] =
            static_cast<std::uint16_t>(base + static_cast<std::size_t>(std::countr_zero(crs)));
    }
}

}  // namespace

std::size_t listLineEnds(const char* data, std::size_t size, std::uint16_t* ends) {
    std::size_t count = 0;
    std::size_t base = 0;
    for (; base + blockBytes <= size; base += blockBytes) {
        listBlock(crsOf(data + base), base, ends, count);
    }
    // The last bytes go through a zeroed block of their own, so nothing past `size` is read.
    if (base < size) {
        char last[blockBytes] = {};
        std::memcpy(last, data + base, size - base);
        listBlock(crsOf(last), base, ends, count);
    }
    return count;
}

#if defined(__SSE2__)
const char* const lineEndFormName = "sse2";
#else
const char* const lineEndFormName = "neon";
#endif

#else

std::size_t listLineEnds(const char* data, std::size_t size, std::uint16_t* ends) {
    return listLineEndsPortably(data, size, ends);
}

const char* const lineEndFormName = "portable";

#endif

}  // namespace numo
