#pragma once
// Template 146: the splash page. Its picture and texts carry the about box's numbers.

#include "resources/about_ids.h"

namespace nivora::splash_ids {

inline constexpr int kTemplate = 146;

inline constexpr int kPicture = about_ids::kPicture;
inline constexpr int kProductLine = about_ids::kProductLine;
inline constexpr int kBuild = about_ids::kBuild;
inline constexpr int kDescription = about_ids::kDescription;
inline constexpr int kMaker = about_ids::kMaker;

}  // namespace nivora::splash_ids
