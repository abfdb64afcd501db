#include "window_manager/typing_during_work.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/internal/x_connection.h"
#include "platform/runtime/yield.h"
#include "support/user_input.h"

namespace tessel::testing {

using namespace std::chrono_literals;

void XdotoolDuringYieldingWork(const QStringList& arguments, int goesOnMs) {
  QProcess typist;
  typist.start("xdotool", arguments);
  QElapsedTimer work;
  work.start();
  const auto yieldWhile = [&](const std::function<bool()>& goesOn) {
    while (goesOn()) {
      std::this_thread::sleep_for(5ms);
      YieldToEventLoop();
    }
  };
  yieldWhile(
      [&] { return work.elapsed() < 1500 || (typist.state() != QProcess::NotRunning && work.elapsed() < kSettleMs); });
  EXPECT_EQ(typist.state(), QProcess::NotRunning) << "xdotool was still typing when the work ended";
  QElapsedTimer after;
  after.start();
  yieldWhile([&] { return after.elapsed() < goesOnMs; });
}

void TypeDuringYieldingWork(const QStringList& keys, int delayMs) {
  XdotoolDuringYieldingWork(QStringList{"key", "--delay", QString::number(delayMs)} + keys);
}

void WaitAsTheLoopDoes(const std::function<bool()>& done) {
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(kSettleMs);
  while (deadline.isActive() && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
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

bool DuringWork(Typed when) { return when != Typed::kIdle; }

void XdotoolWhen(Typed when, const QStringList& arguments, const std::function<bool()>& done) {
  if (DuringWork(when)) {
    XdotoolDuringYieldingWork(arguments);
  } else {
    QProcess typist;
    typist.start("xdotool", arguments);
    WaitAsTheLoopDoes([&] { return typist.state() == QProcess::NotRunning; });
  }
  WaitAsTheLoopDoes(done);
}

void TypeWhen(Typed when, const QStringList& keys, const std::function<bool()>& done) {
  if (DuringWork(when)) {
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
  const QByteArray process = qgetenv(kWindowManagerProcess);
  if (process.isEmpty()) return false;
  if (::kill(pid_t(process.toLongLong()), SIGSTOP) != 0) return false;
  const QString goesOn = QString("sleep %1; kill -CONT %2").arg(ms / 1000.0).arg(QString::fromLatin1(process));
  return QProcess::startDetached("sh", {"-c", goesOn});
}

ClosedIfForgotten::ClosedIfForgotten() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "a box was left open by the keys typed";
      box->close();
    }
  });
  timer_.start(kSettleMs);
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
NoAutoRepeat::~NoAutoRepeat() { SetAutoRepeat(XCB_AUTO_REPEAT_MODE_DEFAULT); }

void NoAutoRepeat::SetAutoRepeat(std::uint32_t mode) {
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  xcb_change_keyboard_control(connection, XCB_KB_AUTO_REPEAT_MODE, &mode);
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

TypedOnceItHasTheKeyboard::TypedOnceItHasTheKeyboard(QWidget& window, const QStringList& arguments,
                                                     std::function<void()> typed, std::function<void()> never)
    : window_(window), arguments_(arguments), never_(std::move(never)) {
  if (typed) connect(&typist_, &QProcess::finished, this, std::move(typed));
  waited_.start();
  QTimer::singleShot(20, this, [this] { Poll(); });
}

TypedOnceItHasTheKeyboard::~TypedOnceItHasTheKeyboard() { typist_.waitForFinished(kSettleMs); }

void TypedOnceItHasTheKeyboard::Poll() {
  if (window_.isVisible() && QGuiApplication::focusWindow() == window_.windowHandle()) {
    typist_.start("xdotool", arguments_);
    return;
  }
  if (waited_.elapsed() > kSettleMs) {
    ADD_FAILURE() << "the box never had the keyboard";
    if (never_) never_();
    return;
  }
  QTimer::singleShot(20, this, [this] { Poll(); });
}

}  // namespace tessel::testing
