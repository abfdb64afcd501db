#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/pictures/color.h"
#include "platform/windows/bounded.h"

namespace tessel {

class Control;
class Graphics;
class MenuBar;
class MenuHandlers;
class WindowImpl;

// A top-level window holding controls. Position and size are those of its content
// area, in screen pixels. Events are synchronous: a subclass answers them by
// overriding the Event_ methods, anyone else by setting the matching member; an
// event with neither is skipped.
//
// A new window is a hidden, untitled document window of 300 x 300 at (100, 100),
// with a close box, resizable, in the platform's background colour, without a menu
// bar. A menu bar is shown above the content area, so the window's bounds stay
// those of its content.
class Window : public Bounded {
 public:
  // The kind of frame, taken at the next Show: a document window; a sheet (a dialog
  // that belongs to another window: the one it is shown modally within, or, shown on
  // its own, the modal dialog open, else the window in front or the one that window
  // belongs to, else the document window); a modal dialog; a floating window, which
  // belongs to a window as a sheet shown on its own does; a plain window without a
  // frame. A floating window and a sheet shown on its own are kept over the window
  // they belong to and hand the keys they do not take on to it (its menu bar's
  // shortcuts, its controls, its KeyDown). Any window shown modally within another
  // belongs to it and stays over it.
  enum class Frame { Document, Sheet, Modal, Floating, Plain };

  Window();
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::string Title() const;
  void SetTitle(const std::string& title);

  PixelRect Bounds() const override;
  // Sizes are kept within the minimum and maximum sizes (1 x 1 and 32000 x 32000
  // unless set).
  void SetBounds(int left, int top, int width, int height) override;

  // Places the window so that its whole frame, the window system's decorations and
  // the menu bar included, covers the rectangle (screen pixels); the content gets
  // what is left. The decorations are known only once the window is on the screen:
  // until then they count as none, and the window is placed again when they become
  // known (and when a menu bar is set).
  void PlaceFrame(int left, int top, int width, int height);

  Frame FrameKind() const;
  void SetFrameKind(Frame frame);
  // Whether the frame has a close box, and whether the user can resize the window.
  bool CloseBox() const;
  void SetCloseBox(bool closeBox);
  bool Resizable() const;
  void SetResizable(bool resizable);
  // The sizes the window keeps to, from the user and from SetBounds alike.
  void SetMinimumSize(int width, int height);
  void SetMaximumSize(int width, int height);

  // The content area's colour; without one the platform's colour shows.
  bool HasBackColor() const;
  Color BackColor() const;
  void SetBackColor(Color color);
  void ClearBackColor();

  // The first Show opens the window (see OpenWindow) before it appears. A shown
  // window that goes (closed or hidden) while it has the keyboard hands it on: to the
  // modal dialog still open, else to the window it belongs to, else to the document
  // window.
  void Show();
  // Paints the shown window at once and puts it on the screen, first waiting (a
  // second at most) for the window system to show it: for a window that must be
  // seen before a long piece of work goes on. Takes no input meanwhile.
  void DrawNow();
  // Shows the window in front of all the program's others, which take no input
  // until it closes (or hides); returns then, the keyboard handed on as by Show.
  // Within: the window belongs to parent and is placed over it,
  // and only parent waits for it. A window already shown modally is not shown again.
  void ShowModal();
  void ShowModalWithin(Window& parent);
  void Hide();
  bool Visible() const;
  // Closes the window as the user's close box does: CancelClose may refuse it; else
  // it disappears and raises Close. Only Application::Quit ends the run loop.
  void CloseWindow();

  // The pointer's place in content-area pixels (negative or beyond the size when it
  // is outside).
  int MouseX() const;
  int MouseY() const;
  // No control of the window keeps the keyboard focus; keys then go to KeyDown.
  void ClearFocus();
  // Raises Paint again soon (when the run loop next paints).
  void Refresh();

  // Raises Open on every control, in the order they were made, and then on the
  // window; once only. Show does this on the first showing, so a window can also be
  // opened and filled while still hidden.
  void OpenWindow();
  bool IsOpen() const;

  // The menu bar shown above the content; the same bar may serve other windows.
  void SetMenuBar(std::shared_ptr<tessel::MenuBar> bar);
  std::shared_ptr<tessel::MenuBar> MenuBar() const;
  // Registers the handler of the menu item of that name (letter case ignored) for
  // while this window is in front; a later one for the same name replaces it.
  void AddMenuHandler(std::string_view itemName, std::function<bool()> handler);
  const tessel::MenuHandlers& MenuHandlers() const;

  std::function<void()> Open;
  // Before closing, by the close box or CloseWindow: true keeps the window open.
  std::function<bool()> CancelClose;
  std::function<void()> Close;
  // Each time the window becomes the active one.
  std::function<void()> Activate;
  // A key typed while the window is active and no control took it (see
  // TextField::KeyDown for the key's text): true takes it. A key left untaken then
  // presses the default button (Return, Enter) or the cancel button (Escape).
  std::function<bool(const std::string& key)> KeyDown;
  // After every change of size of an open window, once its controls have followed
  // their locks.
  std::function<void()> Resized;

  // The content area's own drawing, under the controls: raised with a picture of
  // the content's size, filled with the back colour, whenever the area is shown or
  // repainted and on Refresh; what is drawn is shown. Without an answer the back
  // colour shows alone.
  std::function<void(tessel::Graphics& g)> Paint;
  // A press of the main button on the content area outside every control: true
  // takes the press, so its MouseUp comes to the window wherever it is let go.
  // x and y are in content pixels.
  std::function<bool(int x, int y)> MouseDown;
  std::function<void(int x, int y)> MouseUp;

  // Before a menu of the window's menu bar opens, or one of its shortcuts is
  // carried out, while the window is in front: enable the items that apply.
  std::function<void()> EnableMenuItems;

  virtual void Event_Open();
  virtual void Event_Paint(tessel::Graphics& g);
  virtual bool Event_MouseDown(int x, int y);
  virtual void Event_MouseUp(int x, int y);
  virtual bool Event_CancelClose();
  virtual void Event_Close();
  virtual void Event_Activate();
  virtual bool Event_KeyDown(const std::string& key);
  virtual void Event_Resized();
  virtual void Event_EnableMenuItems();

  WindowImpl& Impl() { return *impl_; }

 private:
  friend class WindowWidget;
  friend class WindowContent;
  // Raises Paint; false when nothing answered it.
  bool PaintContent(tessel::Graphics& g);
  // Lays the controls out for a new size and raises Resized, when the size changed.
  void FollowSize(int width, int height);
  // The height the menu bar takes above the content; 0 without one.
  int MenuBarHeight() const;
  // Places the menu bar and the content within the top-level widget.
  void PlaceContent();
  // Places the window again for its wanted frame when its decorations changed since.
  void KeepWantedFrame();
  // Gives the widget the flags of the frame kind and close box, and the size limits;
  // owned: the window belongs to another, which the window system keeps it over.
  void ApplyFrame(bool owned);
  void KeepSizeLimits();
  // Shows with the given modality and waits until the window closes or hides.
  void RunModal(Window* parent);
  // Presses the default (Return, Enter) or cancel (Escape) button; false when the
  // key is neither or no such button can be pressed.
  bool PressButtonForKey(const std::string& key);

  std::unique_ptr<WindowImpl> impl_;
};

}  // namespace tessel
