/*
 * Supplies a dialog template with many kinds of control and a dialog class that makes its hooks
 * visible to a test. A test sets callbacks on the window, creates it or runs it modally, and then
 * reads what was collected. Most hooks append a line to one shared log, so its order is the order
 * of the events; mouse, wheel, drop and paint data go to containers of their own. Where a hook has
 * a callback, the event is stored before the callback runs.
 */
#pragma once
// Small windows for the platform tests: they record what their hooks saw.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/raster.h"
#include "platform/ui/dialog.h"

namespace nivora::test {

// Ids are fixed because the tests address controls by them. kGroupStart splits the radio buttons
// into two groups, 40 to 42 and 43 alone. Control 80 is the disabled one, and 1 is the default
// button. Pass different ids when a test needs to tell windows apart.
inline ui::DialogTemplate SampleTemplate(int id = 900) {
    using K = ui::ControlKind;
    ui::DialogTemplate t;
    t.id = id;
    t.caption = "Sample";
    t.width = 200;
    t.height = 120;
    t.controls = {
        {1, K::Button, 10, 90, 50, 14, "OK", ui::kDefaultButton},
        {2, K::Button, 70, 90, 50, 14, "Cancel", 0},
        {10, K::Edit, 10, 10, 80, 14, "start", 0},
        {11, K::Edit, 100, 10, 80, 14, "", ui::kNumberOnly},
        {20, K::Label, 10, 30, 180, 8, "a label", ui::kAlignCenter},
        {30, K::CheckBox, 10, 42, 60, 10, "Check", 0},
        {40, K::Radio, 10, 56, 40, 10, "A", ui::kGroupStart},
        {41, K::Radio, 50, 56, 40, 10, "B", 0},
        {42, K::Radio, 90, 56, 40, 10, "C", 0},
        {43, K::Radio, 130, 56, 40, 10, "X", ui::kGroupStart},
        {50, K::ComboBox, 10, 70, 60, 60, "", ui::kSorted},
        {60, K::ColorButton, 130, 90, 46, 14, "EDIT", 0},
        {70, K::Surface, 140, 30, 40, 20, "", 0},
        {80, K::Button, 80, 70, 40, 14, "Off", ui::kDisabled},
    };
    return t;
}

// A window whose hooks call the std::functions set on it and log what they saw.
class ProbeWindow : public ui::Dialog {
  public:
    explicit ProbeWindow(const ui::DialogTemplate& t, bool* deleted = nullptr)
        : ui::Dialog(t), deleted_(deleted) {}
    // Reports the deletion itself, which a test cannot learn from the window afterwards. The flag
    // must outlive the window.
    ~ProbeWindow() override {
        if (deleted_ != nullptr) *deleted_ = true;
    }

    // Each callback may stay empty; its hook tests it before the call.
    std::function<void(ProbeWindow&)> onInit;
    std::function<void(ProbeWindow&, int)> onCommand;
    std::function<void(ProbeWindow&, int)> onTimer;
    std::function<bool(ProbeWindow&, const ui::KeyEvent&)> onKey;
    std::function<void(ProbeWindow&)> onClose;
    std::vector<std::string> log;
    int moves = 0;
    std::vector<ui::MouseEvent> mice;
    std::vector<std::pair<int, ui::Point>> wheels;
    std::vector<ui::Point> contextPoints;
    std::vector<std::vector<std::string>> drops;
    std::vector<ui::Rect> paints;                 // exposed rectangle of each surface paint
    std::vector<std::pair<int, int>> paintSizes;  // raster width and height of each paint

  protected:
    void OnInitDialog() override {
        // Logged before the callback, so that entries the callback causes come after this one.
        log.push_back("init");
        if (onInit) onInit(*this);
    }
    void OnCommand(int id) override {
        log.push_back("command " + std::to_string(id));
        if (onCommand) onCommand(*this, id);
    }
    void OnSelChange(int id) override { log.push_back("select " + std::to_string(id)); }
    void OnFocus(int id, bool gained) override {
        log.push_back((gained ? "focus in " : "focus out ") + std::to_string(id));
    }
    void OnTimer(int id) override {
        log.push_back("timer " + std::to_string(id));
        if (onTimer) onTimer(*this, id);
    }
    bool OnKeyFilter(const ui::KeyEvent& k) override {
        log.push_back("key " + std::to_string(k.key) + " at " + std::to_string(k.focusId));
        // Without a callback the key is not filtered and goes its normal way.
        return onKey ? onKey(*this, k) : false;
    }
    void OnMouse(const ui::MouseEvent& e) override { mice.push_back(e); }
    void OnWheel(int delta, ui::Point screen) override { wheels.emplace_back(delta, screen); }
    void OnContextMenu(ui::Point screen) override { contextPoints.push_back(screen); }
    void OnDropFiles(const std::vector<std::string>& paths) override { drops.push_back(paths); }
    void OnMinimize() override { log.push_back("minimize"); }
    void OnRestore() override { log.push_back("restore"); }
    void OnMove() override { ++moves; }
    void OnMenuOpening() override { log.push_back("menu opening"); }
    // A callback replaces the default close handling, so it has to end or destroy the window
    // itself if the window is to go.
    void OnClose() override {
        log.push_back("close");
        if (onClose) onClose(*this);
        else ui::Dialog::OnClose();
    }
    // The surface id is ignored. One paint adds one entry to each vector, so equal indexes belong
    // to the same paint.
    void OnPaintSurface(int, Raster& raster, const ui::Rect& exposed) override {
        paints.push_back(exposed);
        paintSizes.emplace_back(raster.Width(), raster.Height());
        raster.Fill(Rgb{10, 200, 30});
    }
    void OnDestroy() override { log.push_back("destroy"); }

  private:
    // Not owned; null when the test does not ask about deletion.
    bool* deleted_;
};

}  // namespace nivora::test
