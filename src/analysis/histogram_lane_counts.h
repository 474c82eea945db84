#pragma once
// Exact sample counting split over the lanes of a parallel job. Each lane counts rows into
// tables of its own; Merge sums the lanes' tables into 65,536-entry tables, by ranges of
// levels on several threads, taking the moments on the way.
//
// Counting is bound by the count tables' place in the cache: a 65,536-entry table does not
// fit the first-level cache, a 4,096- or 256-entry one does. So rows of 8- or 12-bit data
// (whatever the file said) are counted on the small tables. Which table a row goes to is
// learnt while counting, not in a pass of its own: a lane counts a row on the table its last
// row needed, on the low bits of each sample, and ORs the samples on the way; a block of the
// row that turns out too wide for that table is taken back out of it and counted again on
// the wider one (a stray high sample costs its block and the rest of its row). Small tables
// hold several interleaved copies of each count, so that a run of equal values does not make
// each increment wait for the one before.
//
// A colour row on the small tables is counted into the three planes' tables at once, three
// loads for four pixels. On the wide tables the three together would crowd the second-level
// cache, so a wide row is counted one plane at a time, after one plain pass over the row
// (its OR) has brought it into the cache for the three strided passes: measured, that pass
// pays for itself on the wide tables, mono rows included, and only there.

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
    enum Width : std::uint8_t { kBits8, kBits12, kBits16, kWidths };
    struct alignas(64) Lane {             // a cache line of its own: lanes write theirs at once
        Width next = kBits8;              // the tables the next row starts on
        std::uint8_t used[kWidths] = {};  // tables of that width are cleared and counted on
    };
    std::uint32_t* Tables(std::size_t lane, Width w);
    const std::uint32_t* Tables(std::size_t lane, Width w) const;
    // The lane's tables of width w, cleared on first use.
    std::uint32_t* CountingTables(std::size_t lane, std::uint32_t w);
    void CountMonoRow(std::size_t lane, const std::uint16_t* row, std::size_t n);
    void CountColourRow(std::size_t lane, const std::uint16_t* row, std::size_t pixels);

    std::uint32_t planes_;
    std::size_t lanes_;
    std::vector<std::uint32_t>& storage_;
    std::vector<Lane> lane_;
};

}  // namespace nivora
