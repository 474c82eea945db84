#pragma once
// The CSV texts of the histogram and profile exports (ASCII, CR LF after every line, the
// header words as the files have always carried them) and their proposed file names.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/histogram_compute.h"
#include "analysis/profile_sampling.h"

namespace nivora {

// ".csv", "(R).csv", "(G).csv", "(B).csv" or "(RGB).csv".
std::string CsvSuffix(bool isColour, std::uint32_t selection);

// Rows: one per level 0 .. BinsShown(depth) - 1, the counts per single level.
std::string HistogramCsvText(const HistogramArrays& histograms, bool isColour,
                             std::uint32_t selection, std::uint32_t depth);

// `arrays` are the three profile arrays of the window's direction (B or mono, G, R); the rows
// are entries 0 .. span.count - 1 at locations span.start + i.
std::string ProfileCsvText(const std::vector<std::uint16_t>* const arrays[3], bool isColour,
                           std::uint32_t selection, const ProfileSpan& span);

// BaseNameOf(fileName) + "_HIS" + suffix.
std::string HistogramCsvName(const std::string& fileName, bool isColour, std::uint32_t selection);
// BaseNameOf(fileName) + "_H" or "_V" + the line as five digits ("-----" above 99,999) + suffix.
std::string ProfileCsvName(const std::string& fileName, ProfileDirection direction, int lineNumber,
                           bool isColour, std::uint32_t selection);

// The filter and default extension of the export's save dialog.
inline constexpr const char* kCsvFilter = "All Files(*.*)|*.*|CSV Files(*.csv)|*.csv||";
inline constexpr const char* kCsvExtension = "csv";
inline constexpr const char* kCsvSavedText = "CSV file has been saved.";
inline constexpr const char* kCsvPathKey = "PATH_CSV=";

// Writes `text` to `path` in binary, replacing an existing file only once the new one is
// whole. False, with errno set and nothing left under `path`, when that fails.
bool WriteCsvFile(const std::string& path, const std::string& text);

// The value remembered in PATH_CSV after a save to `chosenPath`: its folder and "/".
std::string CsvFolderSetting(const std::string& chosenPath);

}  // namespace nivora
