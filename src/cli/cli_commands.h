#pragma once
// The commands of nivora-cli, each in its own cmd_*.cpp.

#include "cli/cli_command.h"

namespace nivora::cli {

int RunInfo(const Args& args);
int RunDisplayBitmap(const Args& args);
int RunSampleFile(const Args& args);
int RunSaveRegion(const Args& args);
int RunCameras(const Args& args);
int RunGrab(const Args& args);

}  // namespace nivora::cli
