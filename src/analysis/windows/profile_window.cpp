/*
 * Runs one profile window over state that largely belongs to its viewer: the line position and the
 * open, close and refresh flags sit in the slot's signals, the samples and the channel selection
 * in ViewerState. The small accessors pick the horizontal or vertical member, so the rest reads
 * the same for both directions. Commands, keys and clicks change the line, the channel or the
 * level cursor and raise Refresh. The timer sees that flag and invalidates the graph; the paint
 * then draws the curves and brings labels and entries up to date.
 */
#include "analysis/windows/profile_window.h"

#include "analysis/csv_export.h"
#include "analysis/histogram_scale.h"
#include "analysis/level_depth.h"
#include "analysis/profile_graph.h"
#include "analysis/profile_view_text.h"
#include "analysis/tool_window_text.h"
#include "analysis/windows/csv_export_flow.h"
#include "analysis/windows/level_entry_controls.h"
#include "dialogs/windows/follow_hide_request.h"
#include "resources/histogram_ids.h"
#include "resources/profile_template.h"
#include "settings/app_settings.h"
#include "slots/slot_signals.h"
#include "viewstate/ratio_text.h"
#include "viewstate/viewer_state.h"

namespace nivora {
namespace {

using namespace profile_ids;

// Shared by every profile window of the process.
std::uint8_t refreshTick = 0;

}  // namespace

// Returns null when the window cannot be created; it is shown only once creation has succeeded.
CProfileDlg* CProfileDlg::Open(ViewerState& viewer, ProfileDirection direction) {
    auto* w = new CProfileDlg(viewer, direction);
    if (!w->CreateModeless()) return nullptr;
    w->Show();
    return w;
}

CProfileDlg::CProfileDlg(ViewerState& viewer, ProfileDirection direction)
    : LevelCursorWindow(ProfileTemplate(), viewer), direction_(direction) {}

// The rectangle is filled in even while the region is off; the flag in front of it tells the two
// cases apart.
ProfileRegion CProfileDlg::RegionNow() const {
    const Region& r = viewer_.regionRect;
    return {viewer_.regionOn != 0, r.left, r.top, r.right, r.bottom};
}
// Returns a reference into the slot's signals, not a copy, so assigning to Line() moves the shared
// position itself. The accessors below work the same way.
std::uint16_t& CProfileDlg::Line() {
    return Horizontal() ? viewer_.signals->hLineRow : viewer_.signals->vLineColumn;
}
std::uint8_t& CProfileDlg::OpenFlag() {
    return Horizontal() ? viewer_.signals->hProfileOpen : viewer_.signals->vProfileOpen;
}
std::uint8_t& CProfileDlg::CloseRequest() {
    return Horizontal() ? viewer_.signals->hProfileCloseRequest
                        : viewer_.signals->vProfileCloseRequest;
}
std::uint8_t& CProfileDlg::Refresh() {
    return Horizontal() ? viewer_.signals->hProfileRefresh : viewer_.signals->vProfileRefresh;
}
std::uint8_t& CProfileDlg::LineUpdate() {
    return Horizontal() ? viewer_.signals->hLineUpdate : viewer_.signals->vLineUpdate;
}
std::uint8_t& CProfileDlg::LineHideRequest() {
    return Horizontal() ? viewer_.signals->hLineHideRequest : viewer_.signals->vLineHideRequest;
}
std::uint8_t& CProfileDlg::LineShown() {
    return Horizontal() ? viewer_.hLineShown : viewer_.vLineShown;
}
// Entry 2 belongs to the horizontal profile and entry 3 to the vertical one; the statistics window
// uses entry 1 of the same array.
std::uint32_t& CProfileDlg::Selection() { return viewer_.channelSelection[Horizontal() ? 2 : 3]; }

void CProfileDlg::OnInitDialog() {
    SlotSignals& s = *viewer_.signals;
    // A request left over from an earlier window would make the first tick close this one, so it
    // is cleared before the timer starts.
    CloseRequest() = 0;
    OpenFlag() = 1;
    viewer_.lastRegion = viewer_.regionRect;
    // The graph puts the level cursor at level 0 and the line under the frame on row H, just
    // below the frame; one more surface row keeps that row on the screen. The graph's own
    // geometry (and a click on it) stays W x H.
    graph_ = GetItemRect(profile_ids::kGraph);
    MoveItem(profile_ids::kGraph, {graph_.left, graph_.top, graph_.right, graph_.bottom + 1});
    const AppSettings& settings = *viewer_.settings;
    SetTitle(ToolWindowTitle(viewer_.record, Horizontal() ? kHProfileViewName : kVProfileViewName,
                             settings.CAP_STYLE));
    SetItemText(kLineDown, ProfileDownText(direction_));
    SetItemText(kLineUp, ProfileUpText(direction_));
    StartLevelCursor(kLevelOnOff, kLevelEdit);
    // Both shared positions are reloaded from the kept ones, whichever direction opens. This has
    // to precede the use of Line() below, or the entry would show the position from before the
    // reload.
    s.hLineRow = s.hLineRowKept;
    s.vLineColumn = s.vLineColumnKept;
    lineText_ = std::to_string(Line());
    SetTimer(kTimerId, kTickMilliseconds);
    // The text is made before ProfileOpeningLevel may move the cursor; a paint that finds
    // levelCursor_ different from lastLevel_ writes the entry again.
    levelText_ = std::to_string(levelCursor_);
    levelCursor_ = ProfileOpeningLevel(viewer_.record, levelCursor_);
    if (viewer_.record.isColour) ShowChannelButton(kChannel, ProfileChannelAtOpening(Selection()));
    else HideChannelButton(kChannel);
    const auto labels =
        ProfilePositionLabels(Horizontal(), viewer_.regionOn != 0, viewer_.regionRect,
                              viewer_.record.width, viewer_.record.height);
    SetItemText(kFirst, labels[0]);
    SetItemText(kLast, labels[1]);
    SetItemText(kLineEdit, lineText_);
    SetItemText(kLevelEdit, levelText_);
    LineShown() = 1;
}

void CProfileDlg::OnTimer(int id) {
    if (id != kTimerId) return;
    SlotSignals& s = *viewer_.signals;
    const std::uint8_t hidden = Signals().hideRequests[kHideProfile];
    FollowHideRequest(*this, hide_, hidden);
    if (hidden == 0 && s.viewerOpen == 1) {
        Show();
        if (Refresh() == 1) {
            // Refresh stays at 1 while ProfileRefreshStep returns true, so one request can redraw
            // the graph on several ticks. The tick on which it returns false clears the flag and
            // still redraws. The counter is common to the open profile windows.
            if (!ProfileRefreshStep(refreshTick)) Refresh() = 0;
            // A level chosen on one scale may not exist on another: 3000 lies outside 0 to 255. A
            // change of depth therefore puts the cursor back in the middle.
            if (Depth() != lastDepth_) {
                levelCursor_ = MiddleLevel(Depth());
                lastDepth_ = Depth();
            }
            if (viewer_.record.isColour)
                ShowChannelButton(kChannel, ProfileChannelAtRefresh(Selection()));
            else HideChannelButton(kChannel);
            InvalidateItem(profile_ids::kGraph);
        }
    }
    // Tested outside the block above, so a hidden window, or one whose viewer has gone, can still
    // be closed. Unlike OnClose, this path does not write the kept line positions.
    if (CloseRequest() == 1) {
        if (s.viewerOpen == 1) LineHideRequest() = 1;
        // Also when the viewer has gone: the import counts a slot as taken while one of its
        // tool windows is flagged open, so a flag left set would lose the slot for good.
        CloseRequest() = 0;
        OpenFlag() = 0;
        DestroyWindow();
    }
}

void CProfileDlg::OnClose() {
    SlotSignals& s = *viewer_.signals;
    if (s.viewerOpen == 1) {
        // The kept positions are written only while this window is still flagged open. Both
        // directions are saved together, matching OnInitDialog, which reloads both.
        if (OpenFlag() == 1) {
            OpenFlag() = 0;
            s.hLineRowKept = s.hLineRow;
            s.vLineColumnKept = s.vLineColumn;
        }
        LineShown() = 0;
        LineHideRequest() = 1;
        CloseRequest() = 0;
        OpenFlag() = 0;
    }
    DestroyWindow();
}

// The limits are worked out at each check, since the region may have changed after the text was
// typed. When the refusal brings up the dialog, the text and the shared line both go back to the
// saved entry; the result still tells the caller that the typed text failed.
bool CProfileDlg::CheckLineText() {
    const LineLimits limits =
        ProfileLineLimits(direction_, RegionNow(), viewer_.record.width, viewer_.record.height);
    const EntryCheck c = CheckEntryWithNotice(*this, kLineItemName, lineText_, savedLineText_,
                                              limits.lower, limits.upper);
    if (c.showDialog) {
        lineText_ = savedLineText_;
        Line() = static_cast<std::uint16_t>(WToI(lineText_));
    }
    return c.passes;
}

void CProfileDlg::OnFocus(int id, bool gained) {
    if (id == kLevelEdit)
        FollowEntryFocus(*this, kLevelEdit, gained, levelText_, savedLevelText_,
                         [this] { return CheckLevelText(); });
    else if (id == kLineEdit)
        FollowEntryFocus(*this, kLineEdit, gained, lineText_, savedLineText_,
                         [this] { return CheckLineText(); });
}

void CProfileDlg::ApplyEntries() {
    const std::string previousLine = lineText_, previousLevel = levelText_;
    lineText_ = GetItemText(kLineEdit);
    levelText_ = GetItemText(kLevelEdit);
    // CheckLineText may already have put the saved text back; the text from before this call
    // replaces that too, and Line() is then set from it. With 40 in lineText_ and a refused 99999
    // typed, both the entry and the line end at 40.
    if (!CheckLineText()) lineText_ = previousLine;
    Line() = static_cast<std::uint16_t>(WToI(lineText_));
    if (CheckLevelText()) levelCursor_ = static_cast<std::uint32_t>(WToI(levelText_));
    else levelText_ = previousLevel;
    SetItemText(kLineEdit, lineText_);
    SetItemText(kLevelEdit, levelText_);
    InvalidateItem(profile_ids::kGraph);
    LineUpdate() = 1;
    Refresh() = 1;
}

// Shared by the button and the up key. ArrowKeyStep decides from keyStepArmed_ whether this call
// counts, and the highest level of the current depth is handed to LevelUp as its bound.
void CProfileDlg::LevelStepUp() {
    if (!ArrowKeyStep(keyStepArmed_)) return;
    levelCursor_ = LevelUp(levelCursor_, MaxLevel(Depth()));
    Refresh() = 1;
}

void CProfileDlg::OnCommand(int id) {
    SlotSignals& s = *viewer_.signals;
    const LineLimits limits =
        ProfileLineLimits(direction_, RegionNow(), viewer_.record.width, viewer_.record.height);
    switch (id) {
        case histogram_ids::kCmdExportCsv: Export(); break;
        case kCursorOnOff:
            // The caption names what the next press does: a press that hides the line leaves
            // CURSOR ON on the button.
            if (LineShown() == 1) {
                LineShown() = 0;
                SetItemText(kCursorOnOff, "CURSOR ON");
                EnableItem(kLineEdit, false);
            } else {
                LineShown() = 1;
                SetItemText(kCursorOnOff, "CURSOR OFF");
                EnableItem(kLineEdit, true);
            }
            LineUpdate() = 1;
            break;
        case kLineDown:
            // The line moves only while the viewer is open, but both flags are raised regardless.
            // The kLineCenter case differs: it leaves early without raising them.
            if (s.viewerOpen == 1) Line() = LineAfterButton1274(direction_, Line(), limits);
            Refresh() = 1;
            LineUpdate() = 1;
            break;
        case kLineUp:
            if (s.viewerOpen == 1) Line() = LineAfterButton1276(direction_, Line(), limits);
            Refresh() = 1;
            LineUpdate() = 1;
            break;
        case kLineCenter:
            if (s.viewerOpen != 1) break;
            Line() =
                CentredLine(direction_, RegionNow(), viewer_.record.width, viewer_.record.height);
            Refresh() = 1;
            LineUpdate() = 1;
            break;
        case kLevelDown:
            // The button steps directly, without asking ArrowKeyStep, and leaves the flag at 0 for
            // the arrow keys that share it.
            keyStepArmed_ = 1;
            levelCursor_ = LevelDown(levelCursor_);
            Refresh() = 1;
            keyStepArmed_ = 0;
            break;
        case kLevelUp:
            // LevelStepUp asks ArrowKeyStep before it moves, so the flag is set first to make the
            // click count.
            keyStepArmed_ = 1;
            LevelStepUp();
            break;
        case kLevelCenter:
            levelCursor_ = MiddleLevel(Depth());
            Refresh() = 1;
            break;
        case kLevelOnOff: ToggleLevelCursor(kLevelOnOff, kLevelEdit); break;
        case kEnter: ApplyEntries(); break;
        case kChannel:
            Selection() = viewer_.record.isColour ? NextColourSelection(Selection()) : 0;
            Refresh() = 1;
            break;
        default: break;
    }
}

bool CProfileDlg::OnKeyFilter(const ui::KeyEvent& key) {
    switch (key.key) {
        case ui::key::kEnter: ApplyEntries(); return true;
        case ui::key::kUp:
        case ui::key::kDown:
            // One reported key stroke is the press and the release of the toggle.
            for (int message = 0; message < 2; ++message) {
                // Up asks ArrowKeyStep inside LevelStepUp, down asks it here, so either key
                // consults it once per turn of the loop. A second call for up would upset that
                // pairing.
                if (key.key == ui::key::kUp) {
                    LevelStepUp();
                } else if (ArrowKeyStep(keyStepArmed_)) {
                    levelCursor_ = LevelDown(levelCursor_);
                    Refresh() = 1;
                }
            }
            return true;
        case ui::key::kEscape:
        case ui::key::kLeft:
        case ui::key::kRight: return true;
        default: return false;
    }
}

void CProfileDlg::OnMouse(const ui::MouseEvent& event) {
    if (event.action != ui::MouseAction::Down || event.button != ui::MouseButton::Left) return;
    // This is the laid-out size without the extra surface row: a control laid out from 20 to 276
    // is stretched to 277, yet the height passed below is 256. A click that yields no level leaves
    // the cursor alone.
    const ui::Rect g = GraphRect();
    if (auto level = ProfileLevelFromClick(event.client.x, event.client.y, g.left, g.top,
                                           g.right - g.left, g.bottom - g.top, Depth())) {
        levelCursor_ = *level;
        Refresh() = 1;
    }
}

void CProfileDlg::Export() {
    const ImageRecord& r = viewer_.record;
    const std::uint32_t selection = Selection();
    const ProfileDirection d = direction_;
    // The file name takes its line number from the entry as it reads now, not from Line(). The
    // text builder captures locals by reference, so it must run before Export returns.
    ExportCsv(
        ProfileCsvName(r.fileName, d, WToI(GetItemText(kLineEdit)), r.isColour == 1, selection),
        [&] {
            const std::size_t base = Horizontal() ? 0 : 3;
            const std::vector<std::uint16_t>* arrays[3] = {
                &viewer_.profiles[base], &viewer_.profiles[base + 1], &viewer_.profiles[base + 2]};
            return ProfileCsvText(arrays, r.isColour == 1, selection,
                                  ProfileSpanOf(d, RegionNow(), r.width, r.height));
        },
        *viewer_.settings, *viewer_.settingsPath, this);
}

void CProfileDlg::OnPaintSurface(int controlId, Raster& raster, const ui::Rect& /*exposed*/) {
    if (controlId != profile_ids::kGraph) return;
    const ImageRecord& r = viewer_.record;
    const ui::Rect g = GraphRect();
    const ProfileSpan span = ProfileSpanOf(direction_, RegionNow(), r.width, r.height);
    // The paint draws from copies, so a tick between two paints never tears a curve.
    const std::size_t base = Horizontal() ? 0 : 3;
    // The copy is bounded twice, by the image's extent along the line and by what the buffer
    // holds: with a width of 640 and 512 samples present, 512 are copied.
    const std::size_t count = Horizontal() ? r.width : r.height;
    std::array<std::vector<std::uint16_t>, 3> work;
    const int planes = r.isColour ? 3 : 1;
    for (int c = 0; c < planes; ++c) {
        const auto& src = viewer_.profiles[base + c];
        work[c].assign(src.begin(), src.begin() + std::min(count, src.size()));
    }
    ProfileGraphInput in;
    in.width = g.right - g.left;
    in.height = g.bottom - g.top;
    in.levelDepth = Depth();
    in.horizontal = Horizontal();
    in.isColour = r.isColour == 1;
    in.selection = Selection();
    in.shownChannel = shownChannel_;
    for (int c = 0; c < planes; ++c) in.series[c] = work[c];
    in.span = span.count;
    // There is one step fewer than there are samples, so 101 samples scale over 100. The test
    // keeps an empty span from being reduced below zero.
    const ProfileScaleResult scale = ProfileScale(span.count > 0 ? span.count - 1 : 0);
    in.divisions = scale.divisions;
    in.fraction = scale.fraction;
    in.levelCursorOn = levelCursorOn_ != 0;
    in.levelCursor = static_cast<std::int32_t>(levelCursor_);
    // An empty span skips the drawing, but the labels and entries below are still brought up to
    // date.
    if (span.count > 0) DrawProfileGraph(in, raster);

    SetItemText(kStepText, ProfileStepText(Horizontal(), scale.step, span.count));
    const auto y = ProfileYLabels(Depth());
    for (int i = 0; i < 4; ++i) SetItemText(kYLabels[i], y[i]);
    const auto labels = ProfilePositionLabels(Horizontal(), viewer_.regionOn != 0,
                                              viewer_.regionRect, r.width, r.height);
    SetItemText(kFirst, labels[0]);
    SetItemText(kLast, labels[1]);
    // The entry is rewritten only when the line has moved since the last write, so a mere redraw
    // does not wipe out text being typed. lastLine_ starts at 0, which fits a line at 0:
    // OnInitDialog has already written that number.
    if (Line() != lastLine_) {
        lineText_ = std::to_string(Line());
        lastLine_ = Line();
        SetItemText(kLineEdit, lineText_);
    }
    // The same rule for the level, which is how clicks, key steps and the reset after a depth
    // change reach the entry.
    if (levelCursor_ != lastLevel_) {
        levelText_ = std::to_string(levelCursor_);
        lastLevel_ = levelCursor_;
        SetItemText(kLevelEdit, levelText_);
    }
    EnableItem(kLineEdit, true);
}

}  // namespace nivora
