// The options and checks the analysis commands share, and the steps they take alike.
#include <charconv>
#include <cerrno>
#include <cstdio>

#include "analysis/csv_export.h"
#include "analysis/histogram_lane_counts.h"
#include "cli/cli_args.h"
#include "cli/cli_image.h"
#include "cli/cli_json.h"
#include "cli/cmd_stats.h"
#include "imagefile/sample_file.h"

namespace nivora::cli {

// Reads exactly four integers in the order left, top, right, bottom, such as "0,0,99,49". Spaces,
// a plus sign, a value beyond 32 bits or text after the last number make it fail, and region is
// then left unchanged. Negative or reversed edges pass here and are refused by RegionFits, which
// knows the image size.
bool ParseRegion(const std::string& text, Region& region) {
    std::int32_t v[4] = {};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, ec] = std::from_chars(p, end, v[i]);
        if (ec != std::errc()) return false;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    if (p != end) return false;
    region = Region{v[0], v[1], v[2], v[3]};
    return true;
}

bool TakeRegion(Args& args, std::optional<Region>& region) {
    std::optional<std::string> text;
    TakeValue(args, "--region", text);
    if (!text) return true;
    Region parsed;
    if (!ParseRegion(*text, parsed)) return false;
    region = parsed;
    return true;
}

bool TakeChannel(Args& args, std::optional<std::uint32_t>& selection) {
    std::optional<std::string> text;
    TakeValue(args, "--channel", text);
    if (!text) return true;
    static const std::pair<const char*, std::uint32_t> kNames[] = {
        {"mono", 0}, {"r", 1}, {"g", 2}, {"b", 3}, {"rgb", 4}};
    for (const auto& [name, value] : kNames) {
        if (*text == name) {
            selection = value;
            return true;
        }
    }
    return false;
}

namespace {

void Say(std::string* err, const std::string& text) {
    if (err) *err += text;
    else std::fputs(text.c_str(), stderr);
}

}  // namespace

// Right and bottom are inclusive, so in an image 100 wide the largest valid right is 99, and left
// equal to right is a region one pixel wide. CountRegion relies on this check for its offsets and
// its column count.
bool RegionFits(const Region& r, const ImageRecord& record, std::string* err) {
    if (r.left > r.right || r.top > r.bottom) {
        Say(err, "nivora-cli: the region needs left <= right and top <= bottom\n");
        return false;
    }
    if (r.left < 0 || r.top < 0 || r.right >= record.width || r.bottom >= record.height) {
        Say(err, "nivora-cli: the region is not inside the " + std::to_string(record.width) + "x" +
                     std::to_string(record.height) + " image\n");
        return false;
    }
    return true;
}

bool ChannelFits(std::optional<std::uint32_t>& selection, const ImageRecord& record,
                 std::string* err) {
    // Without a choice the selection is filled in, rgb for colour and mono otherwise, so after a
    // true return it holds a value.
    if (!selection) {
        selection = record.isColour ? 4u : 0u;
        return true;
    }
    // Refuses both mismatches at once: mono for a colour image, and a colour channel for a
    // monochrome one.
    if (record.isColour != (*selection != 0)) {
        Say(err, record.isColour ? "nivora-cli: a colour image has channels r, g, b, rgb\n"
                                 : "nivora-cli: a monochrome image has only the channel mono\n");
        return false;
    }
    return true;
}

namespace {

// Counts of unreduced samples as the reduction to validBits would have made them: level k
// gathers the levels whose top validBits bits are k.
void ReduceCounts(std::vector<std::uint32_t>& table, std::uint32_t validBits) {
    // With 12 valid bits the shift is 4: level 1 becomes the sum of levels 16 to 31, and 4096
    // levels remain. validBits must lie in 1 to 16.
    const std::uint32_t shift = 16 - validBits;
    if (shift == 0) return;
    // Working upwards makes the in-place sum possible: writing level k never touches a level that
    // a later group still has to read.
    for (std::uint32_t k = 0; k < (65536u >> shift); ++k) {
        std::uint32_t sum = 0;
        for (std::uint32_t j = 0; j < (1u << shift); ++j) sum += table[(k << shift) + j];
        table[k] = sum;
    }
    // The upper levels still hold their old counts, which have already been added into the lower
    // ones; left there they would be counted twice.
    std::fill(table.begin() + (65536u >> shift), table.end(), 0);
}

}  // namespace

bool CountRegion(ImportedImage& image, const std::optional<Region>& region, RegionCounts& out) {
    const ImageRecord& record = image.record();
    const std::uint32_t planes = record.isColour ? 3 : 1;
    const Region r = region.value_or(Region{0, 0, record.width - 1, record.height - 1});
    const auto columns = static_cast<std::uint32_t>(r.right - r.left + 1);
    const std::size_t rowSamples = std::size_t{record.width} * planes;
    // Kept by each thread from one file to the next: many small files, one a core, would
    // otherwise spend more on fresh pages for the tables than on counting.
    static thread_local std::vector<std::uint32_t> storage;
    // Run beside other files (one a core), the rows come on one lane.
    LaneCounts counts(planes, system::ParallelLanesHere(), storage);
    std::uint16_t first = 0;  // the first sample, which every other is held against
    const bool read = image.ForEachRows(
        static_cast<std::uint32_t>(r.top), static_cast<std::uint32_t>(r.bottom) + 1,
        [&](const SampleRows& rows, std::size_t lane) {
            if (rows.first == 0) first = rows.samples[0];
            counts.CountRows(lane, rows.samples + static_cast<std::size_t>(r.left) * planes,
                             rowSamples, rows.count, columns);
        });
    if (!read) return false;
    for (auto& table : out.tables)
        if (table.size() != kLevelCount) table.assign(kLevelCount, 0);
    std::uint32_t* tables[3] = {out.tables[0].data(), out.tables[1].data(), out.tables[2].data()};
    CountMoments moments[3];
    counts.Merge(tables, moments);
    const bool low = image.record().sampleAlignment == SampleAlignment::Low;
    // Before any reduction the counts hold the values as the file does: their OR judges a
    // chosen reading, or gives the automatic choice of low-bit data.
    const bool unreduced = image.ValidBitsPending() || low;
    std::uint32_t levelsOr = 0;
    if (unreduced)
        for (std::uint32_t p = 0; p < planes; ++p)
            // No sample lies outside the plane's least and greatest.
            for (std::uint32_t v = moments[p].minimum; v <= moments[p].maximum; ++v)
                if (tables[p][v] != 0) levelsOr |= v;
    if (image.ValidBitsPending()) {
        // Only ever pending for the whole image: the counts cover every sample.
        const std::uint32_t validBits = image.ChosenValidBits() ? *image.ChosenValidBits()
                                        : low ? LowValidBitsFor(levelsOr)
                                              : ValidBitsFromCounts(tables, planes, first);
        for (std::uint32_t p = 0; !low && validBits < 16 && p < planes; ++p) {
            ReduceCounts(out.tables[p], validBits);
            moments[p] = CountMoments{};
            moments[p].AddCounts(tables[p], 0, kLevelCount >> (16 - validBits));
        }
        image.SetValidBits(validBits);
    }
    out.misfit = unreduced && image.ChosenValidBits() && image.Misfit() == ValidBitsMisfit::None
                     ? JudgeValidBits(levelsOr, image.record().validBits,
                                      image.record().sampleAlignment)
                     : ValidBitsMisfit::None;
    out.stats = StatsOfPlanes(moments, planes);
    return true;
}

bool ImportAndCount(const std::string& path, const ImageOptions& options,
                    const std::optional<Region>& region, std::optional<std::uint32_t>* selection,
                    ImportedImage& image, RegionCounts& counts, FileResult& result) {
    result.code = kExitRefused;
    // The whole image is read either way: its valid bits come from its counts.
    if (image.Import(path, options, ImportOutputs::Streamed(!region), &result.err)) {
        if (selection && !ChannelFits(*selection, image.record(), &result.err)) {
            result.code = kExitUsage;
        } else if (!region || RegionFits(*region, image.record(), &result.err)) {
            if (CountRegion(image, region, counts)) {
                result.code = kExitOk;
                result.err += MisfitWarning(counts.misfit, image.record().validBits);
                return true;
            }
            result.err = kChangedFileText;
        }
    }
    result.json = JsonObject().Text("file", path).Text("error", ErrorText(result.err)).Close();
    return false;
}

bool WriteCsvOrReport(const std::string& path, const std::string& text) {
    errno = 0;
    if (WriteCsvFile(path, text)) return true;
    std::fputs(CannotWriteText(path, errno).c_str(), stderr);
    return false;
}

}  // namespace nivora::cli
