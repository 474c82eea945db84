#pragma once
// Exact sample counting split over the lanes of a parallel job. Each lane counts rows into
// tables of its own; Merge sums the lanes' tables into 65,536-entry tables, by ranges of
// levels on several threads, taking the moments on the way.
//
// Counting is bound by the count tables' place in the cache: a 65,536-entry table does not
// fit the first-level cache, a 4,096- or 256-entry one does. So every row is first checked
// for the widest value it holds, and rows of 8- or 12-bit data (whatever the file said) are
// counted on the small tables; one stray high sample only sends its own row to the wide
// table. Small tables hold several interleaved copies of each count, so that a run of equal
// values does not make each increment wait for the one before.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/sample_statistics.h"

namespace nivora {

class LaneCounts {
  public:
    // planes: 1 (monochrome) or 3 (B, G, R interleaved); lanes: lane numbers stay below it.
    // storage keeps the tables from one job to the next (may be the caller's, may be empty).
    LaneCounts(std::uint32_t planes, std::size_t lanes, std::vector<std::uint32_t>& storage);

    // Counts `rows` rows of `width` pixels (planes samples each); row r starts at
    // first + r * stride samples. Only lane `lane` may be counting at the same time.
    void CountRows(std::size_t lane, const std::uint16_t* first, std::size_t stride,
                   std::uint32_t rows, std::uint32_t width);

    // tables[p] (65,536 entries each) = the counts of plane p over every lane; moments, when
    // given, receives each plane's moments (planes entries). Uses up to `lanes` threads.
    void Merge(std::uint32_t* const* tables, CountMoments* moments) const;

  private:
    enum Width : std::uint32_t { kBits8, kBits12, kBits16, kWidths };
    std::uint32_t* Tables(std::size_t lane, Width w);
    const std::uint32_t* Tables(std::size_t lane, Width w) const;
    void Count(std::size_t lane, Width w, const std::uint16_t* row, std::uint32_t width);

    std::uint32_t planes_;
    std::size_t lanes_;
    std::vector<std::uint32_t>& storage_;
    // used_[lane * kWidths + w]: the lane's tables of that width are cleared and counted on.
    std::vector<std::uint8_t> used_;
};

}  // namespace nivora
