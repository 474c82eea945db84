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
    s->position = base + off;
    return s->position;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<Stream*>(h)->size; }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// The reason is the program's to give: libtiff's messages are not shown.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Horizontal differencing (Predictor 2) undone here rather than by libtiff, whose loop adds
// each sample through memory and so waits on the store of the one before: a running sum in a
// register takes a fraction of the time, and on a large 16-bit frame libtiff's loop was a
// quarter of the whole decode.
struct Differencing {
    std::size_t rowBytes = 0;  // 0: none, or libtiff undoes it
    std::size_t stride = 1;    // samples between a sample and the one it is added to
    unsigned bytesPerSample = 1;
};

template <class T>
void UndoDifferencing(std::uint8_t* row, std::size_t count, std::size_t stride) {
    T* v = reinterpret_cast<T*>(row);
    for (std::size_t c = 0; c < stride && c < count; ++c) {
        T sum = v[c];
        for (std::size_t i = c + stride; i < count; i += stride) {
            sum = static_cast<T>(sum + v[i]);
            v[i] = sum;
        }
    }
}

class LibTiffDecoder final : public PieceDecoder {
  public:
    LibTiffDecoder(std::unique_ptr<Stream> stream, TIFF* tif, bool tiled, Differencing d)
        : stream_(std::move(stream)), tif_(tif), tiled_(tiled), differencing_(d) {}
    ~LibTiffDecoder() override { TIFFClose(tif_); }
    LibTiffDecoder(const LibTiffDecoder&) = delete;
    LibTiffDecoder& operator=(const LibTiffDecoder&) = delete;

    bool Decode(std::uint32_t index, std::span<std::uint8_t> dst) override {
        const auto n = static_cast<tmsize_t>(dst.size());
        const std::size_t rowBytes = differencing_.rowBytes;
        // libtiff refuses a differenced piece that is not whole rows; so does this.
        if (rowBytes != 0 && dst.size() % rowBytes != 0) return false;
        const tmsize_t got = tiled_ ? TIFFReadEncodedTile(tif_, index, dst.data(), n)
                                    : TIFFReadEncodedStrip(tif_, index, dst.data(), n);
        if (got < n) return false;
        if (rowBytes == 0) return true;
        // The samples are in the machine's byte order by now (libtiff swaps them after the
        // codec), as libtiff's own undoing would have them.
        const std::size_t count = rowBytes / differencing_.bytesPerSample;
        for (std::size_t at = 0; at < dst.size(); at += rowBytes) {
            if (differencing_.bytesPerSample == 2)
                UndoDifferencing<std::uint16_t>(dst.data() + at, count, differencing_.stride);
            else UndoDifferencing<std::uint8_t>(dst.data() + at, count, differencing_.stride);
        }
        return true;
    }

  private:
    std::unique_ptr<Stream> stream_;
    TIFF* tif_;
    bool tiled_;
    Differencing differencing_;
};

// Takes Predictor 2 of 8- or 16-bit samples over from libtiff (before its first decode, which
// sets its decoding up). Codecs without a predictor do not know the tag: nothing to take.
bool TakeDifferencing(TIFF* tif, bool tiled, Differencing& d) {
    std::uint16_t predictor = PREDICTOR_NONE;
    if (TIFFGetField(tif, TIFFTAG_PREDICTOR, &predictor) == 0 ||
        predictor != PREDICTOR_HORIZONTAL)
        return true;
    std::uint16_t bits = 0;
    std::uint16_t samples = 1;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    if (bits != 8 && bits != 16) return true;  // libtiff's own rules and messages
    const std::uint64_t rowBytes = tiled ? TIFFTileRowSize64(tif) : TIFFScanlineSize64(tif);
    const std::size_t stride = planar == PLANARCONFIG_CONTIG ? samples : 1;
    if (rowBytes == 0 || stride == 0 || rowBytes % (bits / 8) != 0) return true;
    if (TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_NONE) == 0) return false;
    d.rowBytes = static_cast<std::size_t>(rowBytes);
    d.stride = stride;
    d.bytesPerSample = bits / 8;
    return true;
}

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
    if (!TIFFSetSubDirectory(tif, options.directoryOffset) ||
        (TIFFIsTiled(tif) != 0) != options.tiled) {
        TIFFClose(tif);
        return nullptr;
    }
    if (options.ycbcrToRgb && !TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB)) {
        TIFFClose(tif);
        return nullptr;
    }
    Differencing differencing;
    if (!TakeDifferencing(tif, options.tiled, differencing)) {
        TIFFClose(tif);
        return nullptr;
    }
    return std::make_unique<LibTiffDecoder>(std::move(stream), tif, options.tiled, differencing);
}

}  // namespace nivora::tiffcodec
