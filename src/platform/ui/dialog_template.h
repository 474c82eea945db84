#pragma once
// A dialog template as plain data: the window's caption, size and flags, and each control
// with its id, kind, place and text. Places and sizes are dialog units; the platform layer
// converts them with fixed base units (see ui/geometry.h).
#include <cstdint>
#include <string>
#include <vector>

namespace nivora::ui {

enum class ControlKind {
    Label,        // static text
    Edit,         // one-line edit field
    Button,       // push button
    ColorButton,  // owner-drawn push button: face, text colour, caption, raised edge
    CheckBox,
    Radio,
    ComboBox,  // drop-down list with an edit field
    GroupBox,
    Picture,  // shows an RGB picture at the control's size
    Surface,  // a drawing surface painted by the window (canvas, graph frames)
};

// Control styles, combined with |.
enum ControlStyle : std::uint32_t {
    kAlignLeft = 0,
    kAlignCenter = 1u << 0,
    kAlignRight = 1u << 1,
    kReadOnly = 1u << 2,
    kDisabled = 1u << 3,
    kGroupStart = 1u << 4,     // first radio button of a group
    kDefaultButton = 1u << 5,  // drawn as the default button; Enter still goes to the key filter
    kNumberOnly = 1u << 6,     // edit accepts digits only
    kHidden = 1u << 7,
    kNotify = 1u << 8,       // a label that reports clicks as commands
    kSorted = 1u << 9,       // combo box keeps its list sorted
    kAutoScroll = 1u << 10,  // edit scrolls horizontally (the default for one-line edits)
    kSunken = 1u << 11,      // label or picture with a sunken border
};

struct ControlTemplate {
    int id = 0;  // 0 or -1 for controls that are never addressed
    ControlKind kind = ControlKind::Label;
    int x = 0, y = 0, w = 0, h = 0;  // dialog units
    std::string text;
    std::uint32_t style = 0;
};

// Window flags, combined with |.
enum DialogFlag : std::uint32_t {
    kTopmost = 1u << 0,
    kMinimizeBox = 1u << 1,
    kNoCaption = 1u << 2,    // popup without a title bar (splash page)
    kNoCloseBox = 1u << 3,   // no system menu and no close button
    kAppWindow = 1u << 4,    // shown in the task bar
    kHasPosition = 1u << 5,  // x, y give the initial place (dialog units from the screen origin)
};

struct DialogTemplate {
    int id = 0;
    std::string caption;
    int width = 0, height = 0;  // client area, dialog units
    std::vector<ControlTemplate> controls;
    std::uint32_t flags = 0;
    int x = 0, y = 0;  // used with kHasPosition
};

}  // namespace nivora::ui
