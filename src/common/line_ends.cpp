#include "common/line_ends.h"

#include <bit>
#include <cstring>

#include "common/cp437.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

namespace numo {
namespace {

constexpr unsigned char carriageReturn = '\r';
constexpr unsigned char endOfFile = static_cast<unsigned char>(ctrlZ);

// The marks of one 64-byte block: the CRs, and the Ctrl-Zs, the latter only worked out when the
// block holds one (it almost never does).
struct BlockMarks {
    std::uint64_t lineEnds;
    std::uint64_t ctrlZs;
};

// Plain 64-bit arithmetic, 8 bytes per step. For each byte equal to `pattern` the exact form
// below sets its top bit and no other (the shorter "has a zero byte" test may also flag the byte
// above a match, so it only tells whether a word holds one at all); the multiplication then
// gathers the eight top bits into the low byte, in the order of the bytes. All the processors
// NUMO is built for read words little-endian.
constexpr std::uint64_t lowBits = 0x0101010101010101ULL;
constexpr std::uint64_t lowSeven = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t topBits = 0x8080808080808080ULL;

inline std::uint64_t bytesEqual(std::uint64_t word, unsigned char pattern) {
    const std::uint64_t t = word ^ (lowBits * pattern);
    return ~(((t & lowSeven) + lowSeven) | t | lowSeven);
}

inline std::uint64_t someBytesEqual(std::uint64_t word, unsigned char pattern) {
    const std::uint64_t t = word ^ (lowBits * pattern);
    return (t - lowBits) & ~t & topBits;
}

inline std::uint64_t gatherTopBits(std::uint64_t flagged) {
    return ((flagged >> 7) * 0x0102040810204080ULL) >> 56;
}

BlockMarks portableBlock(const char* block) {
    std::uint64_t words[lineEndWordBytes / 8];
    std::memcpy(words, block, sizeof words);
    BlockMarks marks{0, 0};
    std::uint64_t ctrlZFlags = 0;
    for (std::size_t i = 0; i < lineEndWordBytes / 8; ++i) {
        marks.lineEnds |= gatherTopBits(bytesEqual(words[i], carriageReturn)) << (8 * i);
        ctrlZFlags |= someBytesEqual(words[i], endOfFile);
    }
    if (ctrlZFlags != 0) {
        for (std::size_t i = 0; i < lineEndWordBytes / 8; ++i) {
            marks.ctrlZs |= gatherTopBits(bytesEqual(words[i], endOfFile)) << (8 * i);
        }
    }
    return marks;
}

#if defined(__SSE2__)

// SSE2: four 16-byte compares per block; part of every x86-64 processor.
inline std::uint64_t sseMask(__m128i a, __m128i b, __m128i c, __m128i d, __m128i pattern) {
    const auto bits = [&](__m128i v) {
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pattern))));
    };
    return bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48;
}

BlockMarks vectorBlock(const char* block) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 48));
    const __m128i z = _mm_set1_epi8(ctrlZ);
    const __m128i anyZ =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, z), _mm_cmpeq_epi8(b, z)),
                     _mm_or_si128(_mm_cmpeq_epi8(c, z), _mm_cmpeq_epi8(d, z)));
    BlockMarks marks{sseMask(a, b, c, d, _mm_set1_epi8(static_cast<char>(carriageReturn))), 0};
    if (_mm_movemask_epi8(anyZ) != 0) marks.ctrlZs = sseMask(a, b, c, d, z);
    return marks;
}
constexpr bool haveVectorBlock = true;

#elif defined(__aarch64__) && defined(__ARM_NEON)

// NEON: four 16-byte compares per block; part of every 64-bit ARM processor. NEON has no
// movemask: each compare's bytes keep one bit of their place, and three pairwise additions fold
// the 64 bytes into the 64 bits.
inline std::uint64_t neonMask(uint8x16_t a, uint8x16_t b, uint8x16_t c, uint8x16_t d,
                              uint8x16_t pattern) {
    static const std::uint8_t placeBits[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                               1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t place = vld1q_u8(placeBits);
    const uint8x16_t ma = vandq_u8(vceqq_u8(a, pattern), place);
    const uint8x16_t mb = vandq_u8(vceqq_u8(b, pattern), place);
    const uint8x16_t mc = vandq_u8(vceqq_u8(c, pattern), place);
    const uint8x16_t md = vandq_u8(vceqq_u8(d, pattern), place);
    uint8x16_t sum = vpaddq_u8(vpaddq_u8(ma, mb), vpaddq_u8(mc, md));
    sum = vpaddq_u8(sum, sum);
    return vgetq_lane_u64(vreinterpretq_u64_u8(sum), 0);
}

BlockMarks vectorBlock(const char* block) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block);
    const uint8x16_t a = vld1q_u8(bytes);
    const uint8x16_t b = vld1q_u8(bytes + 16);
    const uint8x16_t c = vld1q_u8(bytes + 32);
    const uint8x16_t d = vld1q_u8(bytes + 48);
    const uint8x16_t z = vdupq_n_u8(endOfFile);
    const uint8x16_t anyZ = vorrq_u8(vorrq_u8(vceqq_u8(a, z), vceqq_u8(b, z)),
                                     vorrq_u8(vceqq_u8(c, z), vceqq_u8(d, z)));
    BlockMarks marks{neonMask(a, b, c, d, vdupq_n_u8(carriageReturn)), 0};
    if (vmaxvq_u8(anyZ) != 0) marks.ctrlZs = neonMask(a, b, c, d, z);
    return marks;
}
constexpr bool haveVectorBlock = true;

#else

// 32-bit ARM as Debian builds it promises no NEON, and 32-bit x86 as NUMO is built for the old
// Windows PCs promises no SSE2: the plain arithmetic serves them.
BlockMarks vectorBlock(const char* block) {
    return portableBlock(block);
}
constexpr bool haveVectorBlock = false;

#endif

// Stores the marks of `block` as word `word`; false when the block holds a Ctrl-Z, whose offset
// then goes to `end` and only the CRs before it are kept.
inline bool storeBlock(const BlockMarks& block, std::size_t word, std::uint64_t* marks,
                       std::size_t& end) {
    if (block.ctrlZs == 0) {
        marks[word] = block.lineEnds;
        return true;
    }
    const unsigned first = static_cast<unsigned>(std::countr_zero(block.ctrlZs));
    end = word * lineEndWordBytes + first;
    if (first > 0) marks[word] = block.lineEnds & ((std::uint64_t{1} << first) - 1);
    return false;
}

template <BlockMarks (*blockMarks)(const char*)>
std::size_t markAll(const char* data, std::size_t size, std::uint64_t* marks) {
    const std::size_t wholeBlocks = size / lineEndWordBytes;
    std::size_t end = size;
    for (std::size_t word = 0; word < wholeBlocks; ++word) {
        if (!storeBlock(blockMarks(data + word * lineEndWordBytes), word, marks, end)) return end;
    }
    // The last bytes go through a zeroed block of their own, so nothing past `size` is read and
    // its bits stay clear (a zero byte is neither a CR nor a Ctrl-Z).
    const std::size_t rest = size - wholeBlocks * lineEndWordBytes;
    if (rest > 0) {
        char last[lineEndWordBytes] = {};
        std::memcpy(last, data + wholeBlocks * lineEndWordBytes, rest);
        storeBlock(blockMarks(last), wholeBlocks, marks, end);
    }
    return end;
}

}  // namespace

std::size_t markLineEnds(const char* data, std::size_t size, std::uint64_t* marks) {
    if constexpr (haveVectorBlock) return markAll<vectorBlock>(data, size, marks);
    return markAll<portableBlock>(data, size, marks);
}

std::size_t markLineEndsPortable(const char* data, std::size_t size, std::uint64_t* marks) {
    return markAll<portableBlock>(data, size, marks);
}

}  // namespace numo
