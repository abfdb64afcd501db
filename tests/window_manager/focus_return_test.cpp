// A window manager also moves the keyboard when a box goes; wherever it puts it,
// the window that had the keyboard before the box has it again: the document
// window, or a floating window over it (as the Points window is).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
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
// keyboard.
void EscapeOnceActive() {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [poll] {
    QWidget* shown = QApplication::activeModalWidget();
    if (shown != nullptr && QApplication::activeWindow() == shown && QGuiApplication::focusWindow() != nullptr &&
        QGuiApplication::focusWindow() == shown->windowHandle()) {
      QTest::keyClick(shown, Qt::Key_Escape);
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

// The widget is the active window for Qt and for the window system.
bool HasTheKeyboard(QWidget* widget) {
  return QTest::qWaitFor(
      [widget] {
        return QApplication::activeWindow() == widget && QGuiApplication::focusWindow() == widget->windowHandle();
      },
      kSettleMs);
}

TEST(FramedFocus, TheWindowThatHadTheKeyboardHasItAgainAfterABox) {
  auto desktop = std::make_shared<QtResponder>();
  ResponderScope use(desktop);
  Window document;
  document.SetBounds(100, 100, 700, 500);
  ASSERT_TRUE(testing::ActivateAndWait(document));
  Window points;
  points.SetFrameKind(Window::Frame::Floating);
  points.SetBounds(850, 120, 160, 100);
  points.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(testing::WidgetOf(points)));

  const std::function<void()> boxes[] = {
      [] { MsgBox("Close it anyway?", kMsgBoxOKCancel); },
      [&document] {
        Window sheet;
        sheet.SetFrameKind(Window::Frame::Sheet);
        sheet.SetBounds(0, 0, 240, 120);
        auto cancel = std::make_shared<PushButton>(sheet);
        cancel->SetCancel(true);
        cancel->Action = [&sheet] { sheet.CloseWindow(); };
        sheet.ShowModalWithin(document);
      },
  };
  for (Window* before : {&document, &points}) {
    for (std::size_t box = 0; box < std::size(boxes); ++box) {
      QWidget* widget = testing::WidgetOf(*before);
      ASSERT_TRUE(Activate(*before)) << (before == &document ? "document" : "floating") << ", box " << box;
      ASSERT_TRUE(HasTheKeyboard(widget));
      EscapeOnceActive();
      boxes[box]();
      EXPECT_TRUE(HasTheKeyboard(widget)) << (before == &document ? "document" : "floating") << ", box " << box;
    }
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
