#pragma once
// A file imported as the program imports it, into a private work folder that is removed
// again: the record, and on request the viewer's samples. Shared by the commands.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_command.h"
#include "cli/cli_files.h"
#include "imagefile/image_preparation.h"
#include "imagefile/image_record.h"
#include "imagefile/raw_reader.h"
#include "imagefile/source_pixels.h"

namespace nivora::cli {

// Options shared by the commands that read an image.
struct ImageOptions {
    std::optional<std::uint32_t> validBits;  // --valid-bits; detected when absent
    std::optional<RawFrameSpec> raw;         // --raw WxH:FORMAT[:OFFSET]
    // --page N (1 the first) of a multi-page file; --pages all: each page in turn. Neither:
    // the first page, named nowhere, as for a single-page file.
    std::optional<std::size_t> page;
    bool allPages = false;
};

// Takes "--valid-bits N" out of args (N one of 8, 10, 12, 14, 16), and "--raw SPEC", the
// other option every command that reads an image takes. False on a bad value.
bool TakeValidBits(Args& args, ImageOptions& options);

// Takes "--page N" (N from 1) and "--pages all" out of args; false on a bad value or both.
bool TakePages(Args& args, ImageOptions& options);

// Pages of the stack a file holds (the pages of the first page's size, depth and kind): 1 for
// a single-page file or one that is not a TIFF.
std::size_t PageCountOf(const std::string& path);

// The page named in results: " page=N" lines and "page" members. Empty without --page/--pages.
std::string PageLine(const ImageOptions& options);

// A file name with "_pageN" before its extension, for the outputs of one page of many.
std::string PagedPath(const std::string& path, const ImageOptions& options);

// Runs one(options for page p) for each page of path with --pages all, else once, and joins
// the results: text one after another, JSON objects a line each, the worst exit code.
FileResult ForEachPage(const std::string& path, const ImageOptions& options,
                       system::FunctionRef<FileResult(const ImageOptions&)> one);

// Takes "NAME VALUE" out of args; false when NAME is the last argument.
bool TakeOption(Args& args, const std::string& name, std::optional<std::string>& value);

// Where the import's work files go. Empty paths go to the private folder; a file that is
// not wanted is only judged (the import's checks run, the file is not written).
struct ImportOutputs {
    std::string displayBitmap;
    std::string sampleFile;
    bool wantDisplayBitmap = true;
    bool wantDataFile = true;  // the TIFF copy or the sample file
    // No work file at all: the samples are streamed from the source, rows as the viewer would
    // load them from the work files (for the commands that only measure).
    bool pixelsFromSource = false;
    // Streamed, with the valid bits of a 16-bit TIFF found while every sample is counted
    // (see ImportedImage::ValidBitsPending), not in a pass of their own.
    bool validBitsLater = false;
    static ImportOutputs Streamed(bool validBitsLater = false) {
        return {{}, {}, false, false, true, validBitsLater};
    }
};

class ImportedImage {
  public:
    ImportedImage() = default;
    ~ImportedImage();
    ImportedImage(const ImportedImage&) = delete;
    ImportedImage& operator=(const ImportedImage&) = delete;

    // Runs the import's file work. False when the file was refused; the two message lines
    // have been added to *err then, or printed to stderr when err is null.
    bool Import(const std::string& path, const ImageOptions& options,
                const ImportOutputs& outputs = {}, std::string* err = nullptr);
    // The viewer's samples, loaded from the work files as the viewer loads them. False when
    // the memory could not be had or the import was streamed.
    bool LoadPixels(PixelBuffer& buffer) const;
    // Rows [rowBegin, rowEnd) of a streamed import's samples, a block at a time (see
    // imagefile/source_pixels.h). False when the file no longer holds what was judged.
    bool ForEachRows(std::uint32_t rowBegin, std::uint32_t rowEnd, SampleRowsVisit visit) const;
    const ImageRecord& record() const { return record_; }
    // True while a streamed 16-bit TIFF's valid bits are still to be found: the rows come
    // unreduced (16 valid bits) until SetValidBits.
    bool ValidBitsPending() const { return validBitsPending_; }
    void SetValidBits(std::uint32_t validBits) {
        record_.validBits = validBits;
        validBitsPending_ = false;
    }

  private:
    // A page after the first: its samples, read once into memory by the page stack.
    bool ReadPage(std::size_t page, const std::string& path, std::string* err);

    std::string folder_;
    PreparationInput input_;
    std::optional<PixelBuffer> pageSamples_;
    ImageRecord record_;
    bool streamed_ = false;
    bool validBitsPending_ = false;
};

// image.LoadPixels, printing the memory notice when it fails.
bool LoadPixelsOrReport(const ImportedImage& image, PixelBuffer& buffer);

// The notice when a streamed file no longer holds what the import judged.
inline constexpr const char* kChangedFileText = "nivora-cli: the file changed while it was read\n";

}  // namespace nivora::cli
