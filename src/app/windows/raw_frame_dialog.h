#pragma once
// The modal Import Raw dialog: width, height, header bytes and pixel format of a raw camera
// file, with a line that says at once what those read from the file. OK closes it only on
// fields that read the file (RawFrameFields decides).
//   CRawFrameDialog d("frame.raw", fileSize, RawFrameFieldsFrom(settings.RAW_FRAME));
//   if (d.RunModal(owner) == ui::kIdOk) use(*d.chosen);

#include <cstdint>
#include <optional>
#include <string>

#include "app/raw_frame_fields.h"
#include "platform/ui/dialog.h"

namespace nivora {

class CRawFrameDialog : public ui::Dialog {
  public:
    CRawFrameDialog(std::string fileName, std::uint64_t fileSize, RawFrameFields fields);

    std::optional<RawFrameSpec> chosen;  // set when the dialog ends with OK

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    void OnSelChange(int id) override;
    void OnFocus(int id, bool gained) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;

  private:
    RawFrameFields ReadFields() const;
    RawFrameCheck ShowCheck();
    void Accept();

    std::string fileName_;
    std::uint64_t fileSize_;
    RawFrameFields fields_;
};

}  // namespace nivora
