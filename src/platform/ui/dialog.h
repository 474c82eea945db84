#pragma once
// The base of every window of the program: a dialog built from a template, with its
// controls addressed by id, commands by id, per-window timers, key filtering before the
// dialog's own handling, mouse, wheel, context menu, file drops and surface painting.
//
// Modeless windows are created on the heap and delete themselves: after DestroyWindow() the
// object is deleted as soon as no handler of it is running. Modal windows live on the
// caller's stack; RunModal() returns the value given to EndDialog().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/button_look.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/events.h"
#include "platform/ui/geometry.h"
#include "platform/ui/menu_template.h"

namespace nivora {
class Raster;
}

namespace nivora::ui {

class DialogImpl;
struct DialogAccess;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// A 24-bit picture, rows top-down, three bytes per pixel in the order R, G, B.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

class Dialog {
  public:
    explicit Dialog(const DialogTemplate& tmpl);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // ---- life -------------------------------------------------------------------------------
    // Builds the window and its controls and runs OnInitDialog. The window stays hidden until
    // Show(). Only for objects created with new: the object deletes itself once destroyed.
    bool CreateModeless();
    // Builds the window, runs OnInitDialog, shows it and runs a nested loop until EndDialog.
    // With an owner, only the owner's input is blocked; every window's timers keep ticking.
    int RunModal(Dialog* owner = nullptr);
    // Ends a modal run with `result` (the window hides at once). On a modeless window it only
    // hides the window; DestroyWindow ends it.
    void EndDialog(int result);
    // Modeless: runs OnDestroy, stops the timers, closes the window and deletes the object.
    // Modal: ends the dialog with kIdCancel.
    void DestroyWindow();
    bool IsModal() const;
    bool IsCreated() const;
    bool IsDestroyed() const;
    int TemplateId() const;
    const DialogTemplate& Template() const;

    // ---- window -----------------------------------------------------------------------------
    void SetTimer(int id, int milliseconds);  // restarts a timer of the same id
    void KillTimer(int id);
    void SetTitle(std::string_view title);
    std::string GetTitle() const;
    void Show();
    void Hide();
    bool IsVisible() const;
    void Minimize();
    void Restore();
    bool IsMinimized() const;
    void BringToForeground();
    void SetTopmost(bool on);
    // Frame rectangle in screen pixels. MoveWindow keeps the frame's extra size out of the
    // client area: the client becomes the rectangle minus the frame.
    Rect GetWindowRect() const;
    void MoveWindow(const Rect& screen);
    void SetWindowPos(Point topLeft);  // no size change
    Rect GetClientRect() const;        // (0, 0, width, height)
    // The part of the client the desktop shows (client pixels): all of it unless the window
    // is larger than the desktop; the whole client when none of it is shown.
    Rect GetShownClientRect() const;
    void SetClientSize(int width, int height);
    Point ClientToScreen(Point client) const;
    Point ScreenToClient(Point screen) const;
    void Invalidate();
    void InvalidateRect(const Rect& client);
    void UpdateNow();  // paints pending invalid areas before returning
    void AcceptFiles(bool on);

    // ---- menus ------------------------------------------------------------------------------
    void SetMenu(const MenuTemplate& menu);
    void EnableMenuItem(int id, bool enabled);
    void CheckMenuItem(int id, bool checked);
    bool IsMenuItemEnabled(int id) const;
    bool IsMenuItemChecked(int id) const;
    // Shows a popup menu of these items at a screen point; the items whose ids are in
    // `greyed` cannot be chosen. Returns the chosen command id, 0 when dismissed.
    int TrackPopupMenu(const std::vector<MenuItem>& items, Point screen,
                       const std::vector<int>& greyed = {});
    void ShowTooltip(std::string_view text, Point screen, int milliseconds);

    // ---- controls by id ---------------------------------------------------------------------
    bool HasItem(int id) const;
    // Label, edit, buttons, combo edit field. A label one line high narrows its font when
    // the text would not fit on that line.
    void SetItemText(int id, std::string_view text);
    std::string GetItemText(int id) const;
    void EnableItem(int id, bool enabled);
    bool IsItemEnabled(int id) const;
    void ShowItem(int id, bool shown);
    bool IsItemShown(int id) const;
    void CheckItem(int id, bool checked);  // check box or radio button
    bool IsItemChecked(int id) const;
    // Radio group starting at firstId (the group runs to the next kGroupStart radio):
    // index of the checked button, -1 when none.
    int GetRadioIndex(int firstId) const;
    void SetRadioIndex(int firstId, int index);
    void SetItemReadOnly(int id, bool readOnly);
    void SetItemTextColor(int id, std::optional<Rgb> colour);  // nullopt: the default colour
    void SetItemFont(int id, bool bold, bool underline);
    void SetItemCursor(int id, CursorShape shape);
    void SetPictureImage(int id, const Image& image);  // shown at the control's size
    // Colour button: face, text colour and edge, and enabled or disabled, as the look says.
    void SetButtonLook(int id, const ButtonLook& look);
    // Client pixels of the control; MoveItem also sets a surface's size, which may be far
    // larger than the window (only the visible part is ever painted).
    Rect GetItemRect(int id) const;
    void MoveItem(int id, const Rect& client);
    void InvalidateItem(int id);
    void InvalidateItemRect(int id, const Rect& inItem);
    void SetFocusItem(int id);
    int GetFocusItem() const;  // 0 when no control has the focus
    // Combo box. A sorted combo inserts in order; the index returned is the item's place.
    int ComboAddString(int id, std::string_view text);
    void ComboResetContent(int id);
    int ComboGetCount(int id) const;
    std::string ComboGetString(int id, int index) const;
    int ComboGetCurSel(int id) const;        // -1 when the edit text is not a selected item
    void ComboSetCurSel(int id, int index);  // -1 clears the selection and the edit text

  protected:
    // ---- hooks ------------------------------------------------------------------------------
    virtual void OnInitDialog() {}
    virtual void OnCommand(int /*id*/) {}    // buttons, check boxes, radios, notify labels, menus
    virtual void OnSelChange(int /*id*/) {}  // combo box selection chosen by the user
    virtual void OnFocus(int /*id*/, bool /*gained*/) {}  // edit and combo focus in and out
    virtual void OnTimer(int /*id*/) {}
    // Runs before the dialog's own key handling; return true to swallow the key. Enter and
    // Escape never close a window: unless a window acts on them they do nothing.
    virtual bool OnKeyFilter(const KeyEvent& /*key*/) { return false; }
    virtual void OnMouse(const MouseEvent& /*event*/) {}
    virtual void OnWheel(int /*delta*/, Point /*screen*/) {
    }  // delta: 120 per notch, + away from the user
    virtual void OnContextMenu(Point /*screen*/) {}
    virtual void OnDropFiles(const std::vector<std::string>& /*paths*/) {}
    virtual void OnMinimize() {}
    virtual void OnRestore() {}
    virtual void OnMove() {}
    virtual void OnMenuOpening() {}  // before a popup of the menu bar opens
    // The close button of the frame. Default: modal -> EndDialog(kIdCancel); modeless ->
    // DestroyWindow().
    virtual void OnClose();
    // Paints the exposed part of a surface. `raster` covers exactly `exposed` (surface
    // pixels) and its origin is exposed's top-left, so drawing uses surface coordinates.
    // It starts black; whatever the handler leaves in it is shown.
    virtual void OnPaintSurface(int /*controlId*/, Raster& /*raster*/, const Rect& /*exposed*/) {}
    virtual void OnDestroy() {}

  private:
    friend class DialogImpl;
    friend struct DialogAccess;
    std::unique_ptr<DialogImpl> impl_;
};

}  // namespace nivora::ui
