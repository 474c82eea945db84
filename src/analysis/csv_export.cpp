/*
 * Builds the histogram and profile exports as text in memory, proposes their file names and writes
 * a finished text to disk. Both texts get their cells through Columns, which maps the channel
 * selection to array indices, so header and rows always agree on number and order.
 */
#include "analysis/csv_export.h"

#include <cstdio>

#include "analysis/level_depth.h"
#include "analysis/path_helpers.h"
#include "platform/system/replacing_file.h"

namespace nivora {

namespace {

struct Column {
    const char* name;  // after "Freq" / "Value"
    // Index into the caller's arrays, which are stored blue (or mono), green, red; a full colour
    // row therefore reads them as 2, 1, 0.
    std::uint32_t array;
};

// Columns of a selection, in file order; a monochrome image (or a selection outside 1..4)
// has its one plain column.
std::vector<Column> Columns(bool isColour, std::uint32_t selection) {
    if (!isColour || selection < 1 || selection > 4) return {{nullptr, 0}};
    switch (selection) {
        case kChannelRed: return {{" (R)", 2}};
        case kChannelGreen: return {{" (G)", 1}};
        case kChannelBlue: return {{" (B)", 0}};
        default: return {{" (R)", 2}, {" (G)", 1}, {" (B)", 0}};
    }
}

void AppendNumber(std::string& out, std::uint32_t v) {
    // Ten digits, the longest 32-bit value, and the terminator fit.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u", v);
    out += buf;
}

}  // namespace

std::string CsvSuffix(bool isColour, std::uint32_t selection) {
    if (!isColour) return ".csv";
    switch (selection) {
        case kChannelRed: return "(R).csv";
        case kChannelGreen: return "(G).csv";
        case kChannelBlue: return "(B).csv";
        case kChannelAll: return "(RGB).csv";
        default: return ".csv";
    }
}

std::string HistogramCsvText(const HistogramArrays& histograms, bool isColour,
                             std::uint32_t selection, std::uint32_t depth) {
    const auto cols = Columns(isColour, selection);
    const std::uint32_t rows = BinsShown(depth);
    std::string out = "Value";
    for (const Column& c : cols) {
        out += ",";
        out += c.name ? std::string("Freq") + c.name : std::string("Freq.");
    }
    out += "\r\n";
    // Each row needs up to 8 bytes for level and line end, plus a comma and eight characters per
    // column: 256 levels with three columns reserve 256 * 35 = 8960 bytes.
    out.reserve(out.size() + static_cast<std::size_t>(rows) * (8 + 9 * cols.size()));
    for (std::uint32_t level = 0; level < rows; ++level) {
        AppendNumber(out, level);
        for (const Column& c : cols) {
            out += ",";
            const auto& a = histograms[c.array];
            // A level past the end of the array counts as 0, so the depth alone sets the number of
            // rows.
            const std::uint32_t count = level < a.size() ? a[level] : 0;
            // 99999999 is still printed and 100000000 becomes dashes, which keeps a cell within
            // the eight characters reserved above.
            if (count > 99999999u) out += "--------";
            else AppendNumber(out, count);
        }
        out += "\r\n";
    }
    return out;
}

std::string ProfileCsvText(const std::vector<std::uint16_t>* const arrays[3], bool isColour,
                           std::uint32_t selection, const ProfileSpan& span) {
    const auto cols = Columns(isColour, selection);
    std::string out = "Loacation";
    for (const Column& c : cols) {
        out += ",";
        out += c.name ? std::string("Value") + c.name : std::string("Value");
    }
    out += "\r\n";
    for (std::uint32_t i = 0; i < span.count; ++i) {
        AppendNumber(out, span.start + i);
        for (const Column& c : cols) {
            out += ",";
            const std::vector<std::uint16_t>* a = arrays[c.array];
            // Entries count from 0 while locations count from span.start: with start 100, the row
            // labelled 100 holds entry 0. A null or short array gives 0, so no row loses a cell.
            AppendNumber(out, a && i < a->size() ? (*a)[i] : 0);
        }
        out += "\r\n";
    }
    return out;
}

std::string HistogramCsvName(const std::string& fileName, bool isColour, std::uint32_t selection) {
    return BaseNameOf(fileName) + "_HIS" + CsvSuffix(isColour, selection);
}

std::string ProfileCsvName(const std::string& fileName, ProfileDirection direction, int lineNumber,
                           bool isColour, std::uint32_t selection) {
    char digits[16];
    if (lineNumber > 99999) std::snprintf(digits, sizeof digits, "-----");
    else std::snprintf(digits, sizeof digits, "%05d", lineNumber);
    return BaseNameOf(fileName) + (direction == ProfileDirection::Horizontal ? "_H" : "_V") +
           digits + CsvSuffix(isColour, selection);
}

bool WriteCsvFile(const std::string& path, const std::string& text) {
    return system::ReplaceFileContents(path, text, system::UserFileKind()) == 0;
}

std::string CsvFolderSetting(const std::string& chosenPath) { return FolderOf(chosenPath) + "/"; }

}  // namespace nivora
