#pragma once
// The application object: the toolkit needs one before any window exists.
#include <memory>

namespace nivora::ui {

class Application {
  public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int Exec();  // runs the main loop until Quit
    static void Quit(int code = 0);
    static bool Exists();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nivora::ui
