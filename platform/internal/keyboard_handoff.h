#pragma once
// Inside platform/ only: where the keyboard goes when a window goes, and which window
// a new box or dialog belongs to.

#include <QWidget>

namespace tessel {

// One watch over every window of the program, the boxes Qt's own dialogs open
// included, made with each application object: when a window that has the keyboard
// goes, or one the window system was asked to give it (a click, a modal showing) goes
// before it did, the keyboard goes to the window that should have it next: the modal
// dialog still open, else the window the one that went belongs to, else the document
// window (the last window of its own, one that belongs to no other, that had the
// keyboard). A window system that reports the keyboard on a window already gone is
// answered the same way. Without a window manager nobody else moves the keyboard:
// the window system would leave it with the screen's root window, where no key
// reaches the program. A window manager moves it to a window of its own choosing
// when the window with the keyboard leaves the screen; so the keyboard moves as the
// window is hidden, before it leaves, and the window manager has none to move: the
// same window has it with a window manager and without. And a window of its own
// shown while no window has the keyboard (the document window as the program
// starts, without a window manager) takes it once it is on the screen.

// The window a box, dialog, sheet or floating window about to be shown belongs to:
// the modal dialog open (the one that asked for it), else the window in front, or
// the window that one belongs to (a floating window's), else the document window;
// none when no window is shown.
QWidget* BoxOwner();

// The window the given top-level window belongs to: its parent's window, else the
// window it is kept over; none for a window of its own.
QWidget* OwnerOf(const QWidget& window);

// The program's top-level window that holds the native window with this id (the X
// server's window an event is reported on); none when no window of the program does.
QWidget* WindowWithId(WId id);

// The window a popup was opened from (a completer's list stands for its field's
// window, a menu for its bar's); any other window stands for itself.
QWidget* OriginOf(QWidget* window);

// The widget a key typed for the window goes into: its focused control, else the
// window itself.
QWidget& KeyTargetIn(QWidget& window);
// Qt composes dead keys typed into the widget (it takes input methods).
bool ComposesKeys(const QWidget& widget);

// The open modal dialog that keeps the keyboard from the window, as Qt blocks it (all
// windows but its own for a dialog modal to the program; for one modal to a window,
// that window, the windows it belongs to, and theirs); none when no dialog does.
QWidget* ModalOver(const QWidget& window);

}  // namespace tessel
