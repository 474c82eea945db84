#include "imagefile/png_reader.h"

#include <spng.h>

#include <algorithm>
#include <memory>

#include "imagefile/checked_alloc.h"
#include "imagefile/pixel_plan.h"

namespace nivora {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Ancillary chunks (text, ICC profiles) are not ours to show; a file whose chunks want more
// memory than this is not a camera frame.
constexpr std::size_t kChunkLimit = std::size_t{64} << 20;

enum ColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct CtxFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool DepthAllowed(std::uint8_t type, std::uint8_t depth) {
    switch (type) {
        case Grey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case Palette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case Rgb:
        case GreyAlpha:
        case Rgba: return depth == 8 || depth == 16;
        default: return false;
    }
}

// The valid-bits choice that holds an sBIT of n bits: 10, 12, 14 or 16 (an odd count rounds
// up, as the choices go in twos); 0 for a value outside 1..16.
std::uint32_t ValidBitsForSbit(std::uint32_t n) {
    if (n == 0 || n > 16) return 0;
    if (n <= 8) return 8;
    return n + (n % 2);
}

// The pixel data must fit in the file before anything is allocated for it: a header of a few
// bytes may claim gigabytes. Deflate packs at most 1032 bytes into one, so the filtered rows
// (a filter byte and the packed samples each; more for an interlaced file) are at most 1032
// times the file.
bool FileCanHoldPixels(const spng_ihdr& ihdr, std::uint64_t fileSize) {
    std::uint64_t samples = 1;
    switch (ihdr.color_type) {
        case Rgb: samples = 3; break;
        case GreyAlpha: samples = 2; break;
        case Rgba: samples = 4; break;
        default: break;
    }
    const std::uint64_t rowBytes = (std::uint64_t{ihdr.width} * samples * ihdr.bit_depth + 7) / 8;
    return std::uint64_t{ihdr.height} * (rowBytes + 1) / 1032 <= fileSize;
}

// libspng's reads of a file, served from a block read ahead: it asks for chunk headers and
// CRCs a few bytes at a time. Reads of a block or more go straight to the caller's memory.
class StreamReader {
  public:
    explicit StreamReader(const ByteSource& file) : file_(file) {}
    bool Ready() { return block_.Allocate(kBlock); }

    static int Read(spng_ctx* /*ctx*/, void* user, void* dst, std::size_t length) {
        return static_cast<StreamReader*>(user)->Take(static_cast<std::uint8_t*>(dst), length)
                   ? 0
                   : SPNG_IO_EOF;
    }

  private:
    static constexpr std::size_t kBlock = 256 * 1024;

    bool Take(std::uint8_t* out, std::size_t length) {
        while (length > 0) {
            if (begin_ == end_) {
                if (length >= kBlock) {
                    const std::size_t n = file_.ReadAt(at_, {out, length});
                    at_ += n;
                    return n == length;
                }
                end_ = file_.ReadAt(at_, block_.span());
                at_ += end_;
                begin_ = 0;
                if (end_ == 0) return false;
            }
            const std::size_t n = std::min(length, end_ - begin_);
            std::copy(block_.data() + begin_, block_.data() + begin_ + n, out);
            begin_ += n;
            out += n;
            length -= n;
        }
        return true;
    }

    const ByteSource& file_;
    HeapArray<std::uint8_t> block_;
    std::uint64_t at_ = 0;  // the file offset after the block
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> head) {
    return head.size() >= 8 && std::equal(head.begin(), head.begin() + 8, kSignature);
}

FrameStatus ReadPngFacts(std::span<const std::uint8_t> file, FrameFacts& facts) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height, depth, colour type.
    if (file.size() < 33 || !HasPngSignature(file)) return FrameFailed(ConvertResult::InvalidFile);
    const std::uint8_t* p = file.data() + 8;
    if (BigEndian32(p) != 13 || !std::equal(p + 4, p + 8, "IHDR"))
        return FrameFailed(ConvertResult::InvalidFile);
    const std::uint8_t depth = p[16];
    const std::uint8_t type = p[17];
    if (!DepthAllowed(type, depth)) return FrameFailed(ConvertResult::InvalidFile);
    FrameFacts f;
    f.width = BigEndian32(p + 8);
    f.height = BigEndian32(p + 12);
    const ReadStatus sides = CheckImageSides(f.width, f.height);
    if (sides != ReadStatus::Ok) return FrameFailed(ConvertResultOf(sides));
    f.channels = type == Grey || type == GreyAlpha ? 1 : 3;
    f.bits = depth == 16 ? 16 : 8;
    f.colourFromPixels = type == Palette;
    facts = f;
    return {};
}

FrameStatus DecodePng(std::span<const std::uint8_t> file, DecodedFrame& frame) {
    return DecodePng(MemorySource(file), frame);
}

FrameStatus DecodePng(const ByteSource& file, DecodedFrame& frame) {
    std::uint8_t headBytes[33] = {};
    const std::size_t headSize = file.ReadAt(0, headBytes);
    FrameFacts facts;
    const FrameStatus head = ReadPngFacts({headBytes, headSize}, facts);
    if (!head.ok()) return head;
    std::unique_ptr<spng_ctx, CtxFree> ctx(spng_ctx_new(0));
    StreamReader reader(file);
    if (!ctx || !reader.Ready()) return FrameFailed(ConvertResult::NotSupported);
    spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
    spng_set_chunk_limits(ctx.get(), kChunkLimit, kChunkLimit);
    if (spng_set_png_stream(ctx.get(), &StreamReader::Read, &reader) != 0)
        return FrameFailed(ConvertResult::InvalidFile);
    spng_ihdr ihdr{};
    if (spng_get_ihdr(ctx.get(), &ihdr) != 0) return FrameFailed(ConvertResult::InvalidFile);

    const std::uint8_t type = ihdr.color_type;
    const bool sixteen = ihdr.bit_depth == 16;
    if (!FileCanHoldPixels(ihdr, file.Size())) return FrameFailed(ConvertResult::InvalidFile);
    if (sixteen) {
        spng_sbit sbit{};
        if (spng_get_sbit(ctx.get(), &sbit) == 0) {
            const std::uint32_t n =
                facts.channels == 1
                    ? sbit.grayscale_bits
                    : std::max({sbit.red_bits, sbit.green_bits, sbit.blue_bits});
            facts.statedValidBits = ValidBitsForSbit(n);
        }
    }

    // libspng's own formats where they are what we keep; its native layout (host-endian for
    // 16 bits) where it has none.
    int fmt = SPNG_FMT_PNG;
    std::size_t stored = 1;  // samples a pixel in the decoded buffer
    switch (type) {
        case Grey:
            fmt = sixteen ? SPNG_FMT_PNG : SPNG_FMT_G8;
            break;
        case Rgb:
            fmt = sixteen ? SPNG_FMT_PNG : SPNG_FMT_RGB8;
            stored = 3;
            break;
        case Palette:
            fmt = SPNG_FMT_RGB8;
            stored = 3;
            break;
        case GreyAlpha:
            // libspng's GA formats take grey sources only; its native layout serves.
            fmt = SPNG_FMT_PNG;
            stored = 2;
            break;
        case Rgba:
            fmt = sixteen ? SPNG_FMT_RGBA16 : SPNG_FMT_RGBA8;
            stored = 4;
            break;
        default: return FrameFailed(ConvertResult::InvalidFile);
    }
    std::size_t size = 0;
    if (spng_decoded_image_size(ctx.get(), fmt, &size) != 0)
        return FrameFailed(ConvertResult::InvalidFile);
    const std::size_t pixels = std::size_t{facts.width} * facts.height;
    if (size != pixels * stored * (sixteen ? 2 : 1)) return FrameFailed(ConvertResult::InvalidFile);
    std::size_t samples = 0;
    if (!CheckedProduct(pixels, facts.channels, 1, samples) || !TryResize(frame.samples, samples))
        return FrameFailed(ConvertResult::NotSupported);
    // 16-bit grey, the camera case, decodes straight into the samples: a frame's worth of
    // memory and a pass over it fewer.
    if (type == Grey && sixteen) {
        if (spng_decode_image(ctx.get(), frame.samples.data(), size, fmt, 0) != 0)
            return FrameFailed(ConvertResult::InvalidFile);
        frame.facts = facts;
        return {};
    }
    HeapArray<std::uint8_t> decoded;
    if (!decoded.Allocate(size)) return FrameFailed(ConvertResult::NotSupported);
    if (spng_decode_image(ctx.get(), decoded.data(), size, fmt, 0) != 0)
        return FrameFailed(ConvertResult::InvalidFile);

    // Grey keeps the first stored sample of each pixel; colour turns R, G, B into B, G, R.
    // 1, 2 and 4-bit grey come from libspng scaled to 8 bits (a 4-bit 15 is 255).
    const auto place = [&](const auto* in) {
        std::uint16_t* out = frame.samples.data();
        if (facts.channels == 1) {
            for (std::size_t i = 0; i < pixels; ++i) out[i] = in[i * stored];
            return;
        }
        for (std::size_t i = 0; i < pixels; ++i, in += stored, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    };
    if (sixteen) {
        place(reinterpret_cast<const std::uint16_t*>(decoded.data()));
    } else {
        place(decoded.data());
    }
    frame.facts = facts;
    return {};
}

}  // namespace nivora
