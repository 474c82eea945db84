// Halftone (area-averaging) stretch of a 24-bit or grey picture into the raster.
//
// Each axis is planned once per call: for every target column (row) the first source
// column (row), how many there are and their 14-bit weights, which sum to exactly 1 << 14.
// A target row is then made by summing its source rows, weighted, into a row of 32-bit
// sums (cut to 8 fraction bits), and each target pixel by summing its columns of that
// row, weighted.

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/draw/raster.h"
#include "platform/system/parallel_work.h"

namespace nivora {

namespace {

constexpr int kWeightBits = 14;
constexpr std::uint32_t kOne = 1u << kWeightBits;

struct Tap {
    std::int32_t first = 0;    // first source index
    std::int32_t count = 0;    // source indexes used
    std::int32_t weights = 0;  // offset of the first weight in AxisPlan::weights
};

struct AxisPlan {
    std::vector<Tap> taps;  // one per target index of the clipped range
    std::vector<std::uint16_t> weights;
    bool single = true;         // every target index uses exactly one source index
    bool identity = true;       // ... and consecutive ones: a plain copy
    std::int32_t maxCount = 0;  // most source indexes of one target index
    // With 2 <= maxCount <= kPadded: every tap's weights padded with zeros to maxCount.
    std::vector<std::uint16_t> padded;
};

// Short taps (up to this many sources) run through a fixed, unrolled loop.
constexpr std::int32_t kPadded = 8;

// Target indexes [t0, t1) of a target length `tl` fed by source indexes [s, s + sl).
void PlanAxis(std::int64_t s, std::int64_t sl, std::int64_t tl, std::int64_t t0, std::int64_t t1,
              AxisPlan& plan) {
    plan.taps.clear();
    plan.weights.clear();
    plan.single = true;
    plan.identity = true;
    plan.taps.reserve(static_cast<std::size_t>(t1 - t0));
    for (std::int64_t i = t0; i < t1; ++i) {
        Tap tap;
        tap.weights = static_cast<std::int32_t>(plan.weights.size());
        if (sl < tl) {
            // Enlarging: the source pixel under the target pixel's centre.
            tap.first = static_cast<std::int32_t>(s + ((2 * i + 1) * sl) / (2 * tl));
            tap.count = 1;
            plan.weights.push_back(static_cast<std::uint16_t>(kOne));
        } else {
            // Target i covers [i sl, (i + 1) sl) and source j covers [j tl, (j + 1) tl),
            // both in units of 1 / tl source pixels.
            const std::int64_t a = i * sl;
            const std::int64_t b = (i + 1) * sl;
            const std::int64_t j0 = a / tl;
            const std::int64_t j1 = (b + tl - 1) / tl;  // exclusive
            tap.first = static_cast<std::int32_t>(s + j0);
            tap.count = static_cast<std::int32_t>(j1 - j0);
            std::uint32_t sum = 0;
            std::size_t largest = plan.weights.size();
            std::uint32_t largestWeight = 0;
            for (std::int64_t j = j0; j < j1; ++j) {
                const std::int64_t overlap = std::min(b, (j + 1) * tl) - std::max(a, j * tl);
                const auto w = static_cast<std::uint32_t>((overlap * kOne) / sl);
                if (w > largestWeight) {
                    largestWeight = w;
                    largest = plan.weights.size();
                }
                plan.weights.push_back(static_cast<std::uint16_t>(w));
                sum += w;
            }
            // Rounding leaves a few units over; the largest share takes them, so a flat
            // picture stays exactly flat.
            plan.weights[largest] =
                static_cast<std::uint16_t>(plan.weights[largest] + (kOne - sum));
            if (tap.count != 1) plan.single = false;
        }
        plan.maxCount = std::max(plan.maxCount, tap.count);
        if (!plan.single || (!plan.taps.empty() && tap.first != plan.taps.back().first + 1)) {
            plan.identity = false;
        }
        plan.taps.push_back(tap);
    }
    if (!plan.single && plan.maxCount <= kPadded) {
        const auto k = static_cast<std::size_t>(plan.maxCount);
        plan.padded.assign(plan.taps.size() * k, 0);
        for (std::size_t i = 0; i < plan.taps.size(); ++i) {
            const Tap& tap = plan.taps[i];
            std::copy_n(plan.weights.begin() + tap.weights, tap.count, plan.padded.begin() + i * k);
        }
    }
}

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// B, G, R bytes read as one little-endian word are already 0x..RRGGBB; only the top byte
// (the next pixel's blue) needs replacing. Reads one byte past the pixel.
inline std::uint32_t PackLoad(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v | 0xFF000000u;
}

// The two inner loops are built twice, for the baseline instruction set and for AVX2, and
// the AVX2 build is picked at run time where the processor has it. (Plain dispatch rather
// than resolver functions, which run before the sanitizers' runtimes are ready.)
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define NIVORA_DRAW_DISPATCH 1
#define NIVORA_INLINE inline __attribute__((always_inline))
#define NIVORA_AVX2 __attribute__((target("avx2")))
#else
#define NIVORA_DRAW_DISPATCH 0
#define NIVORA_INLINE inline
#endif

bool HasAvx2() {
#if NIVORA_DRAW_DISPATCH
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

bool HasSsse3() {
#if NIVORA_DRAW_DISPATCH
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
#else
    return false;
#endif
}

// acc[k] = sum over r of w[r] * rows[r][k]. Two rows per pass halve the traffic through acc.
NIVORA_INLINE void AccumulateRowsBody(const std::uint8_t* const* rows, const std::uint16_t* w,
                                      std::int32_t count, std::size_t n,
                                      std::uint32_t* __restrict acc) {
    std::int32_t r = 0;
    if (count >= 2) {
        const std::uint8_t* __restrict p0 = rows[0];
        const std::uint8_t* __restrict p1 = rows[1];
        const std::uint32_t w0 = w[0], w1 = w[1];
        for (std::size_t k = 0; k < n; ++k) acc[k] = w0 * p0[k] + w1 * p1[k];
        r = 2;
    } else {
        const std::uint8_t* __restrict p0 = rows[0];
        const std::uint32_t w0 = w[0];
        for (std::size_t k = 0; k < n; ++k) acc[k] = w0 * p0[k];
        r = 1;
    }
    for (; r + 1 < count; r += 2) {
        const std::uint8_t* __restrict p0 = rows[r];
        const std::uint8_t* __restrict p1 = rows[r + 1];
        const std::uint32_t w0 = w[r], w1 = w[r + 1];
        for (std::size_t k = 0; k < n; ++k) acc[k] += w0 * p0[k] + w1 * p1[k];
    }
    if (r < count) {
        const std::uint8_t* __restrict p0 = rows[r];
        const std::uint32_t w0 = w[r];
        for (std::size_t k = 0; k < n; ++k) acc[k] += w0 * p0[k];
    }
    // Down to 8 fraction bits, so that the column sums stay within 32 bits.
    for (std::size_t k = 0; k < n; ++k) acc[k] >>= kWeightBits - 8;
}

NIVORA_INLINE void ConvertRunBody(const std::uint8_t* __restrict p, std::size_t n,
                                  std::uint32_t* __restrict out) {
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = 0xFF000000u | (std::uint32_t{p[3 * i + 2]} << 16) |
                 (std::uint32_t{p[3 * i + 1]} << 8) | p[3 * i];
    }
}

void AccumulateRowsBase(const std::uint8_t* const* rows, const std::uint16_t* w, std::int32_t count,
                        std::size_t n, std::uint32_t* acc) {
    AccumulateRowsBody(rows, w, count, n, acc);
}
void ConvertRunBase(const std::uint8_t* p, std::size_t n, std::uint32_t* out) {
    ConvertRunBody(p, n, out);
}
#if NIVORA_DRAW_DISPATCH
// A plain copy is the most common paint (display size 100 %): four pixels per byte shuffle.
__attribute__((target("ssse3"))) void ConvertRunSsse3(const std::uint8_t* p, std::size_t n,
                                                      std::uint32_t* out) {
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    std::size_t i = 0;
    // Each step reads 16 bytes for 4 pixels (12 bytes): stop while 16 are still there.
    for (; i + 6 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_shuffle_epi8(v, spread), alpha));
    }
    ConvertRunBody(p + 3 * i, n - i, out + i);
}
NIVORA_AVX2 void AccumulateRowsAvx2(const std::uint8_t* const* rows, const std::uint16_t* w,
                                    std::int32_t count, std::size_t n, std::uint32_t* acc) {
    AccumulateRowsBody(rows, w, count, n, acc);
}
#endif

void AccumulateRows(const std::uint8_t* const* rows, const std::uint16_t* w, std::int32_t count,
                    std::size_t n, std::uint32_t* acc) {
#if NIVORA_DRAW_DISPATCH
    if (HasAvx2()) return AccumulateRowsAvx2(rows, w, count, n, acc);
#endif
    AccumulateRowsBase(rows, w, count, n, acc);
}
void ConvertRun(const std::uint8_t* p, std::size_t n, std::uint32_t* out) {
#if NIVORA_DRAW_DISPATCH
    if (HasSsse3()) return ConvertRunSsse3(p, n, out);
#endif
    ConvertRunBase(p, n, out);
}

// One target row from a plain source row starting at source column `base`. The first
// `loadable` targets may read a byte past their pixel.
void ColumnPassBytes(const std::uint8_t* line, std::int32_t base, const AxisPlan& cols,
                     std::size_t loadable, std::uint32_t* out) {
    const std::size_t n = cols.taps.size();
    if (cols.identity) {
        ConvertRun(line + static_cast<std::size_t>(cols.taps[0].first - base) * 3, n, out);
        return;
    }
    if (cols.single) {
        std::size_t i = 0;
        for (; i < loadable; ++i) {
            out[i] = PackLoad(line + static_cast<std::size_t>(cols.taps[i].first - base) * 3);
        }
        for (; i < n; ++i) {
            const std::uint8_t* p = line + static_cast<std::size_t>(cols.taps[i].first - base) * 3;
            out[i] = Pack(p[2], p[1], p[0]);
        }
        return;
    }
    constexpr std::uint32_t kRound = kOne >> 1;
    const std::uint16_t* weights = cols.weights.data();
    for (std::size_t i = 0; i < n; ++i) {
        const Tap& tap = cols.taps[i];
        const std::uint8_t* p = line + static_cast<std::size_t>(tap.first - base) * 3;
        const std::uint16_t* w = weights + tap.weights;
        std::uint32_t b = kRound, g = kRound, r = kRound;
        for (std::int32_t k = 0; k < tap.count; ++k, p += 3) {
            const std::uint32_t wk = w[k];
            b += wk * p[0];
            g += wk * p[1];
            r += wk * p[2];
        }
        out[i] = Pack(r >> kWeightBits, g >> kWeightBits, b >> kWeightBits);
    }
}

constexpr int kSumShift = kWeightBits + 8;
constexpr std::uint32_t kSumRound = 1u << (kSumShift - 1);

// Four 32-bit lanes: B, G, R of one pixel and a lane that is ignored (the next pixel's B).
// Compilers build these vector operations for any instruction set.
typedef std::uint32_t Lanes __attribute__((vector_size(16)));

NIVORA_INLINE Lanes LoadLanes(const std::uint32_t* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

NIVORA_INLINE std::uint32_t PackLanes(Lanes sum) {
    sum >>= kSumShift;
    return Pack(sum[2], sum[1], sum[0]);
}

template <std::int32_t K>
NIVORA_INLINE void ColumnPassSumsPaddedBody(const std::uint32_t* line, std::int32_t base,
                                            const AxisPlan& cols, std::uint32_t* out) {
    const std::size_t n = cols.taps.size();
    const std::uint16_t* w = cols.padded.data();
    for (std::size_t i = 0; i < n; ++i, w += K) {
        const std::uint32_t* p = line + static_cast<std::size_t>(cols.taps[i].first - base) * 3;
        Lanes sum = Lanes{} + kSumRound;
        for (std::int32_t k = 0; k < K; ++k) sum += LoadLanes(p + 3 * k) * std::uint32_t{w[k]};
        out[i] = PackLanes(sum);
    }
}

NIVORA_INLINE void ColumnPassSumsBody(const std::uint32_t* line, std::int32_t base,
                                      const AxisPlan& cols, std::uint32_t* out) {
    const std::size_t n = cols.taps.size();
    if (cols.single) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t* p = line + static_cast<std::size_t>(cols.taps[i].first - base) * 3;
            out[i] = Pack((p[2] + 128) >> 8, (p[1] + 128) >> 8, (p[0] + 128) >> 8);
        }
        return;
    }
    if (!cols.padded.empty()) {
        switch (cols.maxCount) {
            // A fixed count per shrink factor: no branch on each tap's own count.
            case 2: return ColumnPassSumsPaddedBody<2>(line, base, cols, out);
            case 3: return ColumnPassSumsPaddedBody<3>(line, base, cols, out);
            case 4: return ColumnPassSumsPaddedBody<4>(line, base, cols, out);
            case 5: return ColumnPassSumsPaddedBody<5>(line, base, cols, out);
            case 6: return ColumnPassSumsPaddedBody<6>(line, base, cols, out);
            case 7: return ColumnPassSumsPaddedBody<7>(line, base, cols, out);
            default: return ColumnPassSumsPaddedBody<kPadded>(line, base, cols, out);
        }
    }
    const std::uint16_t* weights = cols.weights.data();
    for (std::size_t i = 0; i < n; ++i) {
        const Tap& tap = cols.taps[i];
        const std::uint32_t* p = line + static_cast<std::size_t>(tap.first - base) * 3;
        const std::uint16_t* w = weights + tap.weights;
        Lanes sum = Lanes{} + kSumRound;
        for (std::int32_t k = 0; k < tap.count; ++k, p += 3)
            sum += LoadLanes(p) * std::uint32_t{w[k]};
        out[i] = PackLanes(sum);
    }
}

void ColumnPassSumsBase(const std::uint32_t* line, std::int32_t base, const AxisPlan& cols,
                        std::uint32_t* out) {
    ColumnPassSumsBody(line, base, cols, out);
}
#if NIVORA_DRAW_DISPATCH
NIVORA_AVX2 void ColumnPassSumsAvx2(const std::uint32_t* line, std::int32_t base,
                                    const AxisPlan& cols, std::uint32_t* out) {
    ColumnPassSumsBody(line, base, cols, out);
}
#endif

// One target row from sums of source rows, which carry 8 fraction bits. The reads run up
// to kSumTail elements past the last source column: `line` must have them (as zeros).
constexpr std::size_t kSumTail = 3 * kPadded + 4;
void ColumnPassSums(const std::uint32_t* line, std::int32_t base, const AxisPlan& cols,
                    std::uint32_t* out) {
#if NIVORA_DRAW_DISPATCH
    if (HasAvx2()) return ColumnPassSumsAvx2(line, base, cols, out);
#endif
    ColumnPassSumsBase(line, base, cols, out);
}

// The grey picture's passes: the arithmetic of one channel of the passes above, so a grey
// byte paints exactly as three equal bytes would.
inline std::uint32_t Grey(std::uint32_t v) { return 0xFF000000u | (v * 0x010101u); }

// How a grey result becomes a screen pixel: three equal channels, or a colour table's entry.
struct PlainGrey {
    std::uint32_t operator()(std::uint32_t v) const { return Grey(v); }
};
struct PaletteGrey {
    const std::uint32_t* table;
    std::uint32_t operator()(std::uint32_t v) const { return table[v]; }
};

template <class ToPixel>
void ColumnPassBytesGrey(const std::uint8_t* line, std::int32_t base, const AxisPlan& cols,
                         std::uint32_t* out, ToPixel pixel) {
    const std::size_t n = cols.taps.size();
    if (cols.single) {
        for (std::size_t i = 0; i < n; ++i) out[i] = pixel(line[cols.taps[i].first - base]);
        return;
    }
    constexpr std::uint32_t kRound = kOne >> 1;
    const std::uint16_t* weights = cols.weights.data();
    for (std::size_t i = 0; i < n; ++i) {
        const Tap& tap = cols.taps[i];
        const std::uint8_t* p = line + (tap.first - base);
        const std::uint16_t* w = weights + tap.weights;
        std::uint32_t v = kRound;
        for (std::int32_t k = 0; k < tap.count; ++k) v += std::uint32_t{w[k]} * p[k];
        out[i] = pixel(v >> kWeightBits);
    }
}

template <class ToPixel>
void ColumnPassSumsGrey(const std::uint32_t* line, std::int32_t base, const AxisPlan& cols,
                        std::uint32_t* out, ToPixel pixel) {
    const std::size_t n = cols.taps.size();
    if (cols.single) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = pixel((line[cols.taps[i].first - base] + 128) >> 8);
        return;
    }
    const std::uint16_t* weights = cols.weights.data();
    for (std::size_t i = 0; i < n; ++i) {
        const Tap& tap = cols.taps[i];
        const std::uint32_t* p = line + (tap.first - base);
        const std::uint16_t* w = weights + tap.weights;
        std::uint32_t v = kSumRound;
        for (std::int32_t k = 0; k < tap.count; ++k) v += p[k] * std::uint32_t{w[k]};
        out[i] = pixel(v >> kSumShift);
    }
}

void ColumnPassBytesGreyTo(const std::uint8_t* line, std::int32_t base, const AxisPlan& cols,
                           std::uint32_t* out, const std::uint32_t* palette) {
    if (palette != nullptr) ColumnPassBytesGrey(line, base, cols, out, PaletteGrey{palette});
    else ColumnPassBytesGrey(line, base, cols, out, PlainGrey{});
}

void ColumnPassSumsGreyTo(const std::uint32_t* line, std::int32_t base, const AxisPlan& cols,
                          std::uint32_t* out, const std::uint32_t* palette) {
    if (palette != nullptr) ColumnPassSumsGrey(line, base, cols, out, PaletteGrey{palette});
    else ColumnPassSumsGrey(line, base, cols, out, PlainGrey{});
}

}  // namespace

bool Raster::StretchHalftone(const PictureView& picture, const Rect& src, const Rect& dst,
                             const std::uint32_t* greyPalette) {
    if (!picture.Valid() || src.Empty() || dst.Empty()) return false;
    if (src.left < 0 || src.top < 0 || src.right > picture.width || src.bottom > picture.height) {
        return false;
    }
    // Keeps the products of the axis plans within 64 bits.
    if (dst.Width() > kMaxStretchExtent || dst.Height() > kMaxStretchExtent) return false;
    const Rect clip = Intersect(dst, Bounds());
    if (clip.Empty()) return true;

    AxisPlan cols;
    AxisPlan rows;
    PlanAxis(src.left, src.Width(), dst.Width(), std::int64_t{clip.left} - dst.left,
             std::int64_t{clip.right} - dst.left, cols);
    PlanAxis(src.top, src.Height(), dst.Height(), std::int64_t{clip.top} - dst.top,
             std::int64_t{clip.bottom} - dst.top, rows);

    // Source columns the clipped target columns read.
    const std::int32_t colFirst = cols.taps.front().first;
    const std::int32_t colEnd = cols.taps.back().first + cols.taps.back().count;
    const std::size_t channels = picture.channels;
    const bool grey = channels == 1;
    const std::size_t lineBytes = static_cast<std::size_t>(colEnd - colFirst) * channels;
    const std::int32_t outLeft = clip.left - origin_.x;
    const auto outCount = static_cast<std::int32_t>(cols.taps.size());
    const std::int32_t rowCount = static_cast<std::int32_t>(rows.taps.size());

    // Rough operations per target row, to decide whether threads pay off.
    const std::int64_t rowTaps = rows.single ? 1 : rows.taps.front().count;
    const std::int64_t costPerRow =
        (rows.single ? 0 : rowTaps * static_cast<std::int64_t>(lineBytes)) +
        static_cast<std::int64_t>(cols.weights.size()) * 3 + outCount;

    // Targets whose source pixel is not the last byte triple of the picture's memory may
    // be read as whole words.
    std::size_t loadable = cols.taps.size();
    if (!grey && picture.stride == static_cast<std::size_t>(picture.width) * 3) {
        while (loadable > 0 && cols.taps[loadable - 1].first >= picture.width - 1) --loadable;
    }

    std::atomic<bool> ok{true};
    auto work = [&](std::int32_t begin, std::int32_t end) {
        std::unique_ptr<std::uint32_t[]> sums;
        std::vector<const std::uint8_t*> sourceRows;
        if (!rows.single) {
            // Room for the column pass's reads past the last source column.
            constexpr std::size_t kTail = kSumTail;
            sums.reset(new (std::nothrow) std::uint32_t[lineBytes + kTail]);
            if (!sums) {
                ok = false;
                return;
            }
            std::fill_n(sums.get() + lineBytes, kTail, 0u);
        }
        for (std::int32_t i = begin; i < end; ++i) {
            const Tap& tap = rows.taps[static_cast<std::size_t>(i)];
            std::uint32_t* out = Row(clip.top - origin_.y + i) + outLeft;
            if (rows.single) {
                // Enlarged rows repeat: copy the row above when it came from the same source row.
                if (i > begin && rows.taps[static_cast<std::size_t>(i - 1)].first == tap.first) {
                    std::memcpy(out, out - Stride(), static_cast<std::size_t>(outCount) * 4);
                    continue;
                }
                const std::uint8_t* line =
                    picture.Row(tap.first) + static_cast<std::size_t>(colFirst) * channels;
                if (grey) ColumnPassBytesGreyTo(line, colFirst, cols, out, greyPalette);
                else ColumnPassBytes(line, colFirst, cols, loadable, out);
                continue;
            }
            sourceRows.clear();
            for (std::int32_t r = 0; r < tap.count; ++r) {
                sourceRows.push_back(picture.Row(tap.first + r) +
                                     static_cast<std::size_t>(colFirst) * channels);
            }
            AccumulateRows(sourceRows.data(), rows.weights.data() + tap.weights, tap.count,
                           lineBytes, sums.get());
            if (grey) ColumnPassSumsGreyTo(sums.get(), colFirst, cols, out, greyPalette);
            else ColumnPassSums(sums.get(), colFirst, cols, out);
        }
    };
    // Small paints run on the calling thread; larger ones in a few chunks of rows per core, so
    // a core that starts late still finds work, none worth less than handing it over costs.
    const std::size_t lanes = system::ParallelLanes(16);
    const auto rowTotal = static_cast<std::size_t>(rowCount);
    system::ParallelFor(
        {rowTotal,
         system::ParallelChunk(rowTotal, lanes, 3, std::max<std::int64_t>(costPerRow, 1), 100'000),
         lanes},
        [&](std::size_t begin, std::size_t end, std::size_t) {
            work(static_cast<std::int32_t>(begin), static_cast<std::int32_t>(end));
        });
    return ok.load();
}

}  // namespace nivora
