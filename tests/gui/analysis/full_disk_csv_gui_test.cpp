// "Export to CSV file" onto a full disk: no notice of a saved file, the chosen file keeps
// what it held and nothing else is left beside it.
#include <gtest/gtest.h>

#include "analysis/windows/histogram_window.h"
#include "harness/full_folder.h"
#include "resources/histogram_ids.h"
#include "tool_viewer.h"

namespace nivora {
namespace {

TEST(HistogramWindow, ExportOntoAFullDiskLeavesTheChosenFileAsItWas) {
    harness::FullFolder full;
    if (!full.ok()) GTEST_SKIP() << full.reason();
    full.Put("h.csv", "old");
    full.Fill();
    harness::Harness h;
    testing_support::ToolViewer v(640, 480, false);
    CHistogram* w = CHistogram::Open(v.state);
    ASSERT_NE(w, nullptr);
    const std::string csvFolder = v.settings.PATH_CSV;
    const int modals = h.Record().Count(harness::Shown::Kind::Modal);
    h.User().AnswerSaveFile(full / "h.csv");
    h.User().AnswerPopupMenu(histogram_ids::kCmdExportCsv);
    harness::ContextMenu(*w, {50, 50});

    EXPECT_EQ(h.Record().Count(harness::Shown::Kind::Modal), modals);
    EXPECT_EQ(full.Names(), std::vector<std::string>{"h.csv"});
    EXPECT_EQ(testing_support::FileText(full / "h.csv"), "old");
    EXPECT_EQ(v.settings.PATH_CSV, csvFolder);
}

}  // namespace
}  // namespace nivora
