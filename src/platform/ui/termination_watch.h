#pragma once
// Delivers SIGTERM, SIGINT and SIGHUP to the program as events of whatever loop runs (a
// modal one included), for as long as the watch lives. Afterwards the signals have their
// default action again.
#include <functional>
#include <memory>

namespace nivora::ui {

class TerminationWatch {
  public:
    explicit TerminationWatch(std::function<void(int signal)> onSignal);
    ~TerminationWatch();
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nivora::ui
