#pragma once
// Work too long for one tick of the window thread runs in the background while the window
// goes on, and the window takes its result at a later tick. Only the newest request counts:
// one that comes while another is being computed waits (replacing any older one waiting) and
// starts when the running one's result is taken. Every result comes with the request it was
// computed for, so what a window shows always belongs to one request.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace nivora {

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

template <class Request, class Result>
class LatestRequest {
  public:
    struct Ready {
        Request request;
        Result result;
    };

    LatestRequest(BackgroundRunner& runner, std::function<Result(const Request&)> compute)
        : runner_(runner), compute_(std::move(compute)) {}
    ~LatestRequest() { runner_.Wait(); }
    LatestRequest(const LatestRequest&) = delete;
    LatestRequest& operator=(const LatestRequest&) = delete;

    // The request wanted now. Equal to the one running, it only drops any waiting one.
    void Ask(const Request& request) {
        if (!running_) {
            Start(request);
        } else if (*running_ == request) {
            waiting_.reset();
        } else {
            waiting_ = request;
        }
    }

    // The finished result with its request, once; the waiting request, if any, starts.
    // Empty while nothing has finished.
    std::optional<Ready> Take() {
        if (!running_ || !runner_.Done()) return std::nullopt;
        std::optional<Ready> ready{Ready{std::move(*running_), std::move(result_)}};
        running_.reset();
        if (waiting_) {
            Start(*waiting_);
            waiting_.reset();
        }
        return ready;
    }

    // A request is being computed (or finished and not yet taken).
    bool Busy() const { return running_.has_value(); }
    // Forgets the waiting request and waits for the running one, whose result is dropped.
    void Stop() {
        waiting_.reset();
        runner_.Wait();
        running_.reset();
    }

  private:
    void Start(const Request& request) {
        running_ = request;
        runner_.Start([this, request] { result_ = compute_(request); });
    }

    BackgroundRunner& runner_;
    std::function<Result(const Request&)> compute_;
    std::optional<Request> running_;  // window thread only
    std::optional<Request> waiting_;  // window thread only
    Result result_{};                 // written by the work, read after Done
};

}  // namespace nivora
