/*
 * Turns termination signals into callback calls made from the Qt event loop, through a notifier on
 * the descriptor that InstallTerminationSignals returns.
 */
#include "platform/ui/termination_watch.h"

#include <QSocketNotifier>

#include "platform/system/termination_signals.h"

namespace nivora::ui {

struct TerminationWatch::Impl {
    std::unique_ptr<QSocketNotifier> notifier;
};

TerminationWatch::TerminationWatch(std::function<void(int signal)> onSignal)
    : impl_(std::make_unique<Impl>()) {
    const int fd = system::InstallTerminationSignals();
    // With no descriptor there is no notifier, and the callback is never called.
    if (fd < 0) return;
    impl_->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(impl_->notifier.get(), &QSocketNotifier::activated,
                     [callback = std::move(onSignal)] {
                         // One activation may stand for several signals, so take them until 0
                         // comes back.
                         while (const int signal = system::TakeTerminationSignal())
                             callback(signal);
                     });
}

TerminationWatch::~TerminationWatch() { system::RemoveTerminationSignals(); }

}  // namespace nivora::ui
