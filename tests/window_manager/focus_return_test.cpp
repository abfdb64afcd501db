// Under a window manager the keyboard goes where it goes without one: after a box,
// to the window the box belongs to; typed in a floating window or a sheet shown on
// its own, to the window it belongs to. And with a window manager or without, a
// window of its own shown while no window has the keyboard takes it.

#include <gtest/gtest.h>

#include <cstdint>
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
#include "window_manager/other_client.h"

namespace tessel {
namespace {

constexpr int kSettleMs = 10000;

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

// A document window whose Edit > Undo (Cmd+Z) and own keys record what they ran.
struct KeyedDocument {
  KeyedDocument() {
    window.SetTitle("Document");
    window.SetBounds(100, 100, 700, 500);
    auto bar = std::make_shared<MenuBar>();
    auto edit = std::make_shared<MenuItem>("EditMenu", "&Edit");
    bar->Append(edit);
    edit->Append(std::make_shared<MenuItem>("EditUndo", "&Undo", "Cmd+Z"));
    window.SetMenuBar(bar);
    window.AddMenuHandler("EditUndo", [this] { return ran.push_back("undo"), true; });
    window.KeyDown = [this](const std::string& key) { return ran.push_back(key), true; };
  }

  // Ctrl+Z and O typed through the X server into whatever window has its keyboard;
  // what ran on the document window.
  std::vector<std::string> TypeUndoAndO() {
    Xdotool({"key", "ctrl+z"});
    Xdotool({"key", "o"});
    // Too few when the time runs out: the check that follows names what ran.
    static_cast<void>(QTest::qWaitFor([this] { return ran.size() >= 2; }, kSettleMs));
    return ran;
  }

  Window window;
  std::vector<std::string> ran;
};

// A floating window, clicked, comes in front; a sheet shown on its own (the About
// panel) takes the keyboard as it shows, untouched. The keys typed then act on the
// window it belongs to as though that were in front: its menu bar's shortcut and its
// own key.
TEST(FramedFocus, KeysTypedInAWindowBesideItsWindowActOnIt) {
  struct Case {
    std::string name;
    Window::Frame frame;
    bool clicked;
  };
  const Case cases[] = {
      {"a floating window, clicked", Window::Frame::Floating, true},
      {"a sheet shown on its own, untouched", Window::Frame::Sheet, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyedDocument document;
    ASSERT_TRUE(Activate(document.window));
    Window beside;
    beside.SetFrameKind(c.frame);
    beside.SetCloseBox(c.frame == Window::Frame::Floating);
    beside.SetTitle("Beside");
    beside.SetBounds(850, 120, 160, 100);
    beside.Show();
    QWidget* widget = testing::WidgetOf(beside);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    QTest::qWait(300);
    if (c.clicked) {
      const QPoint middle = widget->mapToGlobal(widget->rect().center());
      Xdotool({"mousemove", QString::number(middle.x()), QString::number(middle.y()), "click", "1"});
    }
    ASSERT_TRUE(HasTheKeyboard(widget)) << c.name << " is not in front";
    EXPECT_EQ(document.TypeUndoAndO(), (std::vector<std::string>{"undo", "o"})) << c.name;
  }
}

// A window of its own shown while no window has the keyboard takes it once it is on
// the screen, with no click: without a window manager the X server would leave the
// keyboard with the root window, or send keys to the window under the pointer, which
// then is not the active one and so runs no shortcut. So it is also after a window
// of its own (start-up's splash) shown, drawn and hidden just before it.
TEST(KeyboardAtStart, AWindowOfItsOwnShownWhileNoneHasTheKeyboardTakesIt) {
  struct Case {
    std::string name;
    bool afterSplash;
    QPoint pointer;
  };
  const Case cases[] = {
      {"the pointer away from it", false, {1200, 1000}},
      {"the pointer over it", false, {450, 350}},
      {"after a splash", true, {1200, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, kSettleMs))
        << "a window left by an earlier test has the keyboard";
    Xdotool({"mousemove", QString::number(c.pointer.x()), QString::number(c.pointer.y())});
    KeyedDocument document;
    Window splash;
    if (c.afterSplash) {
      splash.SetTitle("Splash");
      splash.SetBounds(490, 440, 300, 140);
      splash.Show();
      splash.DrawNow();
      splash.Hide();
    }
    document.window.Show();
    EXPECT_TRUE(HasTheKeyboard(testing::WidgetOf(document.window))) << c.name;
    EXPECT_EQ(document.TypeUndoAndO(), (std::vector<std::string>{"undo", "o"})) << c.name;
  }
}

// Without a window manager, another program (the user's tools) takes the document
// window off the screen and puts it back: the X server leaves the keyboard with the
// root window meanwhile, and the window takes it back as it appears again.
TEST(KeyboardAtStart, AWindowOfItsOwnMappedAgainByAnotherProgramTakesIt) {
  testing::OtherClient x;
  ASSERT_TRUE(x.Connected());
  if (x.WindowManaged()) GTEST_SKIP() << "a window manager gives the keyboard to a window it maps";
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, kSettleMs))
      << "a window left by an earlier test has the keyboard";
  Xdotool({"mousemove", "1200", "1000"});
  KeyedDocument document;
  document.window.Show();
  QWidget* widget = testing::WidgetOf(document.window);
  ASSERT_TRUE(HasTheKeyboard(widget));

  const auto id = std::uint32_t(widget->winId());
  x.Unmap(id);
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, kSettleMs))
      << "the keyboard stayed with a window off the screen";
  x.Map(id);
  EXPECT_TRUE(HasTheKeyboard(widget));
  EXPECT_EQ(document.TypeUndoAndO(), (std::vector<std::string>{"undo", "o"}));
}

}  // namespace
}  // namespace tessel
