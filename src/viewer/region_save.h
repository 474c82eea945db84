#pragma once
// Saving the region of a viewer as a new image file in the format of its source: the
// suggested file name, the samples cut out of the viewer's buffer, and the run of asking
// for the path, writing and remembering the folder. The dialogs and the writer are reached
// through RegionSaveHooks so that this code opens no window.

#include <cstdint>
#include <string>
#include <vector>

#include "imagefile/image_record.h"
#include "imagefile/image_save.h"
#include "viewstate/region.h"

namespace nivora {

inline constexpr const char* kRegionSaveFilter =
    "All Files(*.*)|*.*|BMP Files(*.bmp)|*.bmp|TIFF Files(*.tif;*.tiff)|*.tif;*.tiff||";
inline constexpr const char* kRegionSavedMessage = "Image file has been saved.";

// fileName up to its last "." (a leading "." does not count); empty without one.
std::string RegionBaseName(const std::string& fileName);

// "bmp" for a BMP source, "tif" for a TIFF source.
std::string RegionExtension(const ImageRecord& record);

// base + "_" + left + "." + top + "_" + right + "." + bottom + "." + extension.
std::string RegionDefaultFileName(const ImageRecord& record, const Region& region);

// The region's samples row by row; three per pixel (B, G, R) for colour. Empty when the
// buffer does not hold the whole region.
std::vector<std::uint16_t> CopyRegionSamples(const PixelBuffer& pixels, const ImageRecord& record,
                                             const Region& region);

// What the writer is handed: a BMP source gives bit depth 8, a TIFF source its valid bits.
struct RegionSaveJob {
    SaveImageHeader header;
    SaveImageData data;
};

RegionSaveJob MakeRegionSaveJob(const PixelBuffer& pixels, const ImageRecord& record,
                                const Region& region);

class RegionSaveHooks {
  public:
    virtual ~RegionSaveHooks() = default;
    // False when the user cancels; otherwise the chosen path and its folder.
    virtual bool AskSavePath(const std::string& filter, const std::string& defaultExtension,
                             const std::string& initialPath, std::string& chosenPath,
                             std::string& chosenFolder) = 0;
    // The program's writer (SaveImage) in the window; tests may count the calls.
    virtual bool SaveImage(const RegionSaveJob& job, const std::string& path) = 0;
    virtual void ShowSaved(const std::string& message) = 0;
    // The new PATH_SAVE value (folder + "/"), kept in the settings and written to the file.
    virtual void StoreSavePath(const std::string& pathSave) = 0;
};

enum class RegionSaveResult { RegionOff, Cancelled, WriteFailed, Saved };

// pathSave is the PATH_SAVE setting (ending in "/").
RegionSaveResult SaveRegionImage(const PixelBuffer& pixels, const ImageRecord& record,
                                 const Region& region, bool regionOn, const std::string& pathSave,
                                 RegionSaveHooks& hooks);

}  // namespace nivora
