#pragma once
// Keeping the display picture in memory while it is made: the rows a decoder hands over are
// copied into a DisplayImage (top-down; one byte a pixel when the image is known to be
// monochrome) and passed on unchanged to the sink that writes the display bitmap file, if
// there is one. The viewer then gets the picture without reading the file back.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imagefile/display_image.h"
#include "imagefile/display_rows.h"

namespace nivora {

class KeepDisplayRows final : public DisplayRowSink {
  public:
    // channels: 1 for an image known to be monochrome, else 3. next may be null.
    KeepDisplayRows(std::uint32_t channels, DisplayRowSink* next);
    bool Begin(std::uint32_t width, std::uint32_t height) override;
    RowBlock Reserve(std::uint32_t firstRow, std::uint32_t count, std::size_t lane) override;
    bool Commit(std::size_t lane) override;

    // The picture, once every row came; an empty one after a refused Begin.
    DisplayImage Take() { return std::move(image_); }

  private:
    struct Lane {
        RowBlock block;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::vector<std::uint8_t> own;  // the rows' space when there is no next sink
    };
    std::uint32_t channels_;
    DisplayRowSink* next_;
    DisplayImage image_;
    std::vector<Lane> lanes_;
};

}  // namespace nivora
