#pragma once
// CPageEntry: the modal "Go to Page" dialog of a viewer of a multi-page file. Only a number
// of one of the file's pages closes it with that page.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui/dialog.h"

namespace nivora {

class CPageEntry : public ui::Dialog {
  public:
    // current: the frame shown (0 first) of count; openPoint: the cursor's screen point.
    CPageEntry(std::size_t current, std::size_t count, ui::Point openPoint);
    // The page chosen, after RunModal.
    std::optional<std::size_t> Chosen() const { return chosen_; }

  protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;
    bool OnKeyFilter(const ui::KeyEvent& key) override;

  private:
    void Apply(const std::string& text);

    std::size_t current_;
    std::size_t count_;
    ui::Point openPoint_;
    std::optional<std::size_t> chosen_;
};

}  // namespace nivora
