/*
 * Row blends on 0xAARRGGBB words, using the widest vector path the build and processor allow.
 * BlendRowOver runs an AVX2 loop over groups of eight when the processor supports it, then an SSE2
 * loop over groups of four, then a scalar loop. Each loop starts where the last one stopped, and
 * all three apply the same rounded multiply by a / 255. BlendRowThroughMask chains PremultiplyRow
 * and BlendRowOver through a stack buffer.
 */
#include "platform/pixel_ops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
// Only x86-64 builds compile the AVX2 loop, and it is used only after the run-time check in
// HasAvx2.
#define TESSEL_HAVE_AVX2_PATH 1
#endif

namespace tessel {
namespace {

// Multiplies the four bytes of x by a / 255 (rounded), two bytes at a time.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  // Red and blue sit in two 16-bit lanes, and (t + t / 256 + 128) / 256 rounds t / 255. For
  // example, byte 200 times 255 gives 51000 + 199 + 128 = 51327, which shifts down to 200.
  std::uint32_t t = (x & 0xFF00FFu) * a;
  t = ((t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
  x = ((x >> 8) & 0xFF00FFu) * a;
  // Alpha and green were shifted down first, so masking without a final shift puts each quotient
  // back at bits 8 and 24.
  x = (x + ((x >> 8) & 0xFF00FFu) + 0x800080u) & 0xFF00FF00u;
  return x | t;
}

#if defined(__SSE2__)
// The same for four pixels, each by its own factor (held in both 16-bit halves of
// its 32-bit lane).
inline __m128i ByteMul4(__m128i x, __m128i factor) {
  const __m128i low = _mm_set1_epi32(0x00FF00FF);
  const __m128i half = _mm_set1_epi16(0x80);
  __m128i rb = _mm_mullo_epi16(_mm_and_si128(x, low), factor);
  // Shifting each 16-bit lane right by 8 brings alpha and green to the low bytes; products stay
  // below 65536, so the low 16 bits of the multiply hold them whole.
  __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(x, 8), factor);
  rb = _mm_add_epi16(rb, half);
  ag = _mm_add_epi16(ag, half);
  rb = _mm_srli_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), 8);
  ag = _mm_srli_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), 8);
  return _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
}

// A factor below 256 in the low half of each 32-bit lane is copied to the high half, so both
// 16-bit lanes of a pixel use it.
inline __m128i SpreadFactor(__m128i factor32) { return _mm_or_si128(factor32, _mm_slli_epi32(factor32, 16)); }
#endif

#if defined(TESSEL_HAVE_AVX2_PATH)
// Eight pixels at a time where the processor has AVX2 (chosen once at run time).
__attribute__((target("avx2"))) std::size_t BlendRowOverAvx2(const std::uint32_t* src, std::uint32_t* dst,
                                                             std::size_t count) {
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  const __m256i half = _mm256_set1_epi16(0x80);
  const __m256i full = _mm256_set1_epi32(255);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i inverse = _mm256_sub_epi32(full, _mm256_srli_epi32(s, 24));
    inverse = _mm256_or_si256(inverse, _mm256_slli_epi32(inverse, 16));
    __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(d, low), inverse);
    __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(d, 8), inverse);
    rb = _mm256_add_epi16(rb, half);
    ag = _mm256_add_epi16(ag, half);
    rb = _mm256_srli_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), 8);
    ag = _mm256_srli_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), 8);
    const __m256i scaled = _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
    // Bytes are added without carries between channels, and the OR sets alpha to 255.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_add_epi8(s, scaled), opaque));
  }
  // The caller resumes at this index with the narrower loops.
  return i;
}

bool HasAvx2() {
  // The static is initialised once, on the first call.
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void BlendRowOver(const std::uint32_t* src, std::uint32_t* dst, std::size_t count) {
  std::size_t i = 0;
#if defined(TESSEL_HAVE_AVX2_PATH)
  if (HasAvx2()) i = BlendRowOverAvx2(src, dst, count);
#endif
#if defined(__SSE2__)
  const __m128i full = _mm_set1_epi32(255);
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i inverse = SpreadFactor(_mm_sub_epi32(full, _mm_srli_epi32(s, 24)));
    const __m128i out = _mm_or_si128(_mm_add_epi8(s, ByteMul4(d, inverse)), opaque);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
#endif
  for (; i < count; ++i) {
    const std::uint32_t s = src[i];
    dst[i] = (s + ByteMul(dst[i], 255u - (s >> 24))) | 0xFF000000u;
  }
}

void PremultiplyRow(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* out,
                    std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t m = mask[i];
    // Mask 0x00FF8040 gives level (255 + 128 + 64) / 3 = 149, so alpha is 106.
    const std::uint32_t level = (((m >> 16) & 0xFFu) + ((m >> 8) & 0xFFu) + (m & 0xFFu)) / 3u;
    const std::uint32_t alpha = 255u - level;
    // The pixel's own alpha byte is dropped, and the mask alone sets it.
    out[i] = (alpha << 24) | (ByteMul(pixels[i], alpha) & 0xFFFFFFu);
  }
}

void BlendRowThroughMask(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* dst,
                         std::size_t count) {
  // The 256-pixel chunk bounds the stack buffer at 1 KiB for rows of any length; a count of 0 runs
  // no chunk.
  constexpr std::size_t kChunk = 256;
  std::uint32_t premultiplied[kChunk];
  for (std::size_t done = 0; done < count; done += kChunk) {
    const std::size_t n = count - done < kChunk ? count - done : kChunk;
    PremultiplyRow(pixels + done, mask + done, premultiplied, n);
    BlendRowOver(premultiplied, dst + done, n);
  }
}

}  // namespace tessel
