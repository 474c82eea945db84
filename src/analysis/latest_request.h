#pragma once
// Work too long for one tick of the window thread runs in the background while the window
// goes on, and the window takes its result at a later tick. Only the newest request counts:
// one that comes while another is being computed waits (replacing any older one waiting) and
// starts when the running one's result is taken. Every result comes with the request it was
// computed for, so what a window shows always belongs to one request.

#include <functional>
#include <optional>
#include <utility>

#include "platform/system/background_runner.h"

namespace nivora {

using system::BackgroundRunner;
using system::ThreadRunner;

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
    // A result is there for Take.
    bool Finished() const { return running_.has_value() && runner_.Done(); }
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
