#pragma once
// Inside platform/ only: the Qt side of a window.

#include <memory>
#include <optional>
#include <vector>

#include <QEventLoop>
#include <QMargins>
#include <QMenuBar>
#include <QWidget>

#include "platform/internal/held_input.h"
#include "platform/internal/last_frame.h"
#include "platform/internal/qt_owned.h"
#include "platform/internal/window_content.h"
#include "platform/menus/menu_handlers.h"
#include "platform/pictures/color.h"
#include "platform/pictures/pixel_rect.h"

namespace tessel {

class Control;
class MenuBar;
class Window;

// The top-level widget: hands closing, moving and resizing on to its Window.
// It also watches its native window's exposure: a window manager frames the
// window before mapping it, often without moving or resizing it. A key that neither
// its controls nor its Window take goes on, from a floating window or a sheet shown
// on its own, to the window it belongs to.
class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(Window* owner) : owner_(owner) {}
  ~WindowWidget() override { DropHeldBack(this); }
  void Detach() {
    owner_ = nullptr;
    DropHeldBack(this);
  }
  Window* Owner() const { return owner_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  // Places the frame where the program wanted it, now that decorations may be known.
  void KeepWantedFrame();
  // The window system has framed and shown the window.
  static QEvent::Type FrameKnown() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  Window* owner_;
  // What the window last showed, which the window system shows while the program is busy.
  LastFrame lastFrame_{*this};
};

class WindowImpl {
 public:
  // The top-level widget.
  QWidget* Widget() const { return widget.get(); }
  // Where the controls live: the area below the menu bar (all of it without one).
  QWidget* Content() const { return content.get(); }

  QtOwned<WindowWidget> widget;
  QtOwned<WindowContent> content;
  QtOwned<QMenuBar> menuBarView;
  std::shared_ptr<MenuBar> menuBar;
  MenuHandlers menuHandlers;
  // In the order they were made.
  std::vector<Control*> controls;
  PixelRect bounds{100, 100, 300, 300};
  // The size the controls were last laid out for.
  int laidOutWidth = 300;
  int laidOutHeight = 300;
  bool opened = false;
  bool closed = false;
  int frame = 0;  // Window::Frame
  bool closeBox = true;
  // The frame kind and close box the widget's flags were last set for; -1: never set.
  int appliedFrame = -1;
  bool resizable = true;
  int minWidth = 1, minHeight = 1, maxWidth = 32000, maxHeight = 32000;
  bool hasBackColor = false;
  // Set while Paint is raised; the window's own answer clears it when nothing drew.
  bool paintAnswered = false;
  Color backColor;
  // The rectangle PlaceFrame asked the whole frame to cover, and the decorations
  // (left, top, right, bottom) it was last placed with.
  std::optional<PixelRect> wantedFrame;
  QMargins placedDecorations;
  // The loop of a modal showing under way; cleared as it ends.
  QEventLoop* modalLoop = nullptr;
  // Read by a modal showing after its loop: false once the window is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace tessel
