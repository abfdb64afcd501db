#pragma once
// The user's hands for widget tests: keys held and pointer events, delivered through
// the window system's events so they take the program's real paths.

namespace tessel {
class Control;
class Window;
}  // namespace tessel

namespace tessel::testing {

// Shows the window and waits until it is on screen; false when it never gets there.
bool ShowAndWait(Window& window);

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

}  // namespace tessel::testing
