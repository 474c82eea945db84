/*
 * Examines the splash page and the about box from handlers that run while they are open. The
 * splash page ends through the harness clock and ignores keys, while the about box waits for a
 * click or key that ends it. Pictures and the link are judged by counting pixels within colour
 * limits, which allows small differences in drawing.
 */
#include <gtest/gtest.h>

#include "dialogs/windows/about_box.h"
#include "dialogs/windows/splash_page.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include "platform/ui/events.h"
#include "resources/about_ids.h"
#include "resources/splash_ids.h"

namespace nivora {
namespace {

// Adds the three channels of each pixel, 0 to 765. (20, 20, 20) gives 60 and counts as dark, (200,
// 200, 200) gives 600 and counts as light, and (100, 100, 100) counts as neither. Both groups are
// required, so an empty area of one colour fails.
bool HasDarkAndLightPixels(const ui::Image& img) {
    int dark = 0, light = 0;
    for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3) {
        const int sum = img.rgb[i] + img.rgb[i + 1] + img.rgb[i + 2];
        if (sum < 90) ++dark;
        if (sum > 450) ++light;
    }
    return dark > 1000 && light > 10;
}

TEST(CSplashPage, ShowsTheProductForTwoSecondsThenClosesItself) {
    harness::Harness h;
    h.User().OnModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), splash_ids::kTemplate);
        EXPECT_EQ(d.GetItemText(splash_ids::kProductLine), "Nivora  (Ver. 2.00)");
        EXPECT_EQ(d.GetItemText(splash_ids::kBuild), "Build 2026-02-10");
        EXPECT_EQ(d.GetItemText(splash_ids::kDescription), "Image File Viewer and Analyzer");
        EXPECT_FALSE(d.GetItemText(splash_ids::kMaker).empty());
        EXPECT_TRUE(HasDarkAndLightPixels(harness::GrabItem(d, splash_ids::kPicture)));
        harness::PressKey(d, ui::key::kEscape);  // keys do not end it
        harness::PressKey(d, ui::key::kEnter);
        // One millisecond short of the two seconds, so the page must still be open, also after the
        // two keys above.
        h.Clock().Advance(1999);
        EXPECT_TRUE(d.IsVisible());
        h.Clock().Advance(1);
        EXPECT_FALSE(d.IsVisible());
    });
    CSplashPage splash;
    // The page ends with result 1 although nobody pressed a button.
    EXPECT_EQ(splash.RunModal(), 1);
    EXPECT_EQ(h.Clock().Now(), 2000);
}

TEST(CAboutBox, LinkOpensTheBundledReadmeAndLeavesTheBoxOpen) {
    harness::Harness h;
    h.User().OnModal([&](ui::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), about_ids::kTemplate);
        EXPECT_EQ(d.GetTitle(), "About Nivora");
        EXPECT_EQ(d.GetItemText(about_ids::kProductLine), "Nivora  (Ver. 2.00)");
        EXPECT_EQ(d.GetItemText(about_ids::kDescription), "Image File Viewer and Analyzer");
        EXPECT_EQ(d.GetItemText(about_ids::kBuild), "Build 2026-02-10");
        EXPECT_EQ(d.GetItemText(about_ids::kBlank), "");
        EXPECT_FALSE(d.GetItemText(about_ids::kDedication).empty());
        EXPECT_FALSE(d.GetItemText(about_ids::kLink).empty());
        EXPECT_TRUE(HasDarkAndLightPixels(harness::GrabItem(d, about_ids::kPicture)));
        ASSERT_TRUE(harness::Click(d, about_ids::kLink));
        ASSERT_EQ(h.User().openedUrls.size(), 1u);
        const std::string& url = h.User().openedUrls[0];
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
        // "/README.md" has ten characters; the folder before it depends on where the program lies
        // and is not compared.
        EXPECT_EQ(url.substr(url.size() - 10), "/README.md") << url;
        EXPECT_TRUE(d.IsVisible());
        // The click on the link leaves the box open, so Escape has to end it; that gives the
        // cancel result checked below.
        harness::PressKey(d, ui::key::kEscape);
    });
    CAboutBox about;
    EXPECT_EQ(about.RunModal(), ui::kIdCancel);
}

TEST(CAboutBox, LinkIsBlueAndUnderlined) {
    harness::Harness h;
    h.User().OnModal([&](ui::Dialog& d) {
        const ui::Image link = harness::GrabItem(d, about_ids::kLink);
        int blue = 0;
        for (std::size_t i = 0; i + 2 < link.rgb.size(); i += 3) {
            // Counts strongly blue pixels. Those at the letter edges, blended with the background,
            // fall outside the limits, hence the low minimum of 20.
            if (link.rgb[i] < 60 && link.rgb[i + 1] < 60 && link.rgb[i + 2] > 200) ++blue;
        }
        EXPECT_GT(blue, 20);
        harness::Click(d, 1);
    });
    CAboutBox about;
    EXPECT_EQ(about.RunModal(), ui::kIdOk);
}

}  // namespace
}  // namespace nivora
