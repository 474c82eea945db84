/*
 * Prints text, size and font measures of the labels that exist once the main window is shown; it
 * makes no checks.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "app/windows/img_import.h"
#include "harness/drive.h"
#include "harness/harness.h"
#include <QApplication>
#include <QLabel>
#include <QFontMetrics>
#include <QFontInfo>
namespace nivora {
TEST(ZzProbe, Grab) {
  harness::Harness h;
  setenv("XDG_CONFIG_HOME", "/tmp/zzprobe", 1);
  h.User().LetModalEndByItself();
  auto* w = new CImgImport; w->CreateModeless(); w->Show();
  for (QWidget* x : QApplication::allWidgets()) if (auto* l = qobject_cast<QLabel*>(x)) {
    QFontMetrics fm(l->font());
    // Comparing adv with the width in geom tells whether an unwrapped text fits. Qt reports px as
    // -1 for a font sized in points.
    std::printf("label '%s' wrap=%d geom=%dx%d stretch=%d px=%d adv=%d ls=%d family=%s\n", l->text().toUtf8().data(), l->wordWrap(), l->width(), l->height(), l->font().stretch(), l->font().pixelSize(), fm.horizontalAdvance(l->text()), fm.lineSpacing(), QFontInfo(l->font()).family().toUtf8().data());
  }
}
}
