// Multi-page TIFF as a source of frames: which pages form the stack, each page read with the
// checks of a single-page file, directory chains that loop, and a BigTIFF stack beyond 4 GB.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "image_bytes.h"
#include "imagefile/frame_source.h"
#include "imagefile/image_preparation.h"
#include "imagefile/sample_alignment.h"
#include "imagefile/tiff_format.h"
#include "imagefile/tiff_page_stack.h"

namespace nivora {
namespace {

using test::Bytes;

bool Python(const std::string& script) {
    const std::string command = "/usr/bin/python3 -c \"" + script + "\"";
    return std::system(command.c_str()) == 0;
}

ImageRecord Prepared(const std::string& path) {
    PreparationInput input;
    input.path = path;
    ImageRecord record;
    EXPECT_TRUE(PrepareImageFiles(input, record).ok()) << path;
    return record;
}

// Page kinds mixed as microscopy tools write them: the stack is the pages like the first.
TEST(TiffPageStack, PagesOfTheFirstPagesSizeDepthAndKind) {
    test::ScratchDir dir;
    const std::string path = dir.Path("mixed.tif");
    ASSERT_TRUE(Python(
        "import numpy as np, tifffile;"
        "w = tifffile.TiffWriter('" + path + "');"
        "g = lambda v, s=(3, 4), t=np.uint16: np.full(s, v, t);"
        "[w.write(a, photometric=p, contiguous=False) for a, p in ["
        "(g(1), 'minisblack'), (g(2, (4, 3)), 'minisblack'), (g(3), 'minisblack'),"
        "(g(4, t=np.uint8), 'minisblack'), (g(5, (3, 4, 3)), 'rgb'), (g(6), 'minisblack')]];"
        "w.close()"));
    const ImageRecord record = Prepared(path);
    std::unique_ptr<TiffPageStack> stack = TiffPageStack::Open(path, record);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->FrameCount(), 3u);
    EXPECT_EQ(stack->LeftOut(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        PixelBuffer samples;
        ASSERT_EQ(stack->ReadFrame(i, samples), ReadStatus::Ok);
        EXPECT_EQ(samples, PixelBuffer(12, std::uint16_t(i == 0 ? 1 : i == 1 ? 3 : 6))) << i;
    }
    PixelBuffer none;
    EXPECT_EQ(stack->ReadFrame(3, none), ReadStatus::BadFile);
    // A single page is no stack.
    ASSERT_TRUE(Python("import numpy as np, tifffile; tifffile.imwrite('" + dir.Path("one.tif") +
                       "', np.zeros((3, 4), np.uint8))"));
    EXPECT_EQ(TiffPageStack::Open(dir.Path("one.tif"), record), nullptr);
}

// Low-bit data (Mono12 in 16-bit words): every page keeps its values, and its picture is the
// top 8 of the 12 valid bits, as the first page's; high-bit data is divided down as imported.
TEST(TiffPageStack, LowAndHighBitPagesAsTheFirstPageWasImported) {
    test::ScratchDir dir;
    const std::string path = dir.Path("low.tif");
    ASSERT_TRUE(Python("import numpy as np, tifffile;"
                       "tifffile.imwrite('" + path + "', (np.arange(24).reshape(2, 3, 4) * 170)"
                       ".astype(np.uint16), photometric='minisblack', compression='zlib')"));
    ImageRecord record;
    record.width = 4;
    record.height = 3;
    record.bitsPerSample = 16;
    record.binData = 1;
    record.validBits = 12;
    for (const SampleAlignment alignment : {SampleAlignment::Low, SampleAlignment::High}) {
        record.sampleAlignment = alignment;
        std::unique_ptr<TiffPageStack> stack = TiffPageStack::Open(path, record);
        ASSERT_NE(stack, nullptr);
        PixelBuffer samples;
        ASSERT_EQ(stack->ReadFrame(1, samples), ReadStatus::Ok);
        DisplayImage picture;
        ASSERT_TRUE(FramePicture(record, samples, picture));
        for (std::size_t i = 0; i < 12; ++i) {
            const std::uint32_t file = (12 + i) * 170;
            const bool low = alignment == SampleAlignment::Low;
            EXPECT_EQ(samples[i], low ? file : file >> 4) << i;
            EXPECT_EQ(picture.bytes[i], low ? std::min<std::uint32_t>(file >> 4, 255) : file >> 8)
                << i;
        }
    }
}

// Two 1 x 1 pages whose directories point at each other, or at themselves: the walk ends.
TEST(TiffPageOffsets, ALoopingChainEndsAtTheFirstRepeat) {
    Bytes file = test::SimpleTiff(false, 1, 1, {8}, 1, {7});
    const std::size_t entries = 9;  // SimpleTiff's directory at 8
    const std::size_t next = 8 + 2 + 12 * entries;
    for (const std::uint32_t target : {8u, 0u}) {
        Bytes f = file;
        f[next] = static_cast<std::uint8_t>(target);
        MemorySource source(f);
        EXPECT_EQ(TiffPageOffsets(source, 100), std::vector<std::uint64_t>{8}) << target;
    }
    // Page 2 is a copy of page 1's directory after the pixels, pointing back at page 1.
    Bytes two = file;
    const std::size_t second = two.size();
    two.insert(two.end(), file.begin() + 8, file.begin() + next + 4);
    two[next] = static_cast<std::uint8_t>(second);
    two[next + 1] = static_cast<std::uint8_t>(second >> 8);
    two[second + (next - 8)] = 8;
    MemorySource source(two);
    EXPECT_EQ(TiffPageOffsets(source, 100), (std::vector<std::uint64_t>{8, second}));
    EXPECT_EQ(TiffPageOffsets(source, 1), std::vector<std::uint64_t>{8});
}

// A BigTIFF of two 16-bit pages whose second page (pixels and directory) lies past 5 GB, in
// a sparse file: read equal to what tifffile reads there.
TEST(TiffPageStack, BigTiffPagesBeyondFourGigabytes) {
    test::ScratchDir dir;
    const std::string path = dir.Path("big.tif");
    const std::string raw = dir.Path("page2.raw");
    ASSERT_TRUE(Python(
        "import numpy as np, struct, tifffile;"
        "a = np.arange(2 * 35, dtype='<u2').reshape(2, 5, 7) * 911;"
        "f = open('" + path + "', 'wb');"
        "f.write(b'II' + struct.pack('<HHHQ', 43, 8, 0, 16));"
        "ifd = lambda at, data, nxt: struct.pack('<Q', 6) + b''.join(struct.pack('<HHQQ', *e) for e in ["
        "(256, 3, 1, 7), (257, 3, 1, 5), (258, 3, 1, 16), (262, 3, 1, 1), (273, 16, 1, data),"
        "(279, 16, 1, 70)]) + struct.pack('<Q', nxt);"
        "far = 5 << 30;"
        "f.write(ifd(16, 16 + 136, far + 70)); f.write(a[0].tobytes());"
        "f.seek(far); f.write(a[1].tobytes()); f.write(ifd(far + 70, far, 0)); f.close();"
        "t = tifffile.TiffFile('" + path + "'); assert len(t.pages) == 2;"
        "t.pages[1].asarray().astype('<u2').tofile('" + raw + "')"));
    const ImageRecord record = Prepared(path);
    EXPECT_EQ(record.width, 7);
    std::unique_ptr<TiffPageStack> stack = TiffPageStack::Open(path, record);
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->FrameCount(), 2u);
    PixelBuffer samples;
    ASSERT_EQ(stack->ReadFrame(1, samples), ReadStatus::Ok);
    const Bytes expected = test::ReadBytes(raw);
    ASSERT_EQ(expected.size(), 70u);
    for (std::size_t i = 0; i < 35; ++i) EXPECT_EQ(samples[i], test::Le16(expected, 2 * i)) << i;
}

}  // namespace
}  // namespace nivora
