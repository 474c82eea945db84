/*
 * Compares the first bytes with the marks of BMP, then TIFF, then PNG and PNM, and reads further
 * only in a TIFF, whose header gives the depth. False covers two cases that kind tells apart:
 * Unreadable for a file that cannot be opened, with bitsPerSample left as it was, and Other for
 * unknown bytes.
 */
#include "imagefile/image_kind.h"

#include <array>

#include "imagefile/byte_source.h"
#include "imagefile/png_reader.h"
#include "imagefile/pnm_reader.h"
#include "imagefile/tiff_format.h"

namespace nivora {

bool DetectImageKind(const std::string& path, ImageKind& kind, std::uint32_t& bitsPerSample) {
    auto file = FileSource::Open(path);
    if (!file) {
        kind = ImageKind::Unreadable;
        return false;
    }
    // Starts as zeros, which match none of the marks, so bytes a very short file does not fill
    // cannot look like one.
    std::array<std::uint8_t, 4> head{};
    file->ReadAt(0, head);
    if (head[0] == 'B' && head[1] == 'M') {
        kind = ImageKind::Bmp;
        bitsPerSample = 8;
        return true;
    }
    // 43: BigTIFF, whose header ReadTiffInfo checks further.
    const bool little =
        head[0] == 'I' && head[1] == 'I' && (head[2] == 42 || head[2] == 43) && head[3] == 0;
    // The number 42 or 43 is stored in the file's own byte order: the zero byte follows it in an
    // II file and precedes it here.
    const bool big =
        head[0] == 'M' && head[1] == 'M' && head[2] == 0x00 && (head[3] == 0x2A || head[3] == 0x2B);
    if (little || big) {
        kind = little ? ImageKind::TiffLittleEndian : ImageKind::TiffBigEndian;
        TiffInfo info;
        ReadTiffInfo(*file, info);  // the TIFF is judged later
        if (IsMonochromeTiff(info.photometric)) {
            bitsPerSample = TiffMonoBits(info);
        } else if (IsRgbTiff(info.photometric)) {
            bitsPerSample = info.bits[0];
        } else {
            bitsPerSample = 8;
        }
        return true;
    }
    // The PNG signature is 8 bytes long, so the four read above do not settle it.
    std::array<std::uint8_t, 8> signature{};
    file->ReadAt(0, signature);
    if (HasPngSignature(signature) || HasPnmSignature(signature)) {
        kind = HasPngSignature(signature) ? ImageKind::Png : ImageKind::Pnm;
        bitsPerSample = 8;  // the header tells the depth (ReadFrameFileFacts)
        return true;
    }
    kind = ImageKind::Other;
    bitsPerSample = 8;
    return false;
}

}  // namespace nivora
