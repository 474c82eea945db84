#pragma once
// Background work that runs only when the test finishes it, on the test's thread, so tests of
// the background counts never depend on timing.

#include <functional>
#include <utility>

#include "platform/system/background_runner.h"

namespace nivora::testing_support {

class ManualRunner final : public system::BackgroundRunner {
  public:
    void Start(std::function<void()> work) override { work_ = std::move(work); }
    bool Done() override { return !work_; }
    void Wait() override { Finish(); }
    // Runs the started work to its end, as the background thread would.
    void Finish() {
        if (auto work = std::exchange(work_, nullptr)) work();
    }
    bool Started() const { return static_cast<bool>(work_); }

  private:
    std::function<void()> work_;
};

}  // namespace nivora::testing_support
