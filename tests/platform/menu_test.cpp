// Menu bars: the item tree and its look-ups, shortcuts, readying the items before a
// menu opens or a shortcut runs, and the dispatch of a choice by item name.
#include "platform/menus/menu_bar.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include "platform/internal/control_impl.h"
#include "platform/internal/menu_item_impl.h"
#include "platform/internal/window_impl.h"
#include "platform/menus/apple_menu_item.h"
#include "platform/menus/quit_menu_item.h"
#include "platform/runtime/application.h"
#include "platform/windows/canvas.h"
#include "platform/windows/window.h"
#include "support/user_input.h"

namespace tessel {
namespace {

std::shared_ptr<MenuItem> Item(std::string_view name, std::string_view text, std::string_view shortcut = {},
                               bool autoEnable = true) {
  auto item = std::make_shared<MenuItem>(name, text, shortcut);
  item->SetAutoEnable(autoEnable);
  return item;
}

// File: New (Cmd+N), Save As (Cmd+Option+S), a separator, Quit, About;
// Edit: Paste > As Picture, and Toggle on/off (Cmd+G). Only the titles, the
// separator, the Paste header, Quit and About have AutoEnable on.
struct SmallBar {
  std::shared_ptr<MenuBar> bar = std::make_shared<MenuBar>();
  SmallBar() {
    bar->Append(Item("FileMenu", "&File"));
    auto file = bar->Child("FileMenu");
    file->Append(Item("FileNew", "New", "Cmd+N", false));
    file->Append(Item("FileSaveAs", "Save As...", "Cmd+Option+S", false));
    file->Append(Item("UntitledSeparator13", "-"));
    auto quit = std::make_shared<QuitMenuItem>("FileQuit", "&Quit", "Cmd+Q");
    file->Append(quit);
    file->Append(std::make_shared<AppleMenuItem>("FileAbout", "About"));
    bar->Append(Item("EditMenu", "&Edit"));
    auto edit = bar->Child("EditMenu");
    edit->Append(Item("EditPaste", "Paste"));
    edit->Child("EditPaste")->Append(Item("PasteAsPicture", "As Picture", {}, false));
    edit->Append(Item("MaskToggleonoff", "Toggle on/off", "Cmd+G", false));
  }
};

std::vector<std::string> Names(const MenuItem& item) {
  std::vector<std::string> names;
  for (int i = 0; i < item.Count(); ++i) names.push_back(item.Item(i)->Name());
  return names;
}

TEST(MenuItem, TreeAndLookUpsByNameIgnoringCase) {
  SmallBar small;
  MenuBar& bar = *small.bar;
  EXPECT_EQ(Names(bar), (std::vector<std::string>{"FileMenu", "EditMenu"}));
  EXPECT_EQ(Names(*bar.Child("FileMenu")),
            (std::vector<std::string>{"FileNew", "FileSaveAs", "UntitledSeparator13", "FileQuit", "FileAbout"}));
  // Child looks one level down only; Lookup searches the whole tree.
  EXPECT_EQ(bar.Child("PasteAsPicture"), nullptr);
  auto paste = bar.Lookup("PasteAsPicture");
  ASSERT_NE(paste, nullptr);
  EXPECT_EQ(paste->Parent()->Name(), "EditPaste");
  EXPECT_EQ(bar.Lookup("pasteaspicture"), paste);
  EXPECT_EQ(bar.Lookup("MASKTOGGLEONOFF")->Text(), "Toggle on/off");
  EXPECT_EQ(bar.Lookup("NoSuchItem"), nullptr);
  EXPECT_EQ(bar.Lookup("PasteAsPicture"), paste);  // the very item, every time

  EXPECT_TRUE(bar.Lookup("UntitledSeparator13")->IsSeparator());
  EXPECT_TRUE(bar.Lookup("UntitledSeparator13")->Impl().action->isSeparator());
  // Drawn as a line alone: no "-" label beside it.
  EXPECT_TRUE(bar.Lookup("UntitledSeparator13")->Impl().action->text().isEmpty());
  EXPECT_EQ(bar.Lookup("UntitledSeparator13")->Text(), "-");
  EXPECT_FALSE(paste->IsSeparator());
  EXPECT_EQ(bar.Child("FileMenu")->Impl().action->text(), "&File");
  // A header shows its children as a submenu.
  EXPECT_NE(bar.Lookup("EditPaste")->Impl().action->menu(), nullptr);
  EXPECT_EQ(paste->Impl().action->menu(), nullptr);
  EXPECT_EQ(bar.Lookup("EditPaste")->Impl().menu->actions().size(), 1);

  // Appending an item elsewhere moves it; an item cannot hold its own ancestor.
  auto file = bar.Child("FileMenu");
  file->Append(paste);
  EXPECT_EQ(paste->Parent(), file);
  EXPECT_EQ(bar.Lookup("EditPaste")->Count(), 0);
  EXPECT_TRUE(bar.Lookup("EditPaste")->Impl().menu->actions().isEmpty());
  paste->Append(file);
  EXPECT_EQ(file->Parent().get(), &bar);
}

TEST(MenuItem, ShortcutTextsBecomeKeys) {
  struct Case {
    const char* text;
    QList<QKeySequence> keys;
  };
  const Case cases[] = {
      {"Cmd+N", {QKeySequence(Qt::CTRL | Qt::Key_N)}},
      {"Cmd+Option+S", {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
      {"cmd+g", {QKeySequence(Qt::CTRL | Qt::Key_G)}},
      {"Cmd+Shift+Z", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
      {"", {}},
      {"Cmd+", {}},
      {"Hyper+N", {}},
      {"Cmd+Bogus", {}},
  };
  for (const Case& c : cases) {
    MenuItem item("Item", "Item", c.text);
    EXPECT_EQ(item.KeyboardShortcut(), c.text);
    EXPECT_EQ(item.Impl().action->shortcuts(), c.keys) << c.text;
  }
}

// An application object registered for the test's length.
struct RegisteredApp {
  char name[5] = "test";
  char* argv[2] = {name, nullptr};
  Application app{1, argv};
  RegisteredApp() { app.Register(); }
};

TEST(MenuBar, ReadyingDisablesWhatNoEventEnables) {
  SmallBar small;
  RegisteredApp registered;
  Application& app = registered.app;
  EXPECT_EQ(Application::Registered(), &app);
  bool pictureOnClipboard = true;
  int passes = 0;
  app.EnableMenuItems = [&] {
    ++passes;
    small.bar->Lookup("FileNew")->Enable();
    if (pictureOnClipboard) small.bar->Lookup("PasteAsPicture")->Enable();
  };
  small.bar->PrepareForUse();
  EXPECT_EQ(passes, 1);
  const auto enabled = [&](const char* name) { return small.bar->Lookup(name)->Enabled(); };
  EXPECT_TRUE(enabled("FileNew"));
  EXPECT_TRUE(enabled("PasteAsPicture"));
  EXPECT_FALSE(enabled("FileSaveAs"));
  EXPECT_FALSE(enabled("MaskToggleonoff"));
  for (const char* on : {"FileMenu", "EditMenu", "EditPaste", "UntitledSeparator13", "FileQuit", "FileAbout"})
    EXPECT_TRUE(enabled(on)) << on;
  // A condition that no longer holds leaves its item disabled at the next showing.
  pictureOnClipboard = false;
  small.bar->PrepareForUse();
  EXPECT_FALSE(enabled("PasteAsPicture"));
  EXPECT_TRUE(enabled("FileNew"));

  // Opening a menu readies the whole bar first.
  small.bar->Lookup("FileNew")->SetEnabled(false);
  pictureOnClipboard = true;
  QMenu* edit = small.bar->Child("EditMenu")->Impl().menu.get();
  emit edit->aboutToShow();
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(enabled("FileNew"));
  EXPECT_TRUE(enabled("PasteAsPicture"));
}

TEST(MenuBar, ChoiceRunsTheHandlerOfItsNameIgnoringCase) {
  SmallBar small;
  RegisteredApp registered;
  Application& app = registered.app;
  std::vector<std::string> ran;
  app.EnableMenuItems = [&] {
    small.bar->Lookup("FileNew")->Enable();
    small.bar->Lookup("MaskToggleonoff")->Enable();
  };
  app.AddMenuHandler("FileNew", [&] {
    ran.push_back("app FileNew");
    return false;
  });
  app.AddMenuHandler("MaskToggleOnOff", [&] {
    ran.push_back("app MaskToggleOnOff");
    return true;
  });
  app.AddMenuHandler("FileSaveAs", [&] {
    ran.push_back("app FileSaveAs");
    return true;
  });
  app.AddMenuHandler("FileAbout", [&] {
    ran.push_back("app FileAbout");
    return false;
  });

  EXPECT_FALSE(small.bar->Lookup("FileNew")->Choose());
  EXPECT_TRUE(small.bar->Lookup("MaskToggleonoff")->Choose());
  EXPECT_FALSE(small.bar->Lookup("FileSaveAs")->Choose());  // disabled: nothing runs
  small.bar->Lookup("FileAbout")->Choose();
  EXPECT_FALSE(small.bar->Lookup("PasteAsPicture")->Choose());  // no handler
  EXPECT_EQ(ran, (std::vector<std::string>{"app FileNew", "app MaskToggleOnOff", "app FileAbout"}));

  // The item's own Action comes first; when it handles the choice nothing else runs.
  ran.clear();
  auto fileNew = small.bar->Lookup("FileNew");
  fileNew->Action = [&] {
    ran.push_back("action");
    return true;
  };
  EXPECT_TRUE(fileNew->Choose());
  fileNew->Action = [&] {
    ran.push_back("action");
    return false;
  };
  EXPECT_FALSE(fileNew->Choose());
  EXPECT_EQ(ran, (std::vector<std::string>{"action", "action", "app FileNew"}));

  // A trigger of the item's action (the user's pick from an opened menu) dispatches too.
  ran.clear();
  fileNew->Action = nullptr;
  small.bar->PrepareForUse();
  fileNew->Impl().action->trigger();
  EXPECT_EQ(ran, (std::vector<std::string>{"app FileNew"}));
}

// A submenu header is usable exactly when one of its items is; a separator among
// them does not count.
TEST(MenuBar, SubmenuHeadersFollowTheirItems) {
  SmallBar small;
  RegisteredApp registered;
  auto paste = small.bar->Lookup("EditPaste");
  paste->Append(Item("PasteSeparator", "-"));
  bool pictureOnClipboard = false;
  registered.app.EnableMenuItems = [&] {
    if (pictureOnClipboard) small.bar->Lookup("PasteAsPicture")->Enable();
  };
  small.bar->PrepareForUse();
  EXPECT_FALSE(paste->Enabled());
  EXPECT_TRUE(small.bar->Lookup("EditMenu")->Enabled()) << "a menu title stays usable";
  pictureOnClipboard = true;
  small.bar->PrepareForUse();
  EXPECT_TRUE(paste->Enabled());
}

// A shown, active window carrying the small bar.
struct FrontWindow {
  SmallBar small;
  RegisteredApp registered;
  std::shared_ptr<Window> window = std::make_shared<Window>();
  FrontWindow() {
    window->SetBounds(60, 120, 320, 200);
    window->SetMenuBar(small.bar);
    EXPECT_TRUE(testing::ActivateAndWait(*window));
  }
};

TEST(MenuBarInFront, WindowShowsTheBarAboveItsContent) {
  FrontWindow front;
  Window& window = *front.window;
  auto canvas = std::make_shared<Canvas>(window);
  canvas->SetBounds(0, 0, 50, 40);
  QMenuBar* view = window.Impl().menuBarView.get();
  ASSERT_NE(view, nullptr);
  const int menuHeight = view->height();
  EXPECT_GT(menuHeight, 0);
  // The bounds are the content's; the window has grown around it.
  EXPECT_EQ((std::vector<int>{window.Left(), window.Top(), window.Width(), window.Height()}),
            (std::vector<int>{60, 120, 320, 200}));
  EXPECT_EQ(window.Impl().Widget()->height(), 200 + menuHeight);
  EXPECT_EQ(window.Impl().Content()->geometry(), QRect(0, menuHeight, 320, 200));
  EXPECT_EQ(canvas->Impl().Widget()->mapTo(window.Impl().Widget(), QPoint(0, 0)), QPoint(0, menuHeight));
  QStringList titles;
  for (QAction* action : view->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit"}));
  EXPECT_EQ(window.MenuBar(), front.small.bar);
  EXPECT_EQ(front.small.bar->FrontWindow(), &window);

  // A second window may show the same bar; taking it away gives the room back.
  Window other;
  other.SetMenuBar(front.small.bar);
  EXPECT_EQ(other.Impl().menuBarView->actions().size(), 2);
  window.SetMenuBar(nullptr);
  EXPECT_EQ(window.Impl().Content()->geometry(), QRect(0, 0, 320, 200));
  EXPECT_EQ(window.Height(), 200);
}

TEST(MenuBarInFront, FrontWindowHandlersComeBeforeTheApplications) {
  FrontWindow front;
  std::vector<std::string> ran;
  front.registered.app.EnableMenuItems = [&] { ran.push_back("app enables"); };
  front.window->EnableMenuItems = [&] {
    ran.push_back("window enables");
    front.small.bar->Lookup("MaskToggleonoff")->Enable();
  };
  front.registered.app.AddMenuHandler("MaskToggleonoff", [&] {
    ran.push_back("app");
    return false;
  });
  front.window->AddMenuHandler("MaskToggleOnOff", [&] {
    ran.push_back("window");
    return true;
  });
  EXPECT_TRUE(front.small.bar->Lookup("MaskToggleonoff")->Choose());
  EXPECT_EQ(ran, (std::vector<std::string>{"window enables", "app enables", "window"}));
}

// While no window of the bar is active (a box has just closed, or a floating window
// has the focus), the bar still serves its document window, for enabling and for the
// choice alike.
TEST(MenuBarInFront, ServesItsDocumentWindowWhileAnotherWindowOrNoneIsActive) {
  FrontWindow front;
  MenuBar& bar = *front.small.bar;
  front.window->EnableMenuItems = [&] { bar.Lookup("MaskToggleonoff")->Enable(); };
  int ran = 0;
  front.window->AddMenuHandler("MaskToggleonoff", [&] { return ++ran, true; });
  const auto toggle = bar.Lookup("MaskToggleonoff");

  Window floating;
  floating.SetFrameKind(Window::Frame::Floating);
  floating.SetBounds(500, 120, 100, 80);
  ASSERT_TRUE(testing::ActivateAndWait(floating));
  EXPECT_EQ(bar.FrontWindow(), front.window.get());
  EXPECT_TRUE(toggle->Choose());
  EXPECT_EQ(ran, 1);

  floating.Hide();
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_TRUE(toggle->Choose());
  EXPECT_EQ(ran, 2);

  // A hidden document window is served no more.
  front.window->Hide();
  EXPECT_EQ(bar.FrontWindow(), nullptr);
  EXPECT_FALSE(toggle->Choose());
  EXPECT_EQ(ran, 2);
}

// Two windows show the same bar: a menu opened on one serves that one, though the
// other is active.
TEST(MenuBarInFront, AMenuOpenedOnAWindowServesThatWindow) {
  FrontWindow front;
  MenuBar& bar = *front.small.bar;
  std::vector<std::string> ran;
  Window other;
  other.SetBounds(420, 120, 320, 200);
  other.SetMenuBar(front.small.bar);
  other.Show();
  for (Window* window : {front.window.get(), &other}) {
    const std::string name = window == &other ? "active" : "opened";
    window->EnableMenuItems = [&ran, &bar, name] {
      ran.push_back(name + " enables");
      bar.Lookup("FileNew")->Enable();
    };
    window->AddMenuHandler("FileNew", [&ran, name] { return ran.push_back(name + " runs"), true; });
  }
  ASSERT_TRUE(testing::ActivateAndWait(other));

  QMenuBar* view = front.window->Impl().menuBarView.get();
  QMenu* file = bar.Child("FileMenu")->Impl().menu.get();
  view->setActiveAction(bar.Child("FileMenu")->Impl().action.get());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
  EXPECT_EQ(ran, (std::vector<std::string>{"opened enables"}));
  file->setActiveAction(bar.Lookup("FileNew")->Impl().action.get());
  QTest::keyClick(file, Qt::Key_Return);
  EXPECT_EQ(ran, (std::vector<std::string>{"opened enables", "opened runs"}));
}

TEST(MenuBarInFront, ShortcutReadiesTheBarBeforeItRuns) {
  FrontWindow front;
  MenuBar& bar = *front.small.bar;
  bool allowNew = true;
  int passes = 0;
  front.registered.app.EnableMenuItems = [&] {
    ++passes;
    if (allowNew) bar.Lookup("FileNew")->Enable();
    bar.Lookup("FileSaveAs")->Enable();
  };
  std::vector<std::string> ran;
  front.window->AddMenuHandler("FileNew", [&] {
    ran.push_back("FileNew");
    return false;
  });
  front.window->AddMenuHandler("FileSaveAs", [&] {
    ran.push_back("FileSaveAs");
    return false;
  });
  // Nothing was readied yet: the items start disabled only by a pass, so press
  // the keys straight away.
  bar.Lookup("FileNew")->SetEnabled(false);
  QWidget* widget = front.window->Impl().Widget();
  QTest::keyClick(widget, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(passes, 1);  // once per press
  EXPECT_EQ(ran, (std::vector<std::string>{"FileNew"}));
  allowNew = false;
  QTest::keyClick(widget, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(ran, (std::vector<std::string>{"FileNew"}));
  // Option is Alt, and Shift answers for it.
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(ran, (std::vector<std::string>{"FileNew", "FileSaveAs", "FileSaveAs"}));
  // A key that is no shortcut readies nothing.
  const int before = passes;
  QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(passes, before);
}

// A floating window, or a sheet shown on its own, in front hands the keys it does not
// take to the window it belongs to, as though typed there: the bar's shortcuts, then
// the window's KeyDown. A sheet shown modally within the window keeps them, since the
// window stands blocked behind it.
TEST(MenuBarInFront, AWindowInFrontOfItsWindowServesItsWindowsKeysUnlessModal) {
  struct Case {
    std::string name;
    Window::Frame frame;
    bool modal;
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {"a floating window", Window::Frame::Floating, false, {"toggle", "window o", "own x"}},
      {"a sheet shown on its own", Window::Frame::Sheet, false, {"toggle", "window o", "own x"}},
      {"a sheet shown modally within", Window::Frame::Sheet, true, {"own x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontWindow front;
    MenuBar& bar = *front.small.bar;
    std::vector<std::string> ran;
    front.window->EnableMenuItems = [&] { bar.Lookup("MaskToggleonoff")->Enable(); };
    front.window->AddMenuHandler("MaskToggleonoff", [&] { return ran.push_back("toggle"), true; });
    front.window->KeyDown = [&](const std::string& key) { return ran.push_back("window " + key), true; };
    Window inFront;
    inFront.SetFrameKind(c.frame);
    inFront.SetBounds(500, 120, 100, 80);
    inFront.KeyDown = [&](const std::string& key) { return key == "x" && (ran.push_back("own x"), true); };
    const auto type = [](QWidget* widget) {
      QTest::keyClick(widget, Qt::Key_G, Qt::ControlModifier);
      QTest::keyClick(widget, Qt::Key_O);
      QTest::keyClick(widget, Qt::Key_X);
    };
    if (c.modal) {
      testing::OnceAModalShows([&](QWidget* shown) {
        type(shown);
        inFront.CloseWindow();
      });
      inFront.ShowModalWithin(*front.window);
    } else {
      ASSERT_TRUE(testing::ActivateAndWait(inFront));
      type(inFront.Impl().Widget());
    }
    EXPECT_EQ(ran, c.ran) << c.name;
  }
}

TEST(MenuBarInFront, QuitItemAsksTheApplicationFirst) {
  FrontWindow front;
  bool cancel = true;
  int asked = 0;
  front.registered.app.CancelClose = [&] {
    ++asked;
    return cancel;
  };
  auto quit = front.small.bar->Lookup("FileQuit");
  EXPECT_TRUE(quit->Choose());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(front.window->Visible());
  cancel = false;
  int closes = 0;
  front.window->Close = [&] { ++closes; };
  // Inside the run loop, as the program chooses it, so the loop's end is a real one
  // and later tests in the same process still get running loops.
  front.registered.app.Open = [&] { quit->Choose(); };
  front.registered.app.Run();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(front.window->Visible());
}

}  // namespace
}  // namespace tessel
