#pragma once
// Keys typed through the X server by xdotool while the program's work yields, or while
// it waits; and the run loop waiting as the program's does.

#include <cstdint>
#include <functional>

#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include "platform/windows/text_field.h"
#include "platform/windows/window.h"

class QWidget;

namespace tessel::testing {

// How long a busy machine may take to type a few keys, or to hand them on.
inline constexpr int kSettleMs = 10000;

// How long the waits below go on past kSettleMs while the keys typed are still on their
// way: a guard against a program that never settles, not a measure of its speed.
inline constexpr int kLongestSettleMs = 6 * kSettleMs;

// The keys typed are still on their way in the program: xdotool (run by the helpers
// here) is still typing or the program has not met all it typed, a key is held on the
// road, one given back has not come round, or a press has not done all it does. A busy
// machine may take longer than kSettleMs over keys typed ahead (a file dialog slow to
// build, a window manager slow to give it the keyboard, the program starved for
// seconds); the waits below go on while they move, and end once all have gone where
// they go.
bool KeysStillGoing();

// Work of at least a second and a half that yields as long work does, while xdotool
// runs with these arguments on the active window; it goes on until xdotool is done,
// and `goesOnMs` longer.
void XdotoolDuringYieldingWork(const QStringList& arguments, int goesOnMs = 0);

// The same, xdotool typing the keys that many milliseconds apart (0: as fast as the X
// server takes them).
void TypeDuringYieldingWork(const QStringList& keys, int delayMs = 100);

// Waits as a run loop does, until `done` or for as long as a busy machine may need:
// kSettleMs, and past it while keys are still on their way (an earlier test may have
// asked the application to quit, which a nested loop would obey at once).
void WaitAsTheLoopDoes(const std::function<bool()>& done);

// Waits `ms` as the loop does, and on until the keys typed have all gone where they go:
// a key that was to act twice, or in the wrong window, has by then.
void WaitForTheKeysToGo(int ms);

// When keys are typed: during work that yields (a tenth of a second apart, or as fast
// as the X server takes them), or back to back while the program waits.
enum class Typed { kDuringWork, kDuringWorkAtXTestSpeed, kIdle };

// Every way keys are typed, for the tests that hold whichever way it is.
inline constexpr Typed kEveryWay[] = {Typed::kIdle, Typed::kDuringWork, Typed::kDuringWorkAtXTestSpeed};

const char* NameOf(Typed when);
bool DuringWork(Typed when);

// Runs xdotool with these arguments then, and waits as the loop does until `done`.
void XdotoolWhen(Typed when, const QStringList& arguments, const std::function<bool()>& done);

// The same, xdotool typing the keys.
void TypeWhen(Typed when, const QStringList& keys, const std::function<bool()>& done);

// The environment variable that holds the window manager's process id, when one runs.
inline constexpr char kWindowManagerProcess[] = "TESSEL_TEST_WINDOW_MANAGER";

// The window manager stops now and goes on after `ms` (from a process of its own, so
// that it goes on whatever the test's process does meanwhile), as a busy window manager
// is slow to map a window. False without a window manager.
bool WindowManagerStopsFor(int ms);

// A window of the program's with a text field, focused, the keys go into.
struct WindowWithAField {
  WindowWithAField();
  // The window is in front with the keyboard.
  bool Ready();

  Window window;
  TextField field{window};
};

// A box the keys typed never closed is closed, with a failure, once they have all gone
// where they go (after kSettleMs at the soonest, kLongestSettleMs at the latest).
class ClosedIfForgotten {
 public:
  ClosedIfForgotten();
  ~ClosedIfForgotten();
  ClosedIfForgotten(const ClosedIfForgotten&) = delete;
  ClosedIfForgotten& operator=(const ClosedIfForgotten&) = delete;

 private:
  // Closes the box open, if any, unless keys are still on their way and `atTheLatest`
  // has not come.
  void CloseOnceTheKeysHaveGone(bool atTheLatest);

  QTimer timer_;
  QTimer latest_;
  QMetaObject::Connection asTheLoopWaits_;
};

// Puts the pointer in the screen's far corner, under none of a test's windows or menus:
// a menu that opens under it would follow it as well as the keys.
void ParkThePointer();

// The pointer goes back where it was as this goes: a test that moves it leaves none
// of the later tests' windows or menus under it.
class PointerPutBack {
 public:
  PointerPutBack();
  ~PointerPutBack();
  PointerPutBack(const PointerPutBack&) = delete;
  PointerPutBack& operator=(const PointerPutBack&) = delete;

 private:
  int x_ = 0, y_ = 0;
};

// The X server repeats no key held down while it lives: on a busy machine xdotool may
// let go of a key late enough for it to repeat.
class NoAutoRepeat {
 public:
  NoAutoRepeat();
  ~NoAutoRepeat();
  NoAutoRepeat(const NoAutoRepeat&) = delete;
  NoAutoRepeat& operator=(const NoAutoRepeat&) = delete;

 private:
  static void SetAutoRepeat(std::uint32_t mode);
};

// Runs xdotool with these arguments once the window has the keyboard (Qt's focus window
// is its own); `typed` runs once xdotool is done. Should it never have the keyboard,
// fails, and runs `never`.
class TypedOnceItHasTheKeyboard : public QObject {
 public:
  TypedOnceItHasTheKeyboard(QWidget& window, const QStringList& arguments, std::function<void()> typed = {},
                            std::function<void()> never = {});
  ~TypedOnceItHasTheKeyboard() override;
  TypedOnceItHasTheKeyboard(const TypedOnceItHasTheKeyboard&) = delete;
  TypedOnceItHasTheKeyboard& operator=(const TypedOnceItHasTheKeyboard&) = delete;

 private:
  void Poll();

  QWidget& window_;
  QStringList arguments_;
  std::function<void()> never_;
  QElapsedTimer waited_;
  QProcess typist_;
};

}  // namespace tessel::testing
