/*
 * Decodes strips or tiles of a TIFF through libtiff, which reads the file by a callback instead of
 * a file of its own. OpenPieceDecoder opens libtiff on a Stream, selects the page's directory and
 * checks its layout; the decoder it returns then owns both. libtiff holds the Stream's bare
 * address, so the Stream must neither move nor go before TIFFClose has run.
 */
#include "tiffcodec/piece_decoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace nivora::tiffcodec {
namespace {

// libtiff reads through these: a position kept by the handle over the caller's reads, so
// that many handles share one file descriptor without sharing a file position.
struct Stream {
    ReadFunction read;
    std::uint64_t size = 0;
    std::uint64_t position = 0;
};

// Moves the position by the bytes really copied, so a short read is reported as short and the next
// one goes on from there.
tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t n) {
    auto* s = static_cast<Stream*>(h);
    if (n <= 0) return 0;
    const std::size_t got =
        s->read(s->position, {static_cast<std::uint8_t*>(buf), static_cast<std::size_t>(n)});
    s->position += got;
    return static_cast<tmsize_t>(got);
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return -1; }

toff_t SeekProc(thandle_t h, toff_t off, int whence) {
    auto* s = static_cast<Stream*>(h);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) base = s->position;
    else if (whence == SEEK_END) base = s->size;
    // off is unsigned, so a step back arrives as a huge number and the sum wraps to the right
    // place: position 100 with -4 gives 96.
    s->position = base + off;
    return s->position;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<Stream*>(h)->size; }
// 0 tells libtiff that the file cannot be mapped, so it goes through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// The reason is the program's to give: libtiff's messages are not shown.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

class LibTiffDecoder final : public PieceDecoder {
  public:
    LibTiffDecoder(std::unique_ptr<Stream> stream, TIFF* tif, bool tiled)
        : stream_(std::move(stream)), tif_(tif), tiled_(tiled) {}
    // Runs before the members are destroyed, so the Stream is still there while libtiff closes.
    ~LibTiffDecoder() override { TIFFClose(tif_); }
    LibTiffDecoder(const LibTiffDecoder&) = delete;
    LibTiffDecoder& operator=(const LibTiffDecoder&) = delete;

    bool Decode(std::uint32_t index, std::span<std::uint8_t> dst) override {
        const auto n = static_cast<tmsize_t>(dst.size());
        const tmsize_t got = tiled_ ? TIFFReadEncodedTile(tif_, index, dst.data(), n)
                                    : TIFFReadEncodedStrip(tif_, index, dst.data(), n);
        // An error gives -1, which fails here just as too few bytes do.
        return got >= n;
    }

  private:
    std::unique_ptr<Stream> stream_;
    TIFF* tif_;
    bool tiled_;
};

}  // namespace

bool CodecBuiltIn(std::uint16_t compression) { return TIFFIsCODECConfigured(compression) != 0; }

std::unique_ptr<PieceDecoder> OpenPieceDecoder(ReadFunction read, const DecoderOptions& options) {
    auto stream = std::make_unique<Stream>();
    stream->read = std::move(read);
    stream->size = options.fileSize;
    TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
    if (opts == nullptr) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(opts, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(opts, Quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(opts, static_cast<tmsize_t>(options.memoryLimit));
    // "h": only the header is read here; the page's own directory is read next.
    TIFF* tif = TIFFClientOpenExt("nivora", "rmh", stream.get(), ReadProc, WriteProc, SeekProc,
                                  CloseProc, SizeProc, MapProc, UnmapProc, opts);
    TIFFOpenOptionsFree(opts);
    if (tif == nullptr) return nullptr;
    // Decode picks the tile or the strip call by options.tiled, so a directory of the other kind
    // is refused here.
    if (!TIFFSetSubDirectory(tif, options.directoryOffset) ||
        (TIFFIsTiled(tif) != 0) != options.tiled) {
        TIFFClose(tif);
        return nullptr;
    }
    // Must follow the choice of directory, which sets up the codec: only the JPEG codec knows this
    // tag, and with another one the opening fails.
    if (options.ycbcrToRgb && !TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB)) {
        TIFFClose(tif);
        return nullptr;
    }
    return std::make_unique<LibTiffDecoder>(std::move(stream), tif, options.tiled);
}

}  // namespace nivora::tiffcodec
