/*
 * Checks how four typed texts (width, height, header bytes, pixel format) are judged against a
 * file's size. The outcome is either a spec with a summary of what the file holds, or no spec, the
 * field at fault and a message. Mistakes come first, then inputs that read, then a trip from spec
 * to settings text to fields and back to a spec, which ties the checker to the text form.
 */
#include "app/raw_frame_fields.h"

#include <gtest/gtest.h>

#include "pixelformat/pixel_format.h"

namespace nivora {
namespace {

namespace pf = pixelformat;

// The two long headers fail differently. Twenty nines do not fit 64 bits, so the header itself is
// refused. 18446744073709551615 does fit and gets as far as the size check, where adding the 16
// frame bytes would wrap round to 15 and make a 16-byte file look long enough. Size mistakes are
// reported on the Width field.
TEST(RawFrameFields, EachWrongFieldIsNamedAndTheFileSizeJudged) {
    struct Row {
        RawFrameFields fields;
        std::uint64_t fileSize;
        RawField field;
        const char* message;
    } rows[] = {
        {{"", "4", "0", "Mono8"}, 16, RawField::Width, "Width: a whole number from 1 to 65535."},
        {{"0", "4", "0", "Mono8"}, 16, RawField::Width, "Width: a whole number from 1 to 65535."},
        {{"65536", "4", "0", "Mono8"}, 16, RawField::Width,
         "Width: a whole number from 1 to 65535."},
        {{"4", "4.0", "0", "Mono8"}, 16, RawField::Height,
         "Height: a whole number from 1 to 65535."},
        {{"4", "4", "", "Mono8"}, 16, RawField::Header, "Header bytes: a whole number (0 for none)."},
        {{"4", "4", "99999999999999999999", "Mono8"}, 16, RawField::Header,
         "Header bytes: a whole number (0 for none)."},
        {{"4", "4", "0", "mono8"}, 16, RawField::Format, "Pixel format: one of the list."},
        {{"4", "4", "0", "Mono8"}, 15, RawField::Width, "Shorter than one frame (16 bytes)."},
        {{"4", "4", "18446744073709551615", "Mono8"}, 16, RawField::Width,
         "Shorter than one frame (16 bytes)."},
        {{"4", "4", "0", "Mono8"}, 17, RawField::Width,
         "Not a whole number of frames of 16 bytes."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.message);
        const RawFrameCheck c = CheckRawFrameFields(r.fields, r.fileSize);
        EXPECT_FALSE(c.spec);
        EXPECT_EQ(c.field, r.field);
        EXPECT_EQ(c.message, r.message);
    }
}

TEST(RawFrameFields, FieldsThatReadTheFileGiveTheSpecAndWhatTheFileHolds) {
    // Blanks around a typed number are no mistake; Mono12p packs 16 pixels in 24 bytes.
    RawFrameCheck c = CheckRawFrameFields({" 4 ", "4", "8", "Mono12p"}, 8 + 2 * 24);
    // This has to be an ASSERT, because the lines below dereference the spec.
    ASSERT_TRUE(c.spec);
    EXPECT_EQ(c.spec->width, 4u);
    EXPECT_EQ(c.spec->height, 4u);
    EXPECT_EQ(c.spec->offset, 8u);
    EXPECT_EQ(c.spec->format, pf::PixelFormat::Mono12p);
    EXPECT_EQ(c.message, "24 bytes a frame: the file holds 2 frames, a page each.");

    c = CheckRawFrameFields({"2448", "2048", "0", "Mono16"}, 2448ull * 2048 * 2);
    ASSERT_TRUE(c.spec);
    // A single frame has its own wording, without the part about pages.
    EXPECT_EQ(c.message, "10,027,008 bytes a frame: the file holds one frame.");
    EXPECT_EQ(RawFileSizeText(10027008), "10,027,008 bytes");
}

// The choice kept in the settings comes back as the same fields, for every format offered.
TEST(RawFrameFields, EveryFormatComesBackFromTheKeptChoice) {
    for (const pf::FormatInfo& info : pf::AllFormats()) {
        SCOPED_TRACE(std::string(info.name));
        // Width, height and offset all differ, so two values swapped on the way through the text
        // would show.
        const RawFrameSpec spec{6, 3, 5, info.format};
        const std::uint64_t frame = *pf::FrameBytes(info.format, 6, 3);
        const RawFrameFields fields = RawFrameFieldsFrom(RawSpecText(spec));
        EXPECT_EQ(fields.format, info.name);
        const RawFrameCheck c = CheckRawFrameFields(fields, 5 + frame);
        ASSERT_TRUE(c.spec) << c.message;
        EXPECT_EQ(RawSpecText(*c.spec), RawSpecText(spec));
    }
    // An empty choice still fills in a header of 0 and Mono8; only the sizes stay blank.
    const RawFrameFields none = RawFrameFieldsFrom("");
    EXPECT_EQ(none.width, "");
    EXPECT_EQ(none.height, "");
    EXPECT_EQ(none.header, "0");
    EXPECT_EQ(none.format, "Mono8");
    EXPECT_EQ(RawFrameFieldsFrom("640x480:Mono13").width, "");  // not a choice this reads
}

}  // namespace
}  // namespace nivora
