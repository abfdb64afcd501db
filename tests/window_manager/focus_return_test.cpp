// Under a window manager the keyboard goes where it goes without one: after a box,
// to the window the box belongs to; typed in a floating window, to the window it
// belongs to.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/answers/modal.h"
#include "platform/answers/qt_responder.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/windows/push_button.h"
#include "platform/windows/window.h"
#include "support/user_input.h"

namespace tessel {
namespace {

constexpr int kSettleMs = 5000;

// Presses Escape in the modal window once the window system has given it the
// keyboard; one that never gets it fails the test and is closed all the same.
void EscapeOnceActive() {
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [poll, waited] {
    QWidget* shown = QApplication::activeModalWidget();
    if (shown != nullptr && QApplication::activeWindow() == shown && QGuiApplication::focusWindow() != nullptr &&
        QGuiApplication::focusWindow() == shown->windowHandle()) {
      QTest::keyClick(shown, Qt::Key_Escape);
      return;
    }
    if (waited->elapsed() > kSettleMs) {
      ADD_FAILURE() << "the box never had the keyboard";
      if (shown != nullptr) shown->close();
      return;
    }
    QTimer::singleShot(20, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// Makes the window the active one. The window manager weighs a request by its time,
// which Qt takes from the last event the X server stamped; no key or click reaches
// the server here, so a change of the window's title brings a fresh stamp first.
bool Activate(Window& window) {
  const std::string title = window.Title();
  window.SetTitle(title + " ");
  window.SetTitle(title);
  QTest::qWait(50);
  return testing::ActivateAndWait(window);
}

// The widget is the active window for Qt and for the window system; else where the
// keyboard is.
::testing::AssertionResult HasTheKeyboard(QWidget* widget) {
  if (QTest::qWaitFor(
          [widget] {
            return QApplication::activeWindow() == widget && QGuiApplication::focusWindow() == widget->windowHandle();
          },
          kSettleMs))
    return ::testing::AssertionSuccess();
  const QWindow* focused = QGuiApplication::focusWindow();
  return ::testing::AssertionFailure() << "the keyboard is with "
                                       << (focused != nullptr ? '"' + focused->title().toStdString() + '"' : "none");
}

// A window that shows itself modally within another and closes on Escape.
void ShowSheetWithin(Window& parent) {
  Window sheet;
  sheet.SetFrameKind(Window::Frame::Sheet);
  sheet.SetBounds(0, 0, 240, 120);
  sheet.SetTitle("Sheet");
  auto cancel = std::make_shared<PushButton>(sheet);
  cancel->SetCancel(true);
  cancel->Action = [&sheet] { sheet.CloseWindow(); };
  sheet.ShowModalWithin(parent);
}

// The window manager moves the keyboard too when a box goes, to a window of its own
// choosing; the program's choice is the one that holds: the window the box belongs
// to. A box shown while the floating window is in front belongs to the document
// window; a window shown within the floating window belongs to it (the window
// manager's own choice is the document window).
TEST(FramedFocus, TheKeyboardGoesToTheWindowTheBoxBelongsTo) {
  auto desktop = std::make_shared<QtResponder>();
  ResponderScope use(desktop);
  Window document;
  document.SetTitle("Document");
  document.SetBounds(100, 100, 700, 500);
  ASSERT_TRUE(Activate(document));
  Window points;
  points.SetTitle("Points");
  points.SetFrameKind(Window::Frame::Floating);
  points.SetBounds(850, 120, 160, 100);
  points.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(testing::WidgetOf(points)));

  struct Case {
    std::string name;
    Window* front;  // in front as the box shows
    std::function<void()> box;
    Window* expected;
  };
  const auto messageBox = [] { MsgBox("Close it anyway?", kMsgBoxOKCancel); };
  const Case cases[] = {
      {"document window, a box", &document, messageBox, &document},
      {"document window, a sheet within it", &document, [&] { ShowSheetWithin(document); }, &document},
      {"floating window, a box", &points, messageBox, &document},
      {"floating window, a sheet within the document window", &points, [&] { ShowSheetWithin(document); }, &document},
      {"floating window, a sheet within it", &points, [&] { ShowSheetWithin(points); }, &points},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Activate(*c.front)) << c.name;
    ASSERT_TRUE(HasTheKeyboard(testing::WidgetOf(*c.front))) << c.name;
    EscapeOnceActive();
    c.box();
    EXPECT_TRUE(HasTheKeyboard(testing::WidgetOf(*c.expected))) << c.name;
  }
}

// Runs xdotool against the test's display (DISPLAY is the private server's).
void Xdotool(const QStringList& arguments) { QProcess::execute("xdotool", arguments); }

// Clicked, the floating window comes in front; the keys typed then act on the window
// it belongs to as though it were in front: its menu bar's shortcut and its own key.
TEST(FramedFocus, KeysTypedInAClickedFloatingWindowActOnItsWindow) {
  Window document;
  document.SetBounds(100, 100, 700, 500);
  auto bar = std::make_shared<MenuBar>();
  auto edit = std::make_shared<MenuItem>("EditMenu", "&Edit");
  bar->Append(edit);
  edit->Append(std::make_shared<MenuItem>("EditUndo", "&Undo", "Cmd+Z"));
  document.SetMenuBar(bar);
  std::vector<std::string> ran;
  document.AddMenuHandler("EditUndo", [&ran] { return ran.push_back("undo"), true; });
  document.KeyDown = [&ran](const std::string& key) { return ran.push_back(key), true; };
  ASSERT_TRUE(Activate(document));
  Window points;
  points.SetFrameKind(Window::Frame::Floating);
  points.SetTitle("Points");
  points.SetBounds(850, 120, 160, 100);
  points.Show();
  QWidget* floating = testing::WidgetOf(points);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(floating));
  QTest::qWait(300);

  const QPoint middle = floating->mapToGlobal(floating->rect().center());
  Xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
  ASSERT_TRUE(HasTheKeyboard(floating)) << "the click did not bring the floating window in front";
  Xdotool({"key", "ctrl+z"});
  Xdotool({"key", "o"});
  EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran.size() >= 2; }, kSettleMs));
  EXPECT_EQ(ran, (std::vector<std::string>{"undo", "o"}));
}

}  // namespace
}  // namespace tessel
