// Every dialog template of the program, laid out by the platform with the desktop's real
// font: each text fits its control in the one font of its dialog, no control overlaps
// another, nothing is cut. (The message boxes, which lay their lines out themselves, are
// checked with their own texts in the dialogs' tests.)
#include <gtest/gtest.h>

#include "gui/platform/layout_check.h"
#include "harness/harness.h"
#include "resources/about_template.h"
#include "resources/camera_template.h"
#include "resources/confirm_err_template.h"
#include "resources/confirm_ok_template.h"
#include "resources/confirm_yes_cancel_template.h"
#include "resources/coordinate_template.h"
#include "resources/display_template.h"
#include "resources/histogram_template.h"
#include "resources/image_info_template.h"
#include "resources/img_import_template.h"
#include "resources/main_option_template.h"
#include "resources/nivora_dlg_template.h"
#include "resources/nv_error_template.h"
#include "resources/oneshot_msg_template.h"
#include "resources/pixel_loupe_template.h"
#include "resources/page_entry_template.h"
#include "resources/please_wait_template.h"
#include "resources/profile_template.h"
#include "resources/raw_frame_template.h"
#include "resources/region_style_template.h"
#include "resources/splash_template.h"
#include "resources/statistics_template.h"
#include "resources/value_entry_template.h"
#include "resources/viewer_option_template.h"

namespace nivora {
namespace {

struct Entry {
    const char* name;
    const ui::DialogTemplate& (*tmpl)();
};

const Entry kTemplates[] = {
    {"about", AboutTemplate},
    {"confirm_err", ConfirmErrTemplate},
    {"confirm_ok", ConfirmOkTemplate},
    {"confirm_yes_cancel", ConfirmYesCancelTemplate},
    {"coordinate", CoordinateTemplate},
    {"display", DisplayTemplate},
    {"histogram", HistogramTemplate},
    {"image_info", ImageInfoTemplate},
    {"img_import", ImgImportTemplate},
    {"main_option", MainOptionTemplate},
    {"nivora_dlg", NivoraDlgTemplate},
    {"nv_error", NvErrorTemplate},
    {"oneshot_msg", OneshotMsgTemplate},
    {"pixel_loupe", PixelLoupeTemplate},
    {"page_entry", PageEntryTemplate},
    {"please_wait", PleaseWaitTemplate},
    {"profile", ProfileTemplate},
    {"raw_frame", RawFrameTemplate},
    {"region_style", RegionStyleTemplate},
    {"splash", SplashTemplate},
    {"statistics", StatisticsTemplate},
    {"value_entry", ValueEntryTemplate},
    {"viewer_option", ViewerOptionTemplate},
    {"camera_chooser", CameraChooserTemplate},
    {"camera_settings", CameraSettingsTemplate},
};

TEST(DialogLayout, EveryTemplateFitsItsTextsInOneFontWithoutOverlaps) {
    harness::Harness h;
    for (const Entry& e : kTemplates) {
        SCOPED_TRACE(e.name);
        auto* d = new ui::Dialog(e.tmpl());
        d->CreateModeless();
        test::CheckLayout(*d);
        d->DestroyWindow();
    }
}

}  // namespace
}  // namespace nivora
