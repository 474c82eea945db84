// nivora-cli's image commands: the output contract and that they write what the import and
// the region save write.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "image_bytes.h"
#include "imagefile/bmp_writer.h"
#include "imagefile/display_bitmap.h"
#include "imagefile/image_save.h"
#include "imagefile/sample_file.h"

namespace nivora {
namespace {

// An exit code is never negative, so -1 cannot be mistaken for a result of the tool.
struct CliRun {
    int code = -1;
    std::string out, err;
};

CliRun Cli(const test::ScratchDir& dir, const std::string& args, const std::string& input = {}) {
    test::WriteBytes(dir.Path("stdin"), test::Bytes(input.begin(), input.end()));
    const std::string command = std::string(NIVORA_CLI) + " " + args + " < " + dir.Path("stdin") +
                                " > " + dir.Path("stdout") + " 2> " + dir.Path("stderr");
    const int status = std::system(command.c_str());
    CliRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const test::Bytes out = test::ReadBytes(dir.Path("stdout"));
    const test::Bytes err = test::ReadBytes(dir.Path("stderr"));
    r.out.assign(out.begin(), out.end());
    r.err.assign(err.begin(), err.end());
    return r;
}

TEST(CliImageCommands, InfoLinesAndRefusals) {
    test::ScratchDir dir;
    test::WriteBytes(
        dir.Path("m16.tif"),
        test::SimpleTiff(true, 3, 1, {16}, 1, test::Pack16({0xFFF0, 0x1230, 0x0010}, true)));
    test::WriteBytes(dir.Path("lzw.tif"), test::SimpleTiff(false, 1, 1, {8}, 1, {0}, 2));
    test::WriteBytes(dir.Path("ten.tif"), test::SimpleTiff(false, 1, 1, {10}, 1, {0, 0}));
    test::WriteBytes(dir.Path("text.bmp"), {'h', 'e', 'l', 'l', 'o'});
    test::WriteBytes(dir.Path("short.bmp"), {'B', 'M', 0, 0});
    struct Row {
        std::string args;
        int code;
        std::string out, err;
    };
    const std::string m16 = dir.Path("m16.tif");
    const Row rows[] = {
        {"info " + m16, 0,
         "file_kind=tiff\nbyte_order=big-endian\ndata_kind=sample-file\nwidth=3\nheight=1\n"
         "samples=mono16\nvalid_bits=12\nvalid_bits_place=upper\n",
         ""},
        {"info " + m16 + " --valid-bits 10", 0,
         "file_kind=tiff\nbyte_order=big-endian\ndata_kind=sample-file\nwidth=3\nheight=1\n"
         "samples=mono16\nvalid_bits=10\nvalid_bits_place=upper\n",
         ""},
        {"info " + dir.Path("lzw.tif"), 1, "",
         "File Format Error\nCompressed files are not supported.\n"},
        {"info " + dir.Path("ten.tif"), 1, "",
         "This TIFF file is 10-bit.\nOnly 8, 12, and 16-bit formats are supported.\n"},
        {"info " + dir.Path("text.bmp"), 1, "",
         "File: text.bmp\nThis is an unsupported or invalid image file.\n"},
        {"info " + dir.Path("short.bmp"), 1, "",
         "File Format Error\nThis image file is invalid.\n"},
        {"info " + dir.Path("missing.png"), 1, "",
         "File: missing.png\nFailed to Open Image File\n"},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(dir, r.args);
        EXPECT_EQ(run.code, r.code) << r.args;
        EXPECT_EQ(run.out, r.out) << r.args;
        EXPECT_EQ(run.err, r.err) << r.args;
    }
    for (const std::string& args : std::vector<std::string>{
             "", "info", "info " + m16 + " --valid-bits 9", "frobnicate x",
             "save-region " + m16 + " o.tif", "save-region " + m16 + " o.tif --region 1,2,3"}) {
        const CliRun run = Cli(dir, args);
        EXPECT_EQ(run.code, 2) << args;
        EXPECT_NE(run.err.find("usage: nivora-cli"), std::string::npos) << args;
    }
}

TEST(CliImageCommands, WritesWhatTheImportAndTheRegionSaveWrite) {
    test::ScratchDir dir;
    // 8-bit palette BMP, 3 x 2, and a 16-bit RGB TIFF, 3 x 2, with 12 valid bits.
    std::vector<std::uint32_t> palette(256);
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010203u;
    test::WriteBytes(dir.Path("p8.bmp"),
                     test::BuildBmp({3, 2, 8, 0, 40, palette, {1, 2, 3, 0, 4, 5, 6, 0}}));
    std::vector<std::uint16_t> rgb(18);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint16_t>(0x1000 * (i % 16) + 16 * i);
    test::WriteBytes(dir.Path("rgb16.tif"),
                     test::SimpleTiff(false, 3, 2, {16, 16, 16}, 2, test::Pack16(rgb, false)));

    ASSERT_EQ(Cli(dir, "display-bitmap " + dir.Path("p8.bmp") + " " + dir.Path("d.bmp")).code, 0);
    std::uint8_t colour = 0;
    std::uint32_t bits = 0;
    ASSERT_EQ(BmpToDisplayBitmap(dir.Path("p8.bmp"), dir.Path("d_ref.bmp"), colour, bits),
              ConvertResult::Success);
    EXPECT_EQ(test::ReadBytes(dir.Path("d.bmp")), test::ReadBytes(dir.Path("d_ref.bmp")));

    ASSERT_EQ(Cli(dir, "sample-file " + dir.Path("rgb16.tif") + " " + dir.Path("s.bin")).code, 0);
    std::uint32_t valid = 0;
    ASSERT_TRUE(WriteSampleFile(dir.Path("rgb16.tif"), dir.Path("s_ref.bin"), true, valid));
    EXPECT_EQ(valid, 12u);
    EXPECT_EQ(test::ReadBytes(dir.Path("s.bin")), test::ReadBytes(dir.Path("s_ref.bin")));
    EXPECT_EQ(Cli(dir, "sample-file " + dir.Path("p8.bmp") + " " + dir.Path("x.bin")).code, 1);

    // Region (1, 0)-(2, 1) of the BMP: an 8-bit source is held colour, saved as a 24-bit BMP.
    ASSERT_EQ(Cli(dir, "save-region " + dir.Path("p8.bmp") + " " + dir.Path("r.bmp") +
                           " --region 1,0,2,1")
                  .code,
              0);
    const auto entry = [&](std::uint16_t i) {
        return std::vector<std::uint16_t>{static_cast<std::uint16_t>(3 * i & 255),
                                          static_cast<std::uint16_t>(2 * i),
                                          static_cast<std::uint16_t>(i)};
    };
    std::vector<std::uint16_t> expected;
    for (std::uint16_t i : {5, 6, 2, 3}) {  // top row is the file's last row
        const auto e = entry(i);
        expected.insert(expected.end(), e.begin(), e.end());
    }
    ASSERT_TRUE(WriteBmp24(dir.Path("r_ref.bmp"), expected, 2, 2));
    EXPECT_EQ(test::ReadBytes(dir.Path("r.bmp")), test::ReadBytes(dir.Path("r_ref.bmp")));
    // Named .tif, the same samples go into an 8-bit TIFF.
    ASSERT_EQ(Cli(dir, "save-region " + dir.Path("p8.bmp") + " " + dir.Path("r.tif") +
                           " --region 1,0,2,1")
                  .code,
              0);
    ASSERT_TRUE(SaveImage({2, 2, 1, 8}, {expected, 2, 2, 1, 1}, dir.Path("r_ref.tif")));
    EXPECT_EQ(test::ReadBytes(dir.Path("r.tif")), test::ReadBytes(dir.Path("r_ref.tif")));

    // Region (0, 1)-(2, 1) of the TIFF with 12 valid bits: written back as 16-bit samples.
    ASSERT_EQ(Cli(dir, "save-region " + dir.Path("rgb16.tif") + " " + dir.Path("t.tif") +
                           " --region 0,1,2,1")
                  .code,
              0);
    std::vector<std::uint16_t> row(rgb.begin() + 9, rgb.end());
    for (std::size_t i = 0; i < row.size(); i += 3)
        std::swap(row[i], row[i + 2]);                           // buffer order B, G, R
    for (auto& v : row) v = static_cast<std::uint16_t>(v >> 4);  // 12 valid bits
    ASSERT_TRUE(SaveImage({3, 1, 1, 12}, {row, 3, 1, 1, 1}, dir.Path("t_ref.tif")));
    const test::Bytes saved = test::ReadBytes(dir.Path("t.tif"));
    EXPECT_EQ(saved, test::ReadBytes(dir.Path("t_ref.tif")));
    ASSERT_EQ(saved.size(), 180u + 18);
    EXPECT_EQ(test::Le16(saved, 180), rgb[9] & 0xFFF0);  // red of pixel (0, 1), top bits
    EXPECT_EQ(Cli(dir, "save-region " + dir.Path("rgb16.tif") + " " + dir.Path("t.tif") +
                           " --region 0,1,3,1")
                  .code,
              1);
}

// What a pipeline leans on: options that are options, file lists, names instead of codes, the
// channels in reading order, camera data in the low bits and an output kind by its name.
TEST(CliPipelines, OptionsListsAndOutputs) {
    test::ScratchDir dir;
    const std::string low = dir.Path("mono12.tif");  // Mono12 in the low bits, as cameras write it
    test::WriteBytes(low, test::SimpleTiff(false, 4, 1, {16}, 1,
                                           test::Pack16({3, 4095, 2048, 17}, false)));
    const std::string rgb = dir.Path("rgb.tif");  // one pixel: red 10, green 20, blue 30
    test::WriteBytes(rgb, test::SimpleTiff(false, 1, 1, {8, 8, 8}, 2, {10, 20, 30}));
    const std::string list = dir.Path("list.txt");
    test::WriteBytes(list, test::Bytes{});
    const std::string listed = rgb + "\r\n\n" + low + "\n";  // a CR LF and an empty line
    {
        std::ofstream(list) << listed;
    }
    const std::string lowStats = "mono min=3 max=4095 mean=1540.750 std=1693.221\n";
    const std::string usage = "usage: nivora-cli";
    struct Row {
        std::string args, input;
        int code;
        std::string out;
        std::string err;  // a part of standard error; empty: nothing at all
    };
    const Row rows[] = {
        // Unknown, repeated and valueless options are wrong usage; "--" ends the options.
        {"stats --bogus " + low, "", 2, "", "nivora-cli: unknown option --bogus\n" + usage},
        {"stats " + low + " -x", "", 2, "", "unknown option -x"},
        {"info --json=1 " + low, "", 2, "", "unknown option --json=1"},
        {"stats --region 0,0,1,0 " + low + " --region 0,0,1,0", "", 2, "", "--region is given twice"},
        {"stats --low-bits --low-bits " + low, "", 2, "", "--low-bits is given twice"},
        {"stats " + low + " --region", "", 2, "", "--region needs a value"},
        {"stats -- --bogus", "", 1, "", "File: --bogus\nFailed to Open Image File\n"},
        {"stats --region=0,0,1,0 --low-bits " + low, "", 0,
         "mono min=3 max=4095 mean=2049.000 std=2046.000\n", ""},
        // Low bits: the values kept, the automatic choice the fewest bits that hold them.
        {"stats --low-bits " + low, "", 0, lowStats, ""},
        {"info --low-bits " + low, "", 0,
         "file_kind=tiff\nbyte_order=little-endian\ndata_kind=sample-file\nwidth=4\nheight=1\n"
         "samples=mono16\nvalid_bits=12\nvalid_bits_place=lower\n",
         ""},
        {"stats --low-bits --valid-bits 10 " + low, "", 0, lowStats,
         "nivora-cli: warning: this image has set bits above its low 10 valid bits\n"},
        // The upper reading stays, and says what it drops; the automatic one says nothing.
        {"stats --valid-bits 12 " + low, "", 0, "mono min=0 max=255 mean=96.000 std=105.530\n",
         "nivora-cli: warning: the upper 12 valid bits drop set low bits of this image (is it "
         "data in the low bits? --low-bits)\n"},
        {"stats " + low, "", 0, "mono min=3 max=4095 mean=1540.750 std=1693.221\n", ""},
        // Red, green, blue, as people read them, in text and JSON.
        {"stats " + rgb, "", 0,
         "red min=10 max=10 mean=10.000 std=0.000\ngreen min=20 max=20 mean=20.000 std=0.000\n"
         "blue min=30 max=30 mean=30.000 std=0.000\nall min=10 max=30 mean=20.000 std=8.165\n",
         ""},
        {"stats --json " + rgb, "", 0,
         "{\"file\":\"" + rgb +
             "\",\"width\":1,\"height\":1,\"channels\":[{\"channel\":\"red\",\"min\":10,\"max\":10,"
             "\"mean\":10,\"std\":0},{\"channel\":\"green\",\"min\":20,\"max\":20,\"mean\":20,"
             "\"std\":0},{\"channel\":\"blue\",\"min\":30,\"max\":30,\"mean\":30,\"std\":0},"
             "{\"channel\":\"all\",\"min\":10,\"max\":30,\"mean\":20,\"std\":8.16496580927726}]}\n",
         ""},
        // File lists, from a file or standard input, after the files given, in their order.
        {"info --files-from " + list, "", 0,
         rgb + ": file_kind=tiff\n" + rgb + ": byte_order=little-endian\n" + rgb +
             ": data_kind=tiff-copy\n" + rgb + ": width=1\n" + rgb + ": height=1\n" + rgb +
             ": samples=rgb8\n" + rgb + ": valid_bits=8\n" + low + ": file_kind=tiff\n" + low +
             ": byte_order=little-endian\n" + low + ": data_kind=sample-file\n" + low +
             ": width=4\n" + low + ": height=1\n" + low + ": samples=mono16\n" + low +
             ": valid_bits=16\n" + low + ": valid_bits_place=upper\n",
         ""},
        {"stats --low-bits " + low + " --files-from -", low + "\n", 0,
         low + ": " + lowStats + low + ": " + lowStats, ""},
        {"stats --json --files-from -", "", 0, "", ""},  // nothing found upstream: nothing to do
        {"stats --files-from " + dir.Path("none.txt"), "", 1, "",
         "nivora-cli: cannot read the file list " + dir.Path("none.txt") + "\n"},
        // The output kind its name says, or a refusal where the samples do not fit it.
        {"save-region " + low + " " + dir.Path("r.bmp") + " --region 0,0,3,0", "", 1, "",
         "r.bmp: a BMP holds 8 bits a sample and this image has 16 valid bits"},
        {"save-region " + low + " " + dir.Path("r.bmp") + " --region 0,0,3,0 --valid-bits 8", "", 0,
         "", "the upper 8 valid bits drop set low bits"},
        {"save-region " + rgb + " " + dir.Path("c.BMP") + " --region 0,0,0,0", "", 0, "", ""},
        {"save-region " + low + " " + dir.Path("r.tiff") + " --region 0,0,3,0 --low-bits", "", 0,
         "", ""},
    };
    for (const Row& r : rows) {
        const CliRun run = Cli(dir, r.args, r.input);
        EXPECT_EQ(run.code, r.code) << r.args;
        EXPECT_EQ(run.out, r.out) << r.args;
        if (r.err.empty()) EXPECT_EQ(run.err, "") << r.args;
        else EXPECT_NE(run.err.find(r.err), std::string::npos) << r.args << "\n" << run.err;
    }
    // The saved files hold what their names say: a BMP of the top 8 of 8 upper bits, and the
    // low-bit samples as they are in a 16-bit TIFF.
    const test::Bytes bmp = test::ReadBytes(dir.Path("r.bmp"));
    ASSERT_GE(bmp.size(), 2u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(test::ReadBytes(dir.Path("c.BMP"))[0], 'B');
    const test::Bytes tiff = test::ReadBytes(dir.Path("r.tiff"));
    ASSERT_GE(tiff.size(), 8u);
    EXPECT_EQ(tiff[0], 'I');
    EXPECT_EQ(test::Le16(tiff, tiff.size() - 8), 3);
    EXPECT_EQ(test::Le16(tiff, tiff.size() - 6), 4095);
}

// A stack of three 8-bit RGB pages (tifffile, Deflate with the predictor) and a page of
// another size: each page measured and saved on its own, named in the text and the JSON.
TEST(CliImageCommands, PagesOfAStack) {
    test::ScratchDir dir;
    const std::string stack = dir.Path("stack.tif");
    const std::string make =
        "/usr/bin/python3 -c \"import numpy as np, tifffile;"
        "a = (np.arange(60).reshape(1, 4, 5, 3) + 50 * np.arange(3).reshape(3, 1, 1, 1));"
        "w = tifffile.TiffWriter('" + stack + "');"
        "[w.write(p.astype(np.uint8), photometric='rgb', compression='zlib', predictor=2, "
        "contiguous=False) for p in a];"
        "w.write(np.zeros((2, 2, 3), np.uint8), photometric='rgb', contiguous=False); w.close()\"";
    ASSERT_EQ(std::system(make.c_str()), 0);

    CliRun run = Cli(dir, "stats " + stack + " --pages all");
    ASSERT_EQ(run.code, 0) << run.err;
    // Page p holds 50 p + i at sample i (R, G, B a pixel): blue is i = 2, 5, .., 59.
    std::string expected;
    for (int p = 0; p < 3; ++p) {
        char text[256];
        std::snprintf(text, sizeof text,
                      "page=%d\nred min=%d max=%d mean=%.3f std=17.299\n"
                      "green min=%d max=%d mean=%.3f std=17.299\n"
                      "blue min=%d max=%d mean=%.3f std=17.299\n"
                      "all min=%d max=%d mean=%.3f std=17.318\n",
                      p + 1, 50 * p, 50 * p + 57, 50 * p + 28.5, 50 * p + 1, 50 * p + 58,
                      50 * p + 29.5, 50 * p + 2, 50 * p + 59, 50 * p + 30.5, 50 * p, 50 * p + 59,
                      50 * p + 29.5);
        expected += text;
    }
    EXPECT_EQ(run.out, expected);

    run = Cli(dir, "info " + stack + " --page 3 --json");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("\"page\":3,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"pages\":3,"), std::string::npos) << run.out;
    run = Cli(dir, "stats " + stack + " --page 5");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "nivora-cli: stack.tif has 3 pages\n");
    for (const char* bad : {"--page 0", "--page x", "--pages 2", "--page 1 --pages all"})
        EXPECT_EQ(Cli(dir, "stats " + stack + " " + bad).code, 2) << bad;

    // The region image of each page: page 2's top-left 2 x 1 pixels.
    ASSERT_EQ(Cli(dir, "save-region " + stack + " " + dir.Path("r.tif") +
                           " --region 0,0,1,0 --pages all")
                  .code,
              0);
    const test::Bytes saved = test::ReadBytes(dir.Path("r_page2.tif"));
    ASSERT_EQ(saved.size(), 180u + 6);
    EXPECT_EQ(test::Bytes(saved.begin() + 180, saved.end()),
              (test::Bytes{50, 51, 52, 53, 54, 55}));
    EXPECT_TRUE(test::ReadBytes(dir.Path("r_page3.tif")).size() == 186u);
}

// A raw file of three Mono12p frames (numpy-packed) behind an 8-byte header: each frame a page,
// measured as numpy measures it.
TEST(CliImageCommands, FramesOfARawFileArePages) {
    test::ScratchDir dir;
    const std::string raw = dir.Path("frames.raw");
    const std::string make =
        "/usr/bin/python3 -c \"import numpy as np;"
        "v = np.random.default_rng(5).integers(0, 4096, (3, 4 * 6)).astype(np.uint32);"
        "s = ((v.ravel()[:, None] >> np.arange(12)) & 1).astype(np.uint8).ravel();"
        "open('" + raw + "', 'wb').write(bytes(8) + np.packbits(s, bitorder='little').tobytes());"
        "f = lambda x: 'mono min=%d max=%d mean=%.3f std=%.3f' % (x.min(), x.max(), x.mean(), x.std());"
        "open('" + dir.Path("expected.txt") + "', 'w').write(''.join("
        "'page=%d\\n%s\\n' % (p + 1, f(v[p].astype(np.float64))) for p in range(3)))\"";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const test::Bytes expected = test::ReadBytes(dir.Path("expected.txt"));

    CliRun run = Cli(dir, "stats " + raw + " --raw 6x4:Mono12p:8 --pages all");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, std::string(expected.begin(), expected.end()));
    run = Cli(dir, "info " + raw + " --raw 6x4:Mono12p:8 --page 2");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("pages=3\n"), std::string::npos) << run.out;
    run = Cli(dir, "stats " + raw + " --raw 6x4:Mono12p:8 --page 4");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "nivora-cli: frames.raw has 3 pages\n");
}

}  // namespace
}  // namespace nivora
