#pragma once
// Private: the widgets a dialog is made of.
#include <QAbstractButton>
#include <QLabel>
#include <QObject>
#include <QWidget>

#include <functional>

#include "platform/ui/geometry.h"

namespace nivora::ui {

class DialogImpl;

// The top-level window: frame events (close box, minimize/restore, move) and file drops.
class WindowWidget : public QWidget {
  public:
    WindowWidget(DialogImpl* impl, QWidget* parent, Qt::WindowFlags flags);
    DialogImpl* impl = nullptr;  // null once the dialog object is gone

  protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    bool watchingHandle_ = false;
};

// The client area: mouse, wheel and context menu in client pixels. Passive controls
// (labels, pictures, group boxes, surfaces) let the mouse through to it.
class ClientWidget : public QWidget {
  public:
    ClientWidget(DialogImpl* impl, QWidget* parent);
    DialogImpl* impl = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

  private:
    void Mouse(QMouseEvent* e, int action);
};

// A drawing surface: each paint hands the window a raster of the exposed part only.
class SurfaceWidget : public QWidget {
  public:
    SurfaceWidget(DialogImpl* impl, int id, QWidget* parent);
    DialogImpl* impl = nullptr;
    int id = 0;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// The owner-drawn colour button: face, raised edge, caption centred in the text colour.
class ColorButtonWidget : public QAbstractButton {
  public:
    explicit ColorButtonWidget(QWidget* parent);
    void SetLooks(Rgb face, Rgb text, bool raised);
    Rgb face{225, 225, 225};
    Rgb textColour{0, 0, 0};
    bool raised = true;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// A label that reports clicks (a link).
class NotifyLabel : public QLabel {
  public:
    explicit NotifyLabel(QWidget* parent) : QLabel(parent) {}
    std::function<void()> onClick;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool pressed_ = false;
};

// Runs the window's key filter before any control sees a key, and reports focus changes.
class KeyFilter : public QObject {
  public:
    KeyFilter(DialogImpl* impl, QObject* parent) : QObject(parent), impl(impl) {}
    DialogImpl* impl = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Program key numbers from the toolkit's and back; 0 for keys the program has no number for.
int ProgramKey(int qtKey);
int ToolkitKey(int programKey);

}  // namespace nivora::ui
