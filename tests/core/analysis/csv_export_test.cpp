/*
 * Pins the exact text of the histogram and profile exports, their default file names, the writing
 * of the file, and the path and number helpers they are tested beside. The export tests build
 * small sample arrays, take the whole CSV as a string and cut it into rows with Lines. Row 0 is
 * the header, so the row for value n is found at index n + 1. The tests share no state and can run
 * in any order.
 */
#include "analysis/csv_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "analysis/format_thousands.h"
#include "analysis/path_helpers.h"

namespace nivora {
namespace {

// Splits at CR LF only. A text that ends with the pair yields no empty last entry, because pos
// then equals the size and the loop stops.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            // A last row without its line end is marked, so that comparisons against the expected
            // row fail instead of passing unnoticed.
            out.push_back("UNTERMINATED:" + text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

TEST(CsvExport, MonochromeEightBitHistogram) {
    auto h = MakeHistogramArrays();
    h[0][0] = 3;
    h[0][255] = 123456789;  // over eight digits
    h[0][256] = 5;          // above the depth
    h[1][1] = 8;            // not part of a monochrome export
    const std::string text = HistogramCsvText(h, false, 0, 8);
    const auto lines = Lines(text);
    // One header and 256 values; the count set at 256 above must not add a row.
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(text.substr(0, 30), "Value,Freq.\r\n0,3\r\n1,0\r\n2,0\r\n3,");
    EXPECT_EQ(lines[255], "254,0");
    // The count has nine digits, so eight dashes stand in its place.
    EXPECT_EQ(lines[256], "255,--------");
    // The search starts at the last character, so this holds only when the text ends with a line
    // feed.
    EXPECT_EQ(text.find('\n', text.size() - 1), text.size() - 1);
    EXPECT_EQ(Lines(HistogramCsvText(h, false, 0, 16)).size(), 65537u);
    // A depth of 11 is exported with the same 256 values as a depth of 8.
    EXPECT_EQ(Lines(HistogramCsvText(h, false, 0, 11)).size(), 257u);
}

TEST(CsvExport, ColourHistogramColumns) {
    auto h = MakeHistogramArrays();
    h[0][4] = 1;         // blue
    h[1][4] = 2;         // green
    h[2][4] = 99999999;  // red, the largest count still written
    struct Row {
        std::uint32_t selection;
        const char* header;
        const char* row4;
    };
    // The arrays are stored blue, green, red but the columns run red, green, blue. Selection 4
    // writes all three, 1 to 3 write one, and the unlisted 7 falls back to the first array under
    // the plain header. Its count equals that of selection 3, so only the header tells these two
    // apart.
    const Row rows[] = {
        {4, "Value,Freq (R),Freq (G),Freq (B)", "4,99999999,2,1"},
        {1, "Value,Freq (R)", "4,99999999"},
        {2, "Value,Freq (G)", "4,2"},
        {3, "Value,Freq (B)", "4,1"},
        {7, "Value,Freq.", "4,1"},
    };
    for (const Row& r : rows) {
        const auto lines = Lines(HistogramCsvText(h, true, r.selection, 8));
        EXPECT_EQ(lines[0], r.header);
        EXPECT_EQ(lines[5], r.row4);
    }
}

TEST(CsvExport, Profiles) {
    std::vector<std::uint16_t> b(65536), g(65536), r(65536);
    // The largest sample is 639 x 100 = 63900, which still fits in 16 bits.
    for (int i = 0; i < 640; ++i) b[i] = static_cast<std::uint16_t>(i * 100);
    g[0] = 7;
    const std::vector<std::uint16_t>* arrays[3] = {&b, &g, &r};
    const auto h = Lines(ProfileCsvText(arrays, false, 0, {640, 0}));
    ASSERT_EQ(h.size(), 641u);
    EXPECT_EQ(h[0], "Loacation,Value");
    EXPECT_EQ(h[1], "0,0");
    EXPECT_EQ(h[640], "639,63900");
    // The pair is the number of rows and the first location. The start shifts only the printed
    // location: row 100 still takes its value from index 0, and row 199 takes 9900 from index 99.
    const auto v = Lines(ProfileCsvText(arrays, false, 0, {100, 100}));
    ASSERT_EQ(v.size(), 101u);
    EXPECT_EQ(v[1], "100,0");
    EXPECT_EQ(v[100], "199,9900");
    const auto green = Lines(ProfileCsvText(arrays, true, 2, {1, 5}));
    EXPECT_EQ(green, (std::vector<std::string>{"Loacation,Value (G)", "5,7"}));
    // The second row carries b[1] = 100 in its last column, which shows the reversal from storage
    // order to column order.
    const auto all = Lines(ProfileCsvText(arrays, true, 4, {2, 0}));
    EXPECT_EQ(all, (std::vector<std::string>{"Loacation,Value (R),Value (G),Value (B)", "0,0,7,0",
                                             "1,0,0,100"}));
}

TEST(CsvExport, DefaultNames) {
    EXPECT_EQ(HistogramCsvName("sample.tif", true, 4), "sample_HIS(RGB).csv");
    EXPECT_EQ(HistogramCsvName("sample.tif", false, 0), "sample_HIS.csv");
    // Only the last dot starts the extension. A name without a dot, as in the next case, leaves an
    // empty base, and selection 9 adds no channel suffix.
    EXPECT_EQ(HistogramCsvName("a.b.bmp", true, 1), "a.b_HIS(R).csv");
    EXPECT_EQ(HistogramCsvName("scan", true, 9), "_HIS.csv");
    EXPECT_EQ(ProfileCsvName("sample.tif", ProfileDirection::Horizontal, 12, false, 0),
              "sample_H00012.csv");
    EXPECT_EQ(ProfileCsvName("sample.tif", ProfileDirection::Horizontal, 240, false, 0),
              "sample_H00240.csv");
    // Positions are padded to five digits, so 99999 is the largest one written; 100000 turns into
    // five dashes.
    EXPECT_EQ(ProfileCsvName("x.tif", ProfileDirection::Vertical, 99999, true, 2),
              "x_V99999(G).csv");
    EXPECT_EQ(ProfileCsvName("x.tif", ProfileDirection::Vertical, 100000, true, 3),
              "x_V-----(B).csv");
    // The folder setting keeps its closing slash, unlike FolderOf, which drops it.
    EXPECT_EQ(CsvFolderSetting("/data/out/x.csv"), "/data/out/");
}

TEST(CsvExport, WritesTheBytesAsTheyAre) {
    const std::string path = testing::TempDir() + "/analysis_csv_test.csv";
    ASSERT_TRUE(WriteCsvFile(path, "Value,Freq.\r\n0,1\r\n"));
    // Binary mode keeps the stream from translating CR LF on Windows, which would hide a wrong
    // line end.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), "Value,Freq.\r\n0,1\r\n");
    // A missing folder is reported by the return value and is not created.
    EXPECT_FALSE(WriteCsvFile(testing::TempDir() + "/no/such/folder/x.csv", "x"));
    std::remove(path.c_str());
}

TEST(PathHelpers, FolderAndBaseName) {
    // A file directly under the root gives the same empty folder as a bare file name.
    const std::pair<const char*, const char*> folders[] = {
        {"/data/a/b.csv", "/data/a"}, {"b.csv", ""}, {"/b.csv", ""}, {"a/", "a"}, {"", ""}};
    for (auto [in, out] : folders) EXPECT_EQ(FolderOf(in), out) << in;
    // The dot is what counts: "x." has the base "x", while "scan" has none at all.
    const std::pair<const char*, const char*> bases[] = {
        {"sample.tif", "sample"}, {"a.b.tif", "a.b"}, {"scan", ""}, {".tif", ""}, {"x.", "x"}};
    for (auto [in, out] : bases) EXPECT_EQ(BaseNameOf(in), out) << in;
}

TEST(FormatThousands, Examples) {
    // The leading group is padded with spaces to three places, so 12345 becomes " 12,345". One
    // thousand million is the last value written out; from the next one on, the result is three
    // dashes.
    const std::pair<std::uint32_t, const char*> rows[] = {
        {0, "  0"},
        {7, "  7"},
        {42, " 42"},
        {999, "999"},
        {1000, "  1,000"},
        {12345, " 12,345"},
        {123456, "123,456"},
        {1234567, "  1,234,567"},
        {5000, "  5,000"},
        {12000000, " 12,000,000"},
        {1000000000, "  1,000,000,000"},
        {1000000001, "---"},
        {4294967295u, "---"},
    };
    for (auto [v, text] : rows) EXPECT_EQ(FormatThousands(v), text) << v;
}

}  // namespace
}  // namespace nivora
