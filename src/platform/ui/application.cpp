#include "platform/ui/application.h"

#include <QApplication>

namespace nivora::ui {

struct Application::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {
    // Windows end their own loops; closing the last one must not end a loop behind them.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

int Application::Exec() { return QApplication::exec(); }

void Application::Quit(int code) { QCoreApplication::exit(code); }

bool Application::Exists() { return QCoreApplication::instance() != nullptr; }

}  // namespace nivora::ui
