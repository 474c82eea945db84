#pragma once
// The file work of the kinds read whole into memory (PNG, PGM/PPM, raw camera frames): the
// frame decoded once, its display bitmap and its sample file made from it, and the record
// filled as for a 16-bit TIFF's sample file (data kind 4) so that the viewer, the tool
// windows and the command line read them the way they read every sample file.

#include <string>

#include "imagefile/frame_file.h"
#include "imagefile/image_preparation.h"
#include "imagefile/image_record.h"
#include "imagefile/raw_reader.h"

namespace nivora {

// The header facts: fileKind (set by the caller), width, height, isColour as far as the
// header tells it, bitsPerSample.
PreparationOutcome ReadFrameFileFacts(const std::string& path, const RawFrameSpec* raw,
                                      ImageRecord& record);

// The whole frame, as the reader of the record's kind reads it.
FrameStatus DecodeFrameFile(const std::string& path, std::uint32_t fileKind,
                            const RawFrameSpec* raw, DecodedFrame& frame);

// Decodes, then writes the display bitmap and the sample file where input names them, keeps
// picture and samples in memory when given, and fills the record.
PreparationOutcome PrepareFrameFile(const PreparationInput& input, ImageRecord& record,
                                    ImportedImage* memory);

// The values the sample file of a prepared record holds, read again from the source.
bool LoadFrameFileSamples(const PreparationInput& input, const ImageRecord& record,
                          PixelBuffer& samples);

}  // namespace nivora
