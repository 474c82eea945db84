#pragma once
// A file imported as the program imports it, into a private work folder that is removed
// again: the record, and on request the viewer's samples. Shared by the commands.

#include <cstdint>
#include <optional>
#include <string>

#include "cli/cli_args.h"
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
    bool lowBits = false;                    // --low-bits: the valid bits are the low bits
    std::optional<RawFrameSpec> raw;         // --raw WxH:FORMAT[:OFFSET]
    // --page N (1 the first) of a multi-page file; --pages all: each page in turn. Neither:
    // the first page, named nowhere, as for a single-page file.
    std::optional<std::size_t> page;
    bool allPages = false;
};

// The page options of the commands that measure or save one page of a multi-page file.
inline constexpr OptionSpec kPageOption{"--page", true};
inline constexpr OptionSpec kPagesOption{"--pages", true};

// Takes "--page N" (N from 1) and "--pages all" out of split options (cli_args.h); false on a
// bad value or both.
bool TakePages(Args& options, ImageOptions& image);

// Pages of the stack a file holds (the pages of the first page's size, depth and kind, or the
// frames of a raw file read with options.raw): 1 for a single-page file or any other kind.
std::size_t PageCountOf(const std::string& path, const ImageOptions& options);

// "page=N\n" naming the page in the text results; empty without --page or --pages.
std::string PageLine(const ImageOptions& options);

// A file name with "_pageN" before its extension, for the outputs of one page of many.
std::string PagedPath(const std::string& path, const ImageOptions& options);

// Runs one(options for page p) for each page of path with --pages all, else once, and joins
// the results: text one after another, JSON objects a line each, the worst exit code.
FileResult ForEachPage(const std::string& path, const ImageOptions& options,
                       system::FunctionRef<FileResult(const ImageOptions&)> one);

// The exit code of one page's work, or with --pages all the worst of every page's.
int WorstOverPages(const std::string& path, const ImageOptions& options,
                   system::FunctionRef<int(const ImageOptions&)> one);

// Takes "--valid-bits N" (N one of 8, 10, 12, 14, 16), "--low-bits" and "--raw SPEC", the
// options every command that reads an image takes, out of split options (cli_args.h). False
// on a bad value.
bool TakeImageOptions(Args& options, ImageOptions& image);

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
    // Streamed, with the valid bits of a 16-bit TIFF found (or a chosen upper-bit reading
    // applied) while every sample is counted (see ImportedImage::ValidBitsPending), not in a
    // pass of their own.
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
    // The errno of a work file the import could not write; 0 when none failed.
    int WriteError() const { return writeError_; }
    // True while a streamed 16-bit TIFF's valid bits are still to be found: the rows come
    // unreduced (16 valid bits) until SetValidBits.
    // A chosen upper-bit reading may be pending too (see ImportOutputs::validBitsLater), so
    // that its fit can be judged from the counts of the values as the file holds them.
    bool ValidBitsPending() const { return validBitsPending_; }
    void SetValidBits(std::uint32_t validBits) {
        record_.validBits = validBits;
        validBitsPending_ = false;
    }
    // The valid bits given with --valid-bits; empty for the automatic choice.
    const std::optional<std::uint32_t>& ChosenValidBits() const { return chosenValidBits_; }
    // The warning of a chosen reading that does not fit the samples, where the import read
    // them anyway (see PreparationOutcome::misfit).
    ValidBitsMisfit Misfit() const { return misfit_; }

  private:
    // A page after the first: its samples, read once into memory by the page stack.
    bool ReadPage(std::size_t page, const std::string& path, std::string* err);
    std::optional<PixelBuffer> pageSamples_;

    std::string folder_;
    PreparationInput input_;
    ImageRecord record_;
    bool streamed_ = false;
    PixelBuffer heldSamples_;  // a streamed frame file's samples, decoded once
    bool validBitsPending_ = false;
    std::optional<std::uint32_t> chosenValidBits_;
    ValidBitsMisfit misfit_ = ValidBitsMisfit::None;
    int writeError_ = 0;
};

// The line nivora-cli prints for a misfit (empty for None), ending in a line feed.
std::string MisfitWarning(ValidBitsMisfit misfit, std::uint32_t validBits);

// An import whose display bitmap or sample file is the file the user named, `out`: a write
// that fails is reported as "cannot write OUT" with the system's reason (not as the work
// files the program keeps), and the file written gets the mode the umask gives new files
// (the import makes its files as private work files).
bool ImportIntoUserFile(ImportedImage& image, const std::string& path, const ImageOptions& options,
                        const ImportOutputs& outputs, const std::string& out);

// image.LoadPixels, printing the memory notice when it fails.
bool LoadPixelsOrReport(const ImportedImage& image, PixelBuffer& buffer);

// The notice when a streamed file no longer holds what the import judged.
inline constexpr const char* kChangedFileText = "nivora-cli: the file changed while it was read\n";

}  // namespace nivora::cli
