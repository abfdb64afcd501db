/*
 * Runs xdotool to type keys into the program, either while simulated work yields to the event loop
 * or while the program waits, and waits until every key typed has been handled. Each xdotool
 * process is recorded in one shared Typists record. When a process stops, a mark is put in the X
 * stream, and KeysStillGoing weighs the marks handled so far against that mark, along with the key
 * road's state. The waits use single-shot timers and the loop's own wake-ups. Helper classes close
 * a forgotten modal box, put the pointer back, switch auto-repeat off while they live, and type
 * once a window has the keyboard.
 */
#include "window_manager/typing_during_work.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/internal/key_decision.h"
#include "platform/internal/key_road.h"
#include "platform/internal/key_road_state.h"
#include "platform/internal/x_connection.h"
#include "platform/internal/x_stream_watch.h"
#include "platform/runtime/yield.h"
#include "support/user_input.h"

namespace tessel::testing {

using namespace std::chrono_literals;

namespace {

// What xdotool has typed is still on its way to the program: it is still typing, or a
// mark put in the X server's events once it was done has not come round (so the program
// has not met every key it typed).
struct Typists {
  // QPointer turns null when the QProcess is destroyed, so a finished typist that lived on a
  // test's stack reads as gone rather than dangling.
  std::vector<QPointer<QProcess>> started;
  // The mark put when the latest typist stopped; keys count as still going until MarksHandled
  // reaches it.
  std::uint64_t markAfter = 0;
  bool Typing() const {
    return std::ranges::any_of(
        started, [](const QPointer<QProcess>& p) { return p != nullptr && p->state() != QProcess::NotRunning; });
  }
};

Typists& TheTypists() {
  static Typists typists;
  return typists;
}

// Starts xdotool, followed until the program has met what it typed.
void StartTypist(QProcess& typist, const QStringList& arguments) {
  Typists& typists = TheTypists();
  // Typists destroyed since the last call are dropped, so the list does not grow from test to
  // test.
  std::erase_if(typists.started, [](const QPointer<QProcess>& p) { return p == nullptr; });
  typists.started.emplace_back(&typist);
  QObject::connect(&typist, &QProcess::stateChanged, [](QProcess::ProcessState state) {
    // The mark is taken only once xdotool has stopped, so every key it sent is ahead of the mark
    // in the server's stream.
    if (state == QProcess::NotRunning) TheTypists().markAfter = MarkTheXStream();
  });
  typist.start("xdotool", arguments);
}

}  // namespace

// Yields for at least 1500 ms, and past that while xdotool still runs, up to kSettleMs in all;
// then for goesOnMs more. If xdotool ends at 800 ms, the first wait ends at 1500 ms; if it ends at
// 3000 ms, the first wait ends then.
void XdotoolDuringYieldingWork(const QStringList& arguments, int goesOnMs) {
  QProcess typist;
  StartTypist(typist, arguments);
  QElapsedTimer work;
  work.start();
  const auto yieldWhile = [&](const std::function<bool()>& goesOn) {
    while (goesOn()) {
      // The sleep stands in for work between yields, so events pile up as they do under real work.
      std::this_thread::sleep_for(5ms);
      YieldToEventLoop();
    }
  };
  yieldWhile(
      [&] { return work.elapsed() < 1500 || (typist.state() != QProcess::NotRunning && work.elapsed() < kSettleMs); });
  // When kSettleMs ran out with xdotool still running, the test fails here but still goes on to
  // the after-wait.
  EXPECT_EQ(typist.state(), QProcess::NotRunning) << "xdotool was still typing when the work ended";
  QElapsedTimer after;
  after.start();
  yieldWhile([&] { return after.elapsed() < goesOnMs; });
}

void TypeDuringYieldingWork(const QStringList& keys, int delayMs) {
  // With keys {"a","b"} and delayMs 100, xdotool gets "key --delay 100 a b".
  XdotoolDuringYieldingWork(QStringList{"key", "--delay", QString::number(delayMs)} + keys);
}

bool KeysStillGoing() {
  KeyRoadState& road = TheRoad();
  const Typists& typists = TheTypists();
  // Any one of these five holds it true: a live typist, an unreached mark, a held key, a key under
  // way on the road, or keys still going round on the bound line.
  return typists.Typing() || MarksHandled() < typists.markAfter || AnyKeyHeld() || road.KeyUnderWay() ||
         road.OnTheWay().KeysGoingRound(BoundLine());
}

// Returns once done holds. Before kSettleMs it keeps waiting regardless; after that it waits only
// while keys are still going, and never past kLongestSettleMs. If done never holds and the keys
// stop at 12 s, it returns at about 12 s; if they never stop, at 60 s.
void WaitAsTheLoopDoes(const std::function<bool()>& done) {
  // Single shots, each waking the loop once: a timer ticking meanwhile would end the
  // answer of a key under way (a box it shows would not be that key's).
  QTimer deadline, latest;
  deadline.setSingleShot(true);
  latest.setSingleShot(true);
  deadline.start(kSettleMs);
  latest.start(kLongestSettleMs);
  // Keys on their way wake the loop as they go (the road's own timer does while they
  // wait).
  while (!done() && (deadline.isActive() || (latest.isActive() && KeysStillGoing())))
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WaitForTheKeysToGo(int ms) {
  Wait(ms);
  // Once Wait returns, the wait ends as soon as no key is still going.
  WaitAsTheLoopDoes([] { return !KeysStillGoing(); });
}

const char* NameOf(Typed when) {
  switch (when) {
    case Typed::kDuringWork:
      return "during work";
    case Typed::kDuringWorkAtXTestSpeed:
      return "during work, at XTest speed";
    case Typed::kIdle:
      return "idle";
  }
  return "";
}

// Both during-work kinds count, whatever their typing speed.
bool DuringWork(Typed when) { return when != Typed::kIdle; }

void XdotoolWhen(Typed when, const QStringList& arguments, const std::function<bool()>& done) {
  if (DuringWork(when)) {
    XdotoolDuringYieldingWork(arguments);
  } else {
    QProcess typist;
    StartTypist(typist, arguments);
    // When idle, the program waits as its loop does until xdotool has stopped, and only then waits
    // for done.
    WaitAsTheLoopDoes([&] { return typist.state() == QProcess::NotRunning; });
  }
  WaitAsTheLoopDoes(done);
}

void TypeWhen(Typed when, const QStringList& keys, const std::function<bool()>& done) {
  if (DuringWork(when)) {
    // kDuringWork types 100 ms apart; kDuringWorkAtXTestSpeed uses delay 0.
    TypeDuringYieldingWork(keys, when == Typed::kDuringWork ? 100 : 0);
    WaitAsTheLoopDoes(done);
    return;
  }
  XdotoolWhen(when, QStringList{"key"} + keys, done);
}

WindowWithAField::WindowWithAField() {
  window.SetBounds(100, 100, 300, 80);
  field.SetBounds(10, 10, 280, 24);
  field.SetFocus();
}

bool WindowWithAField::Ready() { return ActivateAndWait(window); }

bool WindowManagerStopsFor(int ms) {
  // The process id is read from the environment; an empty value means there is no window manager.
  const QByteArray process = qgetenv(kWindowManagerProcess);
  if (process.isEmpty()) return false;
  if (::kill(pid_t(process.toLongLong()), SIGSTOP) != 0) return false;
  // With ms 1500 and pid 42, the detached shell runs "sleep 1.5; kill -CONT 42".
  const QString goesOn = QString("sleep %1; kill -CONT %2").arg(ms / 1000.0).arg(QString::fromLatin1(process));
  return QProcess::startDetached("sh", {"-c", goesOn});
}

ClosedIfForgotten::ClosedIfForgotten() {
  timer_.setSingleShot(true);
  latest_.setSingleShot(true);
  // timer_ checks at kSettleMs and waits on while keys still go; latest_ closes the box at
  // kLongestSettleMs regardless.
  QObject::connect(&timer_, &QTimer::timeout, [this] { CloseOnceTheKeysHaveGone(false); });
  QObject::connect(&latest_, &QTimer::timeout, [this] { CloseOnceTheKeysHaveGone(true); });
  timer_.start(kSettleMs);
  latest_.start(kLongestSettleMs);
}

// Disconnects the aboutToBlock hook, which captures this, so it cannot run after the object is
// gone.
ClosedIfForgotten::~ClosedIfForgotten() { QObject::disconnect(asTheLoopWaits_); }

void ClosedIfForgotten::CloseOnceTheKeysHaveGone(bool atTheLatest) {
  if (!atTheLatest && KeysStillGoing()) {
    // Asked again each time the loop has nothing left to do, rather than at a timer's
    // ticks (which would end the answer of a key under way).
    if (!asTheLoopWaits_)
      asTheLoopWaits_ = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                         [this] { CloseOnceTheKeysHaveGone(false); });
    return;
  }
  QObject::disconnect(asTheLoopWaits_);
  // Stops latest_ so the close does not run a second time.
  latest_.stop();
  if (QWidget* box = QApplication::activeModalWidget()) {
    ADD_FAILURE() << "a box was left open by the keys typed";
    box->close();
  }
}

void ParkThePointer() {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QProcess::execute("xdotool",
                    {"mousemove", QString::number(screen.right() - 1), QString::number(screen.bottom() - 1)});
}

PointerPutBack::PointerPutBack() {
  const QPoint at = QCursor::pos();
  x_ = at.x();
  y_ = at.y();
}

PointerPutBack::~PointerPutBack() {
  QProcess::execute("xdotool", {"mousemove", QString::number(x_), QString::number(y_)});
}

NoAutoRepeat::NoAutoRepeat() { SetAutoRepeat(XCB_AUTO_REPEAT_MODE_OFF); }
// Restores the default mode, not whatever mode was set before.
NoAutoRepeat::~NoAutoRepeat() { SetAutoRepeat(XCB_AUTO_REPEAT_MODE_DEFAULT); }

void NoAutoRepeat::SetAutoRepeat(std::uint32_t mode) {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  xcb_change_keyboard_control(connection, XCB_KB_AUTO_REPEAT_MODE, &mode);
  // The focus round trip blocks until the server has handled the change before it returns; the
  // reply itself is only freed.
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

TypedOnceItHasTheKeyboard::TypedOnceItHasTheKeyboard(QWidget& window, const QStringList& arguments,
                                                     std::function<void()> typed, std::function<void()> never)
    : window_(window), arguments_(arguments), never_(std::move(never)) {
  if (typed) connect(&typist_, &QProcess::finished, this, std::move(typed));
  waited_.start();
  // Polls every 20 ms from the event loop until the window has the keyboard.
  QTimer::singleShot(20, this, [this] { Poll(); });
}

// Waits up to kSettleMs so the QProcess is not destroyed while xdotool still runs.
TypedOnceItHasTheKeyboard::~TypedOnceItHasTheKeyboard() { typist_.waitForFinished(kSettleMs); }

void TypedOnceItHasTheKeyboard::Poll() {
  if (window_.isVisible() && QGuiApplication::focusWindow() == window_.windowHandle()) {
    typist_.start("xdotool", arguments_);
    return;
  }
  // After kSettleMs without the keyboard, polling stops and never runs.
  if (waited_.elapsed() > kSettleMs) {
    ADD_FAILURE() << "the box never had the keyboard";
    if (never_) never_();
    return;
  }
  QTimer::singleShot(20, this, [this] { Poll(); });
}

}  // namespace tessel::testing
