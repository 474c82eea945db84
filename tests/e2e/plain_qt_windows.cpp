// A plain Qt program with a window of each kind the program shows: a small top-level window,
// a dialog with a label, and a popup menu, each in a solid colour. The end-to-end checks
// hold the program's windows against these on the same X server: where these read black
// from the root window, the server is the cause, not the program.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

void Fill(QWidget& w, QColor colour) {
    w.setAutoFillBackground(true);
    QPalette p = w.palette();
    p.setColor(QPalette::Window, colour);
    w.setPalette(p);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget small;
    small.setWindowTitle("plain small window");
    small.setFixedSize(32, 32);
    Fill(small, QColor(200, 30, 30));
    small.move(700, 600);
    small.show();

    QDialog dialog;
    dialog.setWindowTitle("plain dialog");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("A plain dialog"));
    Fill(dialog, QColor(30, 160, 30));
    dialog.resize(200, 60);
    dialog.move(800, 600);
    dialog.show();

    QMenu menu;
    menu.setTitle("plain popup");
    menu.addAction("First item");
    menu.addAction("Second item");
    QTimer::singleShot(300, [&menu] { menu.popup(QPoint(1050, 600)); });
    QTimer::singleShot(600, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return app.exec();
}
