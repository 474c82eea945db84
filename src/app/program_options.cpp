/*
 * Decides from the first argument alone whether the program starts or only prints a text, and
 * supplies both texts. The version comes in as a macro from the build; compilation stops when it
 * is not defined.
 */
#include "app/program_options.h"

#ifndef NIVORA_VERSION
#error "NIVORA_VERSION must be defined by the build"
#endif

namespace nivora {

// The comparison is exact and looks at no later argument: "a.bmp --help" gives Run, and so does
// "--camera", which is handled elsewhere as part of a normal start.
StartupAction ChooseStartupAction(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return StartupAction::Run;
    if (arguments.front() == "--help") return StartupAction::Help;
    if (arguments.front() == "--version") return StartupAction::Version;
    return StartupAction::Run;
}

// The leading std::string makes each + a string concatenation; two plain literals could not be
// added.
std::string VersionText() { return std::string("nivora ") + NIVORA_VERSION + "\n"; }

std::string HelpText() {
    return "usage: nivora [IMAGE...]\n"
           "       nivora --help | --version\n"
           "       nivora --camera [ID]\n"
           "\n"
           "Image file viewer and analyzer for industrial cameras: BMP and uncompressed\n"
           "TIFF, 8, 12 or 16 bits per sample, monochrome or RGB.\n"
           "\n"
           "IMAGE  the image to open at start. Everything after the program's name is\n"
           "       first taken as one path, blanks included; when that names no file,\n"
           "       each argument is an image of its own. A file named like an option is\n"
           "       opened by a path such as ./--help.\n"
           "--camera [ID]  open the camera ID (nivora-cli cameras lists them) in a live\n"
           "       viewer; without ID the first camera found.\n"
           "\n"
           "Only one copy of the program runs at a time: a further start with images\n"
           "hands them to it and ends. Settings and work files are kept in\n"
           "$XDG_CONFIG_HOME/Quelm/Nivora (default ~/.config/Quelm/Nivora).\n"
           "Batch analysis without a window: nivora-cli --help.\n";
}

}  // namespace nivora
