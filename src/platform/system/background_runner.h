#pragma once
// One piece of work at a time away from the calling thread, for work too long for a window's
// tick; the piece itself may start jobs on the worker pool.

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

namespace nivora::system {

// Where the background work runs: one piece at a time.
class BackgroundRunner {
  public:
    virtual ~BackgroundRunner() = default;
    // Starts work; called only when nothing started is unfinished.
    virtual void Start(std::function<void()> work) = 0;
    // The started work has finished (true too when nothing was started).
    virtual bool Done() = 0;
    // Blocks until the started work has finished.
    virtual void Wait() = 0;
};

// A thread of its own for each piece (the piece itself may use the worker pool).
class ThreadRunner final : public BackgroundRunner {
  public:
    ~ThreadRunner() override { Wait(); }
    void Start(std::function<void()> work) override {
        Wait();
        done_.store(false, std::memory_order_relaxed);
        thread_ = std::thread([this, w = std::move(work)] {
            w();
            done_.store(true, std::memory_order_release);
        });
    }
    bool Done() override {
        if (!thread_.joinable()) return true;
        if (!done_.load(std::memory_order_acquire)) return false;
        thread_.join();
        return true;
    }
    void Wait() override {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread thread_;
    std::atomic<bool> done_{true};
};

}  // namespace nivora::system
