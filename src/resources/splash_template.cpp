/*
 * Provides the splash page: a picture with four text lines below it, built once and returned by
 * reference.
 */
#include "resources/splash_template.h"

#include "resources/splash_template.h"

namespace nivora {

using namespace splash_ids;

// Picture and labels start empty and are reached through their ids, which equal the about box's,
// so code that fills one by number can fill the other. The picture ends at y 127, just above the
// first line at 132.
const ui::DialogTemplate& SplashTemplate() {
    using ui::ControlKind;
    static const ui::DialogTemplate t{kTemplate,
                                      "",
                                      270,
                                      193,
                                      {
                                          {kPicture, ControlKind::Picture, 7, 7, 252, 120, "", 0},
                                          {kProductLine, ControlKind::Label, 9, 132, 100, 8, "", 0},
                                          {kBuild, ControlKind::Label, 9, 146, 60, 8, "", 0},
                                          {kDescription, ControlKind::Label, 9, 159, 109, 8, "", 0},
                                          {kMaker, ControlKind::Label, 9, 174, 127, 8, "", 0},
                                      },
                                      ui::kNoCaption | ui::kTopmost};
    return t;
}

}  // namespace nivora
