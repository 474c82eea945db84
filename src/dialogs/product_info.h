#pragma once
// The program's own texts shown on the splash page and in the about box.

#include <string_view>

namespace nivora {

inline constexpr std::string_view kProductLine = "Nivora  (Ver. 2.00)";
inline constexpr std::string_view kBuildLine = "Build 2026-02-10";
inline constexpr std::string_view kDescriptionLine = "Image File Viewer and Analyzer";
inline constexpr std::string_view kMakerLine = "Quelm";
inline constexpr std::string_view kDedicationLine = "For all users of Quelm cameras";
inline constexpr std::string_view kAboutTitle = "About Nivora";
// The about box's link leads to the documentation that comes with the program.
inline constexpr std::string_view kDocumentationLinkText = "Nivora documentation";

}  // namespace nivora
