#pragma once
// Title of the main control window: the program's name, and the number of open viewers
// once there is at least one.

#include <string>

namespace nivora {

// "Nivora" for 0, otherwise for example "Nivora  (N=2 )".
std::string MainWindowTitle(int openViewers);

// Remembers the count last shown so that the title is only set when it changes.
class MainTitleTracker {
  public:
    // The new title when `openViewers` differs from the count last shown, else empty.
    std::string Update(int openViewers);

  private:
    int lastShown_ = 0;
};

}  // namespace nivora
