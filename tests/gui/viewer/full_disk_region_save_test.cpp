// "Save Region Image" onto a full disk: the file the user chose keeps what it held, and no
// partial or temporary file is left beside it.
#include "harness/full_folder.h"
#include "viewer_fixture.h"

namespace nivora::viewer_test {

using namespace display_ids;
namespace {

TEST_F(ViewerTest, SaveRegionImageOntoAFullDiskLeavesTheChosenFileAsItWas) {
    harness::FullFolder full;
    if (!full.ok()) GTEST_SKIP() << full.reason();
    full.Put("cut.bmp", "old");
    full.Fill();
    CDisplay* v = Open(BmpRecord(40, 30, "1.00"));
    v->regionRect = {0, 0, 19, 19};
    v->regionOn = 1;
    const std::string pathSave = settings.PATH_SAVE;
    h.User().AnswerSaveFile(full / "cut.bmp");
    h.User().AnswerPopupMenu(kCmdSaveRegionImage);
    harness::ContextMenu(*v, ClientOrigin(*v));

    ASSERT_NE(h.Record().Last(harness::Shown::Kind::SaveFile), nullptr);
    EXPECT_EQ(full.Names(), std::vector<std::string>{"cut.bmp"});
    std::ifstream in(full / "cut.bmp", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "old");
    EXPECT_EQ(settings.PATH_SAVE, pathSave);  // not saved, so not remembered
}

}  // namespace
}  // namespace nivora::viewer_test
