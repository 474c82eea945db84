/*
 * Runs as a modal dialog that fills its items on opening and ends at the first tick of its timer.
 * The product picture and line come from the shared helper.
 */
#include "dialogs/windows/splash_page.h"

#include "dialogs/product_info.h"
#include "dialogs/windows/modal_endings.h"
#include "dialogs/windows/product_texts.h"
#include "dialogs/windows/window_placement.h"
#include "resources/splash_template.h"

namespace nivora {

inline constexpr int kShowTimer = 0;
inline constexpr int kSplashMilliseconds = 2000;

CSplashPage::CSplashPage() : ui::Dialog(SplashTemplate()) {}

void CSplashPage::OnInitDialog() {
    // The two seconds count from here, so filling and centring the page are part of them.
    SetTimer(kShowTimer, kSplashMilliseconds);
    ShowProductPictureAndLine(*this);
    SetItemText(splash_ids::kDescription, kDescriptionLine);
    SetItemText(splash_ids::kBuild, kBuildLine);
    SetItemText(splash_ids::kMaker, kMakerLine);
    // A window without a caption gets no place from the window manager.
    CenterOnScreen(*this);
}

void CSplashPage::OnTimer(int id) { EndWhenShownLongEnough(*this, kShowTimer, id); }

}  // namespace nivora
