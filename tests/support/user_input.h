#pragma once
// The user's hands for widget tests: keys held and pointer events, delivered through
// the window system's events so they take the program's real paths.

#include <functional>

class QWidget;

namespace tessel {
class Control;
class Window;
}  // namespace tessel

namespace tessel::testing {

// Shows the window and waits until it is on screen; false when it never gets there.
bool ShowAndWait(Window& window);
// The Qt widget that shows the window, for tests that ask the window system about the
// window itself (its frame, its native window).
QWidget* WidgetOf(Window& window);
// Shows the window and makes it the active one, as the user's click on it does;
// false when it never gets there.
bool ActivateAndWait(Window& window);
// Waits until the top-level widget is active and has the keyboard: on X, until the
// server's keyboard is on it too (with a window manager, Qt may tell the window
// active before the server has moved the keyboard, and keys typed meanwhile go
// elsewhere). False when it is not there within `timeoutMs`.
bool WaitForTheKeyboard(QWidget& window, int timeoutMs = 5000);
// Shows the top-level widget, and once the window system has it on the screen, makes
// it the active one and waits until it has the keyboard (an activation asked for
// before a window manager has taken the window in is lost; one that saw keys typed
// elsewhere a moment ago gives a new window no keyboard of its own accord), asking
// again while it has not (a busy machine may take seconds). False when it never gets
// there.
bool ShowWithTheKeyboard(QWidget& window);
// Leaves no window active, as when another program has taken the keyboard; true
// once none is.
bool DeactivateAll();

// From now on exactly these keys are held (space bar, Command, Option), as though
// the user pressed or let go of each.
void HoldKeys(bool space, bool command, bool option);

// Pointer events over a control, at control pixels, carrying the held modifiers.
// A move with no button down is a hover; between PressOn and ReleaseOn it is a drag.
void EnterOn(Control& control, int x, int y);
void MoveOn(Control& control, int x, int y);
void ExitFrom(Control& control);
void PressOn(Control& control, int x, int y);
void ReleaseOn(Control& control, int x, int y);
// The same press and release as the window system reports them, so that the
// program's MouseButtonDown sees the button held in between.
void SystemPressOn(Control& control, int x, int y);
void SystemReleaseOn(Control& control, int x, int y);

// A key typed while the window is active and no control takes it, carrying the held
// modifiers: '\r' Return, '\x1b' Escape, or a letter.
void TypeKeyIn(Window& window, char key);
// From now on the letter key is held (down) or not, as though the user pressed or
// let go of it.
void HoldLetter(char letter, bool down);
// From now on exactly these of Page Up and Page Down are held.
void HoldPageKeys(bool pageUp, bool pageDown);
// The characters that stand for Page Up and Page Down, as the program's key events
// carry them.
inline constexpr char kPageUp = '\x0b';
inline constexpr char kPageDown = '\x0c';
// A key typed into the control, as the window system delivers it to the control
// with the focus: a key the control leaves goes on to its window. '\r' is Return,
// kPageUp and kPageDown the page keys.
void TypeKeyInto(Control& control, char key);

// Runs step once the run loop turns, e.g. inside a modal showing about to start.
void RunSoon(std::function<void()> step);
// Runs act on the modal window as soon as one shows, from inside its loop.
void OnceAModalShows(std::function<void(QWidget*)> act);
// Lets the run loop turn for about ms milliseconds.
void Wait(int ms);

}  // namespace tessel::testing
