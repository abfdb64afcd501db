#include "platform/pictures/pixel_ops.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define TESSEL_HAVE_AVX2_PATH 1
#endif

namespace tessel {
namespace {

// Multiplies the four bytes of x by a / 255 (rounded), two bytes at a time.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  // t = c * a + 128, then (t + t / 256) / 256 is c * a / 255 rounded, exactly;
  // each 16-bit half stays below 65536, so the halves never carry into each other.
  std::uint32_t t = (x & 0xFF00FFu) * a + 0x800080u;
  t = ((t + ((t >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  x = ((x >> 8) & 0xFF00FFu) * a + 0x800080u;
  x = (x + ((x >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
  return x | t;
}

// A pixel drawn over white through a mask pixel of the given level. White shows
// through by the level: 255 x level / 255 is the level itself.
inline std::uint32_t OverWhite(std::uint32_t pixel, std::uint32_t level) {
  return ((ByteMul(pixel, 255u - level) & 0xFFFFFFu) + level * 0x010101u) | 0xFF000000u;
}

// A row's runs cut to the columns from .. to - 1.
inline RowRuns ClipRuns(const RowRuns& r, std::int32_t from, std::int32_t to) {
  RowRuns cut;
  cut.begin = std::clamp(r.begin, from, to);
  cut.end = std::clamp(r.end, cut.begin, to);
  cut.opaqueBegin = std::clamp(r.opaqueBegin, cut.begin, cut.end);
  cut.opaqueEnd = std::clamp(r.opaqueEnd, cut.opaqueBegin, cut.end);
  cut.flat = r.flat;
  return cut;
}

#if defined(__SSE2__)
// The same for four pixels, each by its own factor (held in both 16-bit halves of
// its 32-bit lane).
inline __m128i ByteMul4(__m128i x, __m128i factor) {
  const __m128i low = _mm_set1_epi32(0x00FF00FF);
  const __m128i half = _mm_set1_epi16(0x80);
  __m128i rb = _mm_mullo_epi16(_mm_and_si128(x, low), factor);
  __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(x, 8), factor);
  rb = _mm_add_epi16(rb, half);
  ag = _mm_add_epi16(ag, half);
  rb = _mm_srli_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), 8);
  ag = _mm_srli_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), 8);
  return _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
}

inline __m128i SpreadFactor(__m128i factor32) { return _mm_or_si128(factor32, _mm_slli_epi32(factor32, 16)); }
#endif

#if defined(TESSEL_HAVE_AVX2_PATH)
// Eight pixels at a time where the processor has AVX2 (chosen once at run time).

// The bytes of eight pixels times factor / 255, rounded; factor in both 16-bit halves.
__attribute__((target("avx2"))) inline __m256i ByteMul8(__m256i x, __m256i factor) {
  const __m256i low = _mm256_set1_epi32(0x00FF00FF);
  const __m256i half = _mm256_set1_epi16(0x80);
  __m256i rb = _mm256_mullo_epi16(_mm256_and_si256(x, low), factor);
  __m256i ag = _mm256_mullo_epi16(_mm256_srli_epi16(x, 8), factor);
  rb = _mm256_add_epi16(rb, half);
  ag = _mm256_add_epi16(ag, half);
  rb = _mm256_srli_epi16(_mm256_add_epi16(rb, _mm256_srli_epi16(rb, 8)), 8);
  ag = _mm256_srli_epi16(_mm256_add_epi16(ag, _mm256_srli_epi16(ag, 8)), 8);
  return _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
}

__attribute__((target("avx2"))) inline __m256i Spread8(__m256i factor32) {
  return _mm256_or_si256(factor32, _mm256_slli_epi32(factor32, 16));
}

__attribute__((target("avx2"))) std::size_t FillRowAvx2(std::uint32_t* out, std::size_t count, std::uint32_t pixel) {
  const __m256i eight = _mm256_set1_epi32(static_cast<int>(pixel));
  std::size_t i = 0;
  for (; i + 32 <= count; i += 32)
    for (std::size_t k = 0; k < 32; k += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + k), eight);
  for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), eight);
  return i;
}

__attribute__((target("avx2"))) std::size_t BlendRowOverAvx2(const std::uint32_t* src, std::uint32_t* dst,
                                                             std::size_t count) {
  const __m256i full = _mm256_set1_epi32(255);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    // Runs of opaque and of clear pixels are most of a dab: an opaque source
    // pixel replaces the destination (dst times 0 adds nothing), a clear one adds
    // dst times 255 / 255, which is dst itself. The same bytes as the full rule.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, opaque), opaque)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    if (_mm256_testz_si256(s, opaque)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(_mm256_add_epi8(s, d), opaque));
      continue;
    }
    const __m256i inverse = Spread8(_mm256_sub_epi32(full, _mm256_srli_epi32(s, 24)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_add_epi8(s, ByteMul8(d, inverse)), opaque));
  }
  if (i < count) {
    // The last one to seven pixels by the full rule, through a mask of lanes that
    // neither reads nor writes past the row: short rows cost one step too.
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(int(count - i)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
    const __m256i inverse = Spread8(_mm256_sub_epi32(full, _mm256_srli_epi32(s, 24)));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes,
                           _mm256_or_si256(_mm256_add_epi8(s, ByteMul8(d, inverse)), opaque));
    i = count;
  }
  return i;
}

// Pixels [from, count) in whole steps of eight while every pixel & bits is value;
// where the scan stopped.
__attribute__((target("avx2"))) std::int32_t SkipMatchingAvx2(const std::uint32_t* row, std::int32_t from,
                                                              std::int32_t count, std::uint32_t bits,
                                                              std::uint32_t value) {
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(bits)), wanted = _mm256_set1_epi32(static_cast<int>(value));
  for (; from + 8 <= count; from += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + from));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, mask), wanted)) != -1) break;
  }
  return from;
}

// Eight pixels by the full rule, with no short ways: for the edges of a dab, where
// the pixels are mostly neither opaque nor clear.
__attribute__((target("avx2"), always_inline)) inline void Over8(const std::uint32_t* src, std::uint32_t* dst) {
  const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
  const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst));
  const __m256i inverse = Spread8(_mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(s, 24)));
  _mm256_storeu_si256(
      reinterpret_cast<__m256i*>(dst),
      _mm256_or_si256(_mm256_add_epi8(s, ByteMul8(d, inverse)), _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
}

// Pixels left .. right - 1 of an opaque run that begins at runBegin, eight at a
// time, the last eight ending at right where the run reaches that far back (a pixel
// copied twice is the same bytes), else the last few one at a time. A flat run's
// pixel is stored without reading the source.
template <bool kFlat>
__attribute__((target("avx2"), always_inline)) inline void Copy8(const std::uint32_t* src, std::uint32_t* dst,
                                                                 __m256i pixel) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst),
                      kFlat ? pixel : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)));
}

template <bool kFlat>
__attribute__((target("avx2"), always_inline)) inline void CopyRunAvx2(const std::uint32_t* src, std::uint32_t* dst,
                                                                       std::int32_t left, std::int32_t right,
                                                                       std::int32_t runBegin, std::uint32_t flat) {
  const __m256i pixel = _mm256_set1_epi32(static_cast<int>(flat));
  std::int32_t at = left;
  for (; at + 8 <= right; at += 8) Copy8<kFlat>(src + at, dst + at, pixel);
  if (at < right) {
    if (right - 8 >= runBegin) {
      Copy8<kFlat>(src + right - 8, dst + right - 8, pixel);
    } else {
      for (; at < right; ++at) dst[at] = src[at];
    }
  }
}

// The pieces of one row of BlendRowsOverByRuns, src and dst at the same column.
__attribute__((target("avx2"), always_inline)) inline void BlendRowByRunsAvx2(const std::uint32_t* src,
                                                                              std::uint32_t* dst, const RowRuns& r) {
  // Each edge is blended in whole steps of eight reaching into the opaque run (an
  // opaque pixel blended gives itself, so a pixel of the run may be blended and
  // copied both, or blended twice); what the steps leave of the run is copied.
  // Where the run is too short for that, the whole row is blended.
  const std::int32_t left = r.begin + ((r.opaqueBegin - r.begin + 7) & ~7);
  const std::int32_t right = r.end - ((r.end - r.opaqueEnd + 7) & ~7);
  if (left > r.opaqueEnd || right < r.opaqueBegin) {
    BlendRowOverAvx2(src + r.begin, dst + r.begin, std::size_t(r.end - r.begin));
    return;
  }
  for (std::int32_t at = r.begin; at < left; at += 8) Over8(src + at, dst + at);
  if (r.flat) {
    CopyRunAvx2<true>(src, dst, left, right, r.opaqueBegin, r.flat);
  } else {
    CopyRunAvx2<false>(src, dst, left, right, r.opaqueBegin, 0);
  }
  for (std::int32_t at = right; at < r.end; at += 8) Over8(src + at, dst + at);
}

__attribute__((target("avx2"))) void BlendRowsOverByRunsAvx2(const std::uint32_t* src, std::size_t srcStride,
                                                             const RowRuns* runs, std::size_t rows, std::int32_t from,
                                                             std::int32_t to, std::uint32_t* dst,
                                                             std::size_t dstStride) {
  if (from == 0 && std::all_of(runs, runs + rows, [to](const RowRuns& r) { return r.end <= to; })) {
    for (std::size_t row = 0; row < rows; ++row, src += srcStride, dst += dstStride)
      BlendRowByRunsAvx2(src, dst, runs[row]);
    return;
  }
  for (std::size_t row = 0; row < rows; ++row, src += srcStride, dst += dstStride)
    BlendRowByRunsAvx2(src, dst - from, ClipRuns(runs[row], from, to));
}

// Mask level of eight mask pixels: the mean of the three channels. x * 21846 >> 16
// is x / 3 rounded down for every sum up to 765.
__attribute__((target("avx2"))) inline __m256i MaskLevel8(__m256i m) {
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(m, 16), byte),
                                                        _mm256_and_si256(_mm256_srli_epi32(m, 8), byte)),
                                       _mm256_and_si256(m, byte));
  return _mm256_srli_epi32(_mm256_mullo_epi32(sum, _mm256_set1_epi32(21846)), 16);
}

// Eight pixels blended through eight mask pixels over eight opaque ones, by the full rule.
__attribute__((target("avx2"), always_inline)) inline __m256i Through8(__m256i p, __m256i m, __m256i d) {
  const __m256i level = MaskLevel8(m);
  const __m256i shown = _mm256_and_si256(ByteMul8(p, Spread8(_mm256_sub_epi32(_mm256_set1_epi32(255), level))),
                                         _mm256_set1_epi32(0x00FFFFFF));
  return _mm256_or_si256(_mm256_add_epi8(shown, ByteMul8(d, Spread8(level))),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

__attribute__((target("avx2"))) void BlendRowThroughMaskAvx2(const std::uint32_t* pixels, const std::uint32_t* mask,
                                                             std::uint32_t* dst, std::size_t count) {
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
    // Runs of black and of white mask pixels are most of a dab's mask. Under black
    // (level 0) the pixel replaces the destination: p times 255 / 255 is p, and dst
    // times 0 adds nothing. Under white (level 255) the destination stays: dst times
    // 255 / 255 is dst. The same bytes as the full rule.
    if (_mm256_testz_si256(m, colour)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(p, opaque));
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(m, colour), colour)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_or_si256(d, opaque));
      continue;
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Through8(p, m, d));
  }
  if (i < count) {
    // The last one to seven pixels through a mask of lanes that neither reads nor
    // writes past the row, with the same short ways (a row's end is mostly outside
    // the dab): the lanes past the row read as black, and count as white for that test.
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(int(count - i)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i p = _mm256_maskload_epi32(reinterpret_cast<const int*>(pixels + i), lanes);
    const __m256i m = _mm256_maskload_epi32(reinterpret_cast<const int*>(mask + i), lanes);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
    const __m256i padded = _mm256_and_si256(_mm256_or_si256(m, _mm256_andnot_si256(lanes, colour)), colour);
    __m256i out;
    if (_mm256_testz_si256(m, colour)) {
      out = _mm256_or_si256(p, opaque);
    } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(padded, colour)) == -1) {
      out = _mm256_or_si256(d, opaque);
    } else {
      out = Through8(p, m, d);
    }
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, out);
  }
}

__attribute__((target("avx2"))) std::size_t PremultiplyRowAvx2(const std::uint32_t* pixels, const std::uint32_t* mask,
                                                               std::uint32_t* out, std::size_t count) {
  const __m256i full = _mm256_set1_epi32(255);
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
    const __m256i alpha = _mm256_sub_epi32(full, MaskLevel8(m));
    const __m256i shown = _mm256_and_si256(ByteMul8(p, Spread8(alpha)), colour);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_or_si256(shown, _mm256_slli_epi32(alpha, 24)));
  }
  return i;
}

// Eight pixels drawn over white through mask pixels of the given levels.
__attribute__((target("avx2"), always_inline)) inline __m256i OverWhite8(__m256i pixels, __m256i level) {
  const __m256i inverse = Spread8(_mm256_sub_epi32(_mm256_set1_epi32(255), level));
  const __m256i shown = _mm256_and_si256(ByteMul8(pixels, inverse), _mm256_set1_epi32(0x00FFFFFF));
  const __m256i white = _mm256_mullo_epi32(level, _mm256_set1_epi32(0x010101));
  return _mm256_or_si256(_mm256_add_epi32(shown, white), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

__attribute__((target("avx2"))) std::size_t OverWhiteRowAvx2(const std::uint32_t* pixels, const std::uint32_t* mask,
                                                             std::uint32_t* out, std::size_t count) {
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), OverWhite8(p, MaskLevel8(m)));
  }
  return i;
}

// Eight pixels of OverWhiteThroughOverWhiteRow: the shape's pixels over white through
// the transparency's levels, then the texture through the levels of that. A clear
// transparency (level 0) leaves the shape's channels as they are, and a black texture
// leaves only the white, so those steps may be left out.
template <bool kClearTransparency, bool kBlackTexture>
__attribute__((target("avx2"), always_inline)) inline __m256i OverWhiteThroughOverWhite8(__m256i shape,
                                                                                         __m256i transparencyLevel,
                                                                                         __m256i texture) {
  const __m256i level = MaskLevel8(kClearTransparency ? shape : OverWhite8(shape, transparencyLevel));
  if constexpr (kBlackTexture)
    return _mm256_or_si256(_mm256_mullo_epi32(level, _mm256_set1_epi32(0x010101)),
                           _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
  return OverWhite8(texture, level);
}

// A flat material is loaded once; the last one to seven pixels go through a mask
// of lanes that neither reads nor writes past the row.
template <bool kFlatTransparency, bool kFlatTexture, bool kClearTransparency = false, bool kBlackTexture = false>
__attribute__((target("avx2"))) void OverWhiteThroughOverWhiteAvx2(const std::uint32_t* shape,
                                                                   const std::uint32_t* transparency,
                                                                   const std::uint32_t* texture, std::uint32_t* out,
                                                                   std::size_t count) {
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i flatLevel = MaskLevel8(_mm256_set1_epi32(static_cast<int>(transparency[0])));
  const __m256i flatTexture = _mm256_set1_epi32(static_cast<int>(texture[0]));
  // With both flat a pixel depends on the shape's alone, and most of a silhouette
  // is black or white: those two come out as one pixel each.
  const __m256i black =
      OverWhiteThroughOverWhite8<kClearTransparency, kBlackTexture>(_mm256_setzero_si256(), flatLevel, flatTexture);
  const __m256i white = OverWhiteThroughOverWhite8<kClearTransparency, kBlackTexture>(colour, flatLevel, flatTexture);
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(shape + i));
    if constexpr (kFlatTransparency && kFlatTexture) {
      if (_mm256_testz_si256(s, colour)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), black);
        continue;
      }
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, colour), colour)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), white);
        continue;
      }
    }
    const __m256i level = kFlatTransparency
                              ? flatLevel
                              : MaskLevel8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(transparency + i)));
    const __m256i x = kFlatTexture ? flatTexture : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(texture + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        OverWhiteThroughOverWhite8<kClearTransparency, kBlackTexture>(s, level, x));
  }
  if (i < count) {
    const __m256i lanes =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(int(count - i)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(shape + i), lanes);
    const __m256i level =
        kFlatTransparency ? flatLevel
                          : MaskLevel8(_mm256_maskload_epi32(reinterpret_cast<const int*>(transparency + i), lanes));
    const __m256i x =
        kFlatTexture ? flatTexture : _mm256_maskload_epi32(reinterpret_cast<const int*>(texture + i), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(out + i), lanes,
                           OverWhiteThroughOverWhite8<kClearTransparency, kBlackTexture>(s, level, x));
  }
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void FillRow(std::uint32_t* out, std::size_t count, std::uint32_t pixel) {
  std::size_t i = 0;
#if defined(TESSEL_HAVE_AVX2_PATH)
  if (HasAvx2()) i = FillRowAvx2(out, count, pixel);
#endif
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
#endif
  for (; i < count; ++i) out[i] = pixel;
}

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

RowRuns FindRowRuns(const std::uint32_t* row, std::int32_t count) {
  // The pixels from `from` on, up to `to`, while pixel & bits is value: where they stop.
  auto skip = [row](std::int32_t from, std::int32_t to, std::uint32_t bits, std::uint32_t value) {
#if defined(TESSEL_HAVE_AVX2_PATH)
    if (HasAvx2()) from = SkipMatchingAvx2(row, from, to, bits, value);
#endif
    while (from < to && (row[from] & bits) == value) ++from;
    return from;
  };
  RowRuns runs;
  const std::int32_t begin = skip(0, count, 0xFFFFFFFFu, 0);
  std::int32_t end = count;
  while (end > begin && row[end - 1] == 0) --end;
  runs.begin = begin;
  runs.end = end;
  // The longest run of opaque pixels (the first of equals), stepping eight at a
  // time through the middle of a run.
  std::int32_t bestBegin = end, bestEnd = end;
  for (std::int32_t at = begin; at < end;) {
    if (row[at] >> 24 != 0xFFu) {
      ++at;
      continue;
    }
    const std::int32_t stop = skip(at, end, 0xFF000000u, 0xFF000000u);
    if (stop - at > bestEnd - bestBegin) {
      bestBegin = at;
      bestEnd = stop;
    }
    at = stop;
  }
  runs.opaqueBegin = bestBegin;
  runs.opaqueEnd = bestEnd;
  if (bestBegin < bestEnd && skip(bestBegin, bestEnd, 0xFFFFFFFFu, row[bestBegin]) == bestEnd)
    runs.flat = row[bestBegin];
  return runs;
}

void BlendRowsOverByRuns(const std::uint32_t* src, std::size_t srcStride, const RowRuns* runs, std::size_t rows,
                         std::int32_t from, std::int32_t to, std::uint32_t* dst, std::size_t dstStride) {
#if defined(TESSEL_HAVE_AVX2_PATH)
  if (HasAvx2()) {
    BlendRowsOverByRunsAvx2(src, srcStride, runs, rows, from, to, dst, dstStride);
    return;
  }
#endif
  for (std::size_t row = 0; row < rows; ++row, src += srcStride, dst += dstStride) {
    const RowRuns r = ClipRuns(runs[row], from, to);
    std::uint32_t* out = dst - from;
    BlendRowOver(src + r.begin, out + r.begin, std::size_t(r.opaqueBegin - r.begin));
    std::copy(src + r.opaqueBegin, src + r.opaqueEnd, out + r.opaqueBegin);
    BlendRowOver(src + r.opaqueEnd, out + r.opaqueEnd, std::size_t(r.end - r.opaqueEnd));
  }
}

void PremultiplyRow(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* out, std::size_t count) {
  std::size_t i = 0;
#if defined(TESSEL_HAVE_AVX2_PATH)
  if (HasAvx2()) i = PremultiplyRowAvx2(pixels, mask, out, count);
#endif
  for (; i < count; ++i) {
    const std::uint32_t alpha = 255u - std::uint32_t(MaskLevel(mask[i]));
    out[i] = (alpha << 24) | (ByteMul(pixels[i], alpha) & 0xFFFFFFu);
  }
}

namespace {

// By premultiplied chunks of the row on the stack.
void BlendRowThroughMaskInChunks(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* dst,
                                 std::size_t count) {
  constexpr std::size_t kChunk = 256;
  std::uint32_t premultiplied[kChunk];
  for (std::size_t done = 0; done < count; done += kChunk) {
    const std::size_t n = count - done < kChunk ? count - done : kChunk;
    PremultiplyRow(pixels + done, mask + done, premultiplied, n);
    BlendRowOver(premultiplied, dst + done, n);
  }
}

}  // namespace

void BlendRowThroughMask(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* dst,
                         std::size_t count) {
#if defined(TESSEL_HAVE_AVX2_PATH)
  if (HasAvx2()) {
    BlendRowThroughMaskAvx2(pixels, mask, dst, count);
    return;
  }
#endif
  BlendRowThroughMaskInChunks(pixels, mask, dst, count);
}

void OverWhiteRow(const std::uint32_t* pixels, const std::uint32_t* mask, std::uint32_t* out, std::size_t count) {
  std::size_t i = 0;
#if defined(TESSEL_HAVE_AVX2_PATH)
  if (HasAvx2()) i = OverWhiteRowAvx2(pixels, mask, out, count);
#endif
  for (; i < count; ++i) out[i] = OverWhite(pixels[i], std::uint32_t(MaskLevel(mask[i])));
}

void OverWhiteThroughOverWhiteRow(const std::uint32_t* shape, const std::uint32_t* transparency, bool flatTransparency,
                                  const std::uint32_t* texture, bool flatTexture, std::uint32_t* out,
                                  std::size_t count) {
  if (count == 0) return;
#if defined(TESSEL_HAVE_AVX2_PATH)
  if (HasAvx2()) {
    if (flatTransparency && flatTexture) {
      // A brush's own materials: often a clear transparency, a black texture or both.
      const bool clear = MaskLevel(transparency[0]) == 0, black = (texture[0] & 0xFFFFFFu) == 0;
      if (clear && black) {
        OverWhiteThroughOverWhiteAvx2<true, true, true, true>(shape, transparency, texture, out, count);
      } else if (clear) {
        OverWhiteThroughOverWhiteAvx2<true, true, true, false>(shape, transparency, texture, out, count);
      } else if (black) {
        OverWhiteThroughOverWhiteAvx2<true, true, false, true>(shape, transparency, texture, out, count);
      } else {
        OverWhiteThroughOverWhiteAvx2<true, true>(shape, transparency, texture, out, count);
      }
    } else if (flatTransparency) {
      OverWhiteThroughOverWhiteAvx2<true, false>(shape, transparency, texture, out, count);
    } else if (flatTexture) {
      OverWhiteThroughOverWhiteAvx2<false, true>(shape, transparency, texture, out, count);
    } else {
      OverWhiteThroughOverWhiteAvx2<false, false>(shape, transparency, texture, out, count);
    }
    return;
  }
#endif
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t shown = OverWhite(shape[i], std::uint32_t(MaskLevel(transparency[flatTransparency ? 0 : i])));
    out[i] = OverWhite(texture[flatTexture ? 0 : i], std::uint32_t(MaskLevel(shown)));
  }
}

}  // namespace tessel
