#pragma once
// A file imported as the program imports it, into a private work folder that is removed
// again: the record, and on request the viewer's samples. Shared by the commands.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_command.h"
#include "imagefile/image_preparation.h"
#include "imagefile/image_record.h"

namespace nivora::cli {

// Options shared by the commands that read an image.
struct ImageOptions {
    std::optional<std::uint32_t> validBits;  // --valid-bits; detected when absent
};

// Takes "--valid-bits N" out of args (N one of 8, 10, 12, 14, 16). False on a bad value.
bool TakeValidBits(Args& args, ImageOptions& options);

// Takes "NAME VALUE" out of args; false when NAME is the last argument.
bool TakeOption(Args& args, const std::string& name, std::optional<std::string>& value);

class ImportedImage {
public:
    ImportedImage() = default;
    ~ImportedImage();
    ImportedImage(const ImportedImage&) = delete;
    ImportedImage& operator=(const ImportedImage&) = delete;

    // Runs the import's file work. displayBitmapOut / sampleFileOut, when given, are where
    // those work files go instead of the private folder; with dataFiles false the TIFF copy
    // and the sample file are only judged, not made. False when the file was refused; the
    // two message lines have been printed to stderr then.
    bool Import(const std::string& path, const ImageOptions& options,
                const std::string& displayBitmapOut = {}, const std::string& sampleFileOut = {},
                bool dataFiles = true);
    // The viewer's samples, loaded from the work files as the viewer loads them.
    bool LoadPixels(PixelBuffer& buffer) const;
    const ImageRecord& record() const { return record_; }

private:
    std::string folder_;
    ImageRecord record_;
};

}  // namespace nivora::cli
