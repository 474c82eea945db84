#pragma once
// The decoded bytes of one compressed strip or tile of a TIFF, by libtiff's codecs. The
// directory, the layout and every offset are judged by the program's own reader before a
// piece is asked for; libtiff only turns the stored bytes of a piece into its rows. One
// decoder serves one thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace nivora::tiffcodec {

// Copies up to dst.size() bytes from offset of the file; returns the number copied. Called
// from the thread that uses the decoder.
using ReadFunction = std::function<std::size_t(std::uint64_t offset, std::span<std::uint8_t> dst)>;

// True when libtiff was built with the codec of this Compression value.
bool CodecBuiltIn(std::uint16_t compression);

class PieceDecoder {
  public:
    virtual ~PieceDecoder() = default;
    // Decodes piece `index` (strip or tile number, planes one after another) into dst; false
    // when the stored bytes do not decode to at least dst.size() bytes.
    virtual bool Decode(std::uint32_t index, std::span<std::uint8_t> dst) = 0;
};

struct DecoderOptions {
    std::uint64_t fileSize = 0;
    std::uint64_t directoryOffset = 0;  // the page's directory
    bool tiled = false;
    // JPEG-compressed YCbCr handed out as R, G, B (libtiff converts it).
    bool ycbcrToRgb = false;
    // No single allocation of the codec beyond this.
    std::size_t memoryLimit = std::size_t{1} << 30;
};

// Null when libtiff cannot open the file or its directory at that offset.
std::unique_ptr<PieceDecoder> OpenPieceDecoder(ReadFunction read, const DecoderOptions& options);

}  // namespace nivora::tiffcodec
