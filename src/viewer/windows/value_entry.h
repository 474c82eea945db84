#pragma once
// CValueEntry: the modal "Display Size Value" dialog. The user types a size in percent; only
// a text that passes the check and at which the image still fits replaces the viewer's
// display ratio.

#include <string>

#include "imagefile/image_record.h"
#include "platform/ui/dialog.h"
#include "resources/value_entry_ids.h"

namespace nivora {

class CValueEntry : public ui::Dialog {
  public:
    // openPoint: the cursor's screen point when the command was given.
    CValueEntry(ImageRecord& record, ui::Point openPoint);

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;

  private:
    void Apply(const std::string& text);

    ImageRecord& record_;
    ui::Point openPoint_;
    std::string lastAccepted_;
};

}  // namespace nivora
