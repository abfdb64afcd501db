// Keys typed after the key that opens a menu or a list go into it, as they do in any
// Qt program: Alt+E opens the Edit menu on its first item, and the Up and Return typed
// right after it choose its last item; a button's menu in a box takes the keys typed
// after the Space that opened it. No key typed into a popup waits for ever, nor goes to
// the window under it. xdotool types through the X server, as fast as it takes the
// keys, idle and during work that yields.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/internal/control_impl.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/windows/popup_menu.h"
#include "platform/windows/push_button.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

using testing::kSettleMs;
using testing::NameOf;
using testing::Typed;

// After a while, a popup the keys left open is closed, and then a modal box, each
// with a failure, and again whatever keys freed then open: a key that waits for ever
// ends the test rather than hanging it.
class ClosedIfForgotten {
 public:
  ClosedIfForgotten() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      CloseWhatIsOpen();
      timer_.start(500);
    });
    timer_.start(kSettleMs);
  }

  static void CloseWhatIsOpen() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
      ADD_FAILURE() << "a " << popup->metaObject()->className() << " was left open by the keys typed";
      popup->close();
    }
    if (QWidget* box = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "a box was left open by the keys typed";
      box->close();
    }
  }

 private:
  QTimer timer_;
};

// A document window with a menu bar (File: New, Open, Save; Edit: Undo, Cut, Copy, a
// Transform submenu of Rotate, Flip and Scale, Select All) and a pop-up list of three
// rows; what each was asked to do, in order.
struct MenusAndAList {
  MenusAndAList() {
    window.SetBounds(100, 100, 400, 300);
    window.KeyDown = [this](const std::string& key) {
      // A modifier alone stands for nothing.
      if (!key.empty()) happened.push_back("key " + key);
      return true;
    };
    auto file = Menu(*bar, "File", "&File");
    for (const char* item : {"New", "Open", "Save"}) Item(*file, "File", item, item);
    auto edit = Menu(*bar, "Edit", "&Edit");
    for (const char* item : {"Undo", "Cut", "Copy"}) Item(*edit, "Edit", item, item);
    auto transform = Menu(*edit, "EditTransform", "&Transform");
    for (const char* item : {"Rotate", "Flip", "Scale"}) Item(*transform, "Edit", item, item);
    Item(*edit, "Edit", "SelectAll", "Select All");
    window.SetMenuBar(bar);

    list.SetBounds(10, 10, 150, 26);
    for (const char* row : {"One", "Two", "Three"}) list.AddRow(row);
    list.Change = [this] { happened.push_back("row " + list.Text()); };
  }

  static std::shared_ptr<MenuItem> Menu(MenuItem& in, const std::string& name, const char* text) {
    in.Append(std::make_shared<MenuItem>(name + "Menu", text, ""));
    return in.Child(name + "Menu");
  }

  void Item(MenuItem& menu, const std::string& prefix, const std::string& name, const char* text) {
    menu.Append(std::make_shared<MenuItem>(prefix + name, text, ""));
    window.AddMenuHandler(prefix + name, [this, name = prefix + name] { return happened.push_back(name), true; });
  }

  QWidget& List() { return *list.Impl().Widget(); }

  std::shared_ptr<MenuBar> bar = std::make_shared<MenuBar>();
  Window window;
  PopupMenu list{window};
  std::vector<std::string> happened;
};

// Idle, as fast as the X server takes them; during work, as the mode says.
void TypeKeys(Typed when, const QStringList& keys, const std::function<bool()>& done) {
  if (when == Typed::kIdle) {
    testing::XdotoolWhen(when, QStringList{"key", "--delay", "0"} + keys, done);
  } else {
    testing::TypeWhen(when, keys, done);
  }
}

// Each case is what a plain Qt main window with a menu bar and a combo box does with
// the same keys typed at once.
TEST(TypedIntoPopups, KeysAfterTheKeyThatOpensAMenuOrAListWalkIt) {
  const testing::NoAutoRepeat noAutoRepeat;
  testing::ParkThePointer();
  const struct {
    const char* name;
    QStringList keys;
    // Whether the list has the focus, not the window.
    bool inTheList;
    std::vector<std::string> happened;
  } cases[] = {
      {"Up from the Edit menu's first item to its last", {"alt+e", "Up", "Return"}, false, {"EditSelectAll"}},
      {"Down in the File menu", {"alt+f", "Down", "Return"}, false, {"FileOpen"}},
      // Once the Return has closed the menu the letters are the window's; the "t" would
      // open the Transform submenu were the menu still open.
      {"letters after the Return", {"alt+e", "Up", "Return", "t", "u"}, false, {"EditSelectAll", "key t", "key u"}},
      {"a letter the open menu has no item for", {"alt+e", "x", "Up", "Return"}, false, {"EditSelectAll"}},
      {"a letter that opens a submenu", {"alt+e", "t", "Down", "Return"}, false, {"EditFlip"}},
      {"Right into a submenu", {"alt+e", "Up", "Up", "Right", "Down", "Return"}, false, {"EditFlip"}},
      {"the list Alt+Down opens", {"alt+Down", "Down", "Return"}, true, {"row Two"}},
      {"the list Space opens", {"space", "Down", "Return"}, true, {"row Two"}},
  };
  for (const Typed when : testing::kEveryWay) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", " + NameOf(when));
      MenusAndAList program;
      ASSERT_TRUE(testing::ActivateAndWait(program.window));
      if (c.inTheList) {
        program.List().setFocus();
      } else {
        program.window.ClearFocus();
      }
      // Adding the first row chose it.
      program.happened.clear();
      {
        const ClosedIfForgotten closed;
        TypeKeys(when, c.keys, [&] { return program.happened.size() >= c.happened.size(); });
        testing::Wait(200);
      }
      ClosedIfForgotten::CloseWhatIsOpen();
      if (c.inTheList) {
        // Qt itself hands the Return that chose a row on to the window when it was read
        // before the list showed.
        std::erase(program.happened, "key \r");
      }
      EXPECT_EQ(program.happened, c.happened);
    }
  }
}

// A key the X server sent the open menu, read once the menu has closed and has a new
// X window (Qt drops a popup's as it hides): the key typed for the one it had goes to
// the window the menu was opened from, as a key for any window gone does.
TEST(TypedIntoPopups, AKeyTypedForAMenuReadOnceItHasClosedGoesToItsWindow) {
  const testing::NoAutoRepeat noAutoRepeat;
  testing::ParkThePointer();
  MenusAndAList program;
  ASSERT_TRUE(testing::ActivateAndWait(program.window));
  program.window.ClearFocus();
  program.happened.clear();
  const ClosedIfForgotten closed;
  testing::XdotoolWhen(Typed::kIdle, {"key", "alt+e"}, [] { return QApplication::activePopupWidget() != nullptr; });
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr) << "the Edit menu never opened";
  // Once the menu has the keyboard, "t" is typed while the program reads nothing, and
  // the menu closes before it is read.
  testing::Wait(300);
  const WId typedFor = menu->winId();
  ASSERT_EQ(QProcess::execute("xdotool", {"key", "t"}), 0);
  menu->close();
  // Its X window went as it hid; the new one is made as soon as anything asks for it.
  EXPECT_NE(menu->winId(), typedFor) << "the menu kept its X window";
  testing::WaitAsTheLoopDoes([&] { return !program.happened.empty(); });
  testing::Wait(200);
  EXPECT_EQ(program.happened, (std::vector<std::string>{"key t"}));
}

// A modal box whose focused button carries a menu: Space opens the menu (the button
// stays down while it is open), and the Down, Down and Return typed with it choose the
// second item, as in a plain Qt dialog. The button held down is not a click still
// animating: the keys after the Space never wait for it. The keys land at any moment
// of the menu's coming: so several times over.
TEST(TypedIntoPopups, KeysAfterTheSpaceThatOpensAButtonsMenuInABoxWalkIt) {
  const testing::NoAutoRepeat noAutoRepeat;
  for (int time = 0; time < 8; ++time) {
    SCOPED_TRACE("time " + std::to_string(time));
    Window box;
    box.SetFrameKind(Window::Frame::Modal);
    box.SetBounds(150, 150, 220, 120);
    PushButton actions(box);
    actions.SetBounds(10, 10, 120, 30);
    actions.SetCaption("Actions");
    QMenu menu;
    std::vector<std::string> chosen;
    for (const char* item : {"First", "Second", "Third"}) {
      QObject::connect(menu.addAction(item), &QAction::triggered, [&, item] {
        chosen.push_back(item);
        box.Hide();
      });
    }
    auto* button = qobject_cast<QPushButton*>(actions.Impl().Widget());
    ASSERT_NE(button, nullptr);
    button->setMenu(&menu);
    std::unique_ptr<testing::TypedOnceItHasTheKeyboard> typist;
    testing::OnceAModalShows([&](QWidget* shown) {
      button->setFocus();
      typist = std::make_unique<testing::TypedOnceItHasTheKeyboard>(
          *shown, QStringList{"key", "--delay", "0", "space", "Down", "Down", "Return"});
    });
    {
      const ClosedIfForgotten closed;
      box.ShowModal();
    }
    typist.reset();
    testing::Wait(200);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Second"}));
  }
}

}  // namespace
}  // namespace tessel
