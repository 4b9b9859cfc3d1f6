#include "common/line_ends.h"

#include <bit>
#include <cstring>

#include "common/cp437.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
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

[[gnu::always_inline]] inline BlockMarks portableBlock(const char* block) {
    std::uint64_t words[lineEndBlockBytes / 8];
    std::memcpy(words, block, sizeof words);
    BlockMarks marks{0, 0};
    std::uint64_t ctrlZFlags = 0;
    for (std::size_t i = 0; i < lineEndBlockBytes / 8; ++i) {
        marks.lineEnds |= gatherTopBits(bytesEqual(words[i], carriageReturn)) << (8 * i);
        ctrlZFlags |= someBytesEqual(words[i], endOfFile);
    }
    if (ctrlZFlags != 0) {
        for (std::size_t i = 0; i < lineEndBlockBytes / 8; ++i) {
            marks.ctrlZs |= gatherTopBits(bytesEqual(words[i], endOfFile)) << (8 * i);
        }
    }
    return marks;
}

#if defined(__x86_64__) || defined(__i386__)

// x86: SSE2 is part of every x86-64 processor but not of every 32-bit one NUMO runs on, AVX2 of
// most made since 2013, AVX-512BW of the newer servers and desktops. Each form is compiled for
// its own instruction set alone, whatever the rest of the program is built for, and used only
// where the processor says it has it.

__attribute__((target("sse2"))) inline std::uint64_t sseMask(__m128i a, __m128i b, __m128i c,
                                                             __m128i d) {
    const auto bits = [](__m128i v) __attribute__((target("sse2"))) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v)));
    };
    return bits(a) | bits(b) << 16 | bits(c) << 32 | bits(d) << 48;
}

__attribute__((target("sse2"))) inline BlockMarks sseBlock(const char* block) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 48));
    const __m128i cr = _mm_set1_epi8(static_cast<char>(carriageReturn));
    const __m128i z = _mm_set1_epi8(ctrlZ);
    const __m128i za = _mm_cmpeq_epi8(a, z);
    const __m128i zb = _mm_cmpeq_epi8(b, z);
    const __m128i zc = _mm_cmpeq_epi8(c, z);
    const __m128i zd = _mm_cmpeq_epi8(d, z);
    BlockMarks marks{sseMask(_mm_cmpeq_epi8(a, cr), _mm_cmpeq_epi8(b, cr), _mm_cmpeq_epi8(c, cr),
                             _mm_cmpeq_epi8(d, cr)),
                     0};
    if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(za, zb), _mm_or_si128(zc, zd))) != 0) {
        marks.ctrlZs = sseMask(za, zb, zc, zd);
    }
    return marks;
}

__attribute__((target("avx2"))) inline BlockMarks avx2Block(const char* block) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
    const __m256i cr = _mm256_set1_epi8(static_cast<char>(carriageReturn));
    const __m256i z = _mm256_set1_epi8(ctrlZ);
    const auto bits = [](__m256i v) __attribute__((target("avx2"))) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(v)));
    };
    const __m256i zLow = _mm256_cmpeq_epi8(low, z);
    const __m256i zHigh = _mm256_cmpeq_epi8(high, z);
    BlockMarks marks{bits(_mm256_cmpeq_epi8(low, cr)) | bits(_mm256_cmpeq_epi8(high, cr)) << 32, 0};
    const __m256i anyZ = _mm256_or_si256(zLow, zHigh);
    if (!_mm256_testz_si256(anyZ, anyZ)) marks.ctrlZs = bits(zLow) | bits(zHigh) << 32;
    return marks;
}

__attribute__((target("avx512bw"))) inline BlockMarks avx512Block(const char* block) {
    const __m512i bytes = _mm512_loadu_si512(block);
    return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(carriageReturn))),
            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(ctrlZ))};
}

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

inline BlockMarks neonBlock(const char* block) {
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
#endif

// Appends the offsets of the CRs of one block, `base` being the block's offset. Most blocks of a
// log hold no, one or two line ends: two are written whatever the count, without a branch on it
// that the processor would mostly guess wrong, and only more than two take the loop. The room
// past the count takes the writes that count for nothing. Where the processor counts bits in
// one instruction (every one with AVX2), the count is that.
template <bool bitCountInstruction>
[[gnu::always_inline]] inline void appendEnds(std::uint64_t crs, unsigned base, std::uint16_t* ends,
                                              std::size_t& count) {
    const auto offset = [base](std::uint64_t bits) {
        return static_cast<std::uint16_t>(base + static_cast<unsigned>(std::countr_zero(bits)));
    };
    const std::uint64_t second = crs & (crs - 1);
    const std::uint64_t more = second & (second - 1);
    ends[count] = offset(crs);
    ends[count + 1] = offset(second);
    if constexpr (bitCountInstruction) {
        const auto found = static_cast<std::size_t>(std::popcount(crs));
        if (found > 2) {
            std::size_t next = count + 2;
            for (std::uint64_t bits = more; bits != 0; bits &= bits - 1)
                ends[next++] = offset(bits);
        }
        count += found;
    } else {
        if (more == 0) {
            count += static_cast<std::size_t>(crs != 0) + static_cast<std::size_t>(second != 0);
            return;
        }
        count += 2;
        for (std::uint64_t bits = more; bits != 0; bits &= bits - 1) ends[count++] = offset(bits);
    }
}

// Appends the CRs of `block` at offset `base`; false when the block holds a Ctrl-Z, whose offset
// then goes to `end`, and only the CRs before it are kept.
template <bool bitCountInstruction>
[[gnu::always_inline]] inline bool takeBlock(const BlockMarks& block, std::size_t base,
                                             std::uint16_t* ends, std::size_t& count,
                                             std::size_t& end) {
    if (block.ctrlZs == 0) {
        appendEnds<bitCountInstruction>(block.lineEnds, static_cast<unsigned>(base), ends, count);
        return true;
    }
    const unsigned first = static_cast<unsigned>(std::countr_zero(block.ctrlZs));
    end = base + first;
    appendEnds<bitCountInstruction>(block.lineEnds & ((std::uint64_t{1} << first) - 1),
                                    static_cast<unsigned>(base), ends, count);
    return false;
}

// The search with one form of block. Inlined into each form's own function below, so that it is
// compiled with that form's instruction set and the block's compares are inlined into its loop.
template <BlockMarks (*blockMarks)(const char*), bool bitCountInstruction = false>
[[gnu::always_inline]] inline std::size_t findWith(const char* data, std::size_t size,
                                                   std::uint16_t* ends, std::size_t& count) {
    const std::size_t wholeBlocks = size / lineEndBlockBytes;
    std::size_t end = size;
    std::size_t found = 0;  // not `count`, which the compiler would store back for every block
    for (std::size_t block = 0; block < wholeBlocks; ++block) {
        const std::size_t base = block * lineEndBlockBytes;
        if (!takeBlock<bitCountInstruction>(blockMarks(data + base), base, ends, found, end)) {
            count = found;
            return end;
        }
    }
    // The last bytes go through a zeroed block of their own, so nothing past `size` is read (a
    // zero byte is neither a CR nor a Ctrl-Z).
    const std::size_t base = wholeBlocks * lineEndBlockBytes;
    if (size > base) {
        char last[lineEndBlockBytes] = {};
        std::memcpy(last, data + base, size - base);
        takeBlock<bitCountInstruction>(blockMarks(last), base, ends, found, end);
    }
    count = found;
    return end;
}

std::size_t findPortably(const char* data, std::size_t size, std::uint16_t* ends,
                         std::size_t& count) {
    return findWith<portableBlock>(data, size, ends, count);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("sse2"))) std::size_t findWithSse2(const char* data, std::size_t size,
                                                         std::uint16_t* ends, std::size_t& count) {
    return findWith<sseBlock>(data, size, ends, count);
}
__attribute__((target("avx2,bmi,popcnt"))) std::size_t findWithAvx2(const char* data,
                                                                    std::size_t size,
                                                                    std::uint16_t* ends,
                                                                    std::size_t& count) {
    return findWith<avx2Block, true>(data, size, ends, count);
}
__attribute__((target("avx512bw,bmi,popcnt"))) std::size_t findWithAvx512(const char* data,
                                                                          std::size_t size,
                                                                          std::uint16_t* ends,
                                                                          std::size_t& count) {
    return findWith<avx512Block, true>(data, size, ends, count);
}
#elif defined(__aarch64__) && defined(__ARM_NEON)
std::size_t findWithNeon(const char* data, std::size_t size, std::uint16_t* ends,
                         std::size_t& count) {
    return findWith<neonBlock>(data, size, ends, count);
}
#endif

#if defined(__x86_64__) || defined(__i386__)

// What the processor and the system offer, asked with CPUID and XGETBV directly: the compiler's
// own check runs a long survey of the processor at every start of the program, which costs more
// than many short runs ever gain (under a hypervisor each CPUID is a trip out of the guest).
struct X86Compares {
    bool sse2 = false;
    bool avx2 = false;
    bool avx512bw = false;
};

__attribute__((target("xsave"))) std::uint64_t enabledRegisterState() {
    return _xgetbv(0);
}

X86Compares askTheProcessor() {
    X86Compares have;
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return have;
    have.sse2 = (edx & bit_SSE2) != 0;
    const bool popcnt = (ecx & bit_POPCNT) != 0;
    // The wide registers are only usable when the system saves them on a task switch.
    const bool osSaves = (ecx & bit_OSXSAVE) != 0 && (ecx & bit_AVX) != 0;
    if (!osSaves || __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0) return have;
    const std::uint64_t state = enabledRegisterState();
    const bool bitInstructions = popcnt && (ebx & bit_BMI) != 0;
    have.avx2 = bitInstructions && (ebx & bit_AVX2) != 0 && (state & 0x6) == 0x6;
    have.avx512bw = bitInstructions && (ebx & bit_AVX512F) != 0 && (ebx & bit_AVX512BW) != 0 &&
                    (state & 0xE6) == 0xE6;
    return have;
}

#endif

}  // namespace

LineEndSearch firstLineEndSearch() {
#if defined(__x86_64__)
    return findWithSse2;
#elif defined(__aarch64__) && defined(__ARM_NEON)
    return findWithNeon;
#else
    return findPortably;
#endif
}

LineEndSearch widestLineEndSearch() {
#if defined(__x86_64__) || defined(__i386__)
    static const X86Compares have = askTheProcessor();
    if (have.avx512bw) return findWithAvx512;
    if (have.avx2) return findWithAvx2;
    if (have.sse2) return findWithSse2;
#endif
    return firstLineEndSearch();
}

std::vector<NamedLineEndSearch> lineEndSearches() {
    std::vector<NamedLineEndSearch> searches{{"portable", findPortably}};
#if defined(__x86_64__) || defined(__i386__)
    const X86Compares have = askTheProcessor();
    if (have.sse2) searches.push_back({"sse2", findWithSse2});
    if (have.avx2) searches.push_back({"avx2", findWithAvx2});
    if (have.avx512bw) searches.push_back({"avx512bw", findWithAvx512});
#elif defined(__aarch64__) && defined(__ARM_NEON)
    searches.push_back({"neon", findWithNeon});
#endif
    return searches;
}

}  // namespace numo
