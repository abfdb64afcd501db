// Keys typed ahead, faster than the program answers them, do what they would do typed
// one at a time, each once the one before has done all it does: the box a key opened
// is in front with its focus set, the box a key closed is gone, the box an answer led
// to has the keyboard. The boxes are the program's own (message boxes, file dialogs)
// and Qt's; xdotool types through the X server, idle and during work that yields.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMetaObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/answers/modal.h"
#include "platform/answers/responder.h"
#include "platform/files/folder_item.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/windows/window.h"
#include "support/temp_folder.h"
#include "support/user_input.h"
#include "window_manager/keyboard_layout.h"
#include "window_manager/size_box.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

using testing::kSettleMs;
using testing::NameOf;
using testing::Typed;
using testing::TypeWhen;
using testing::WaitAsTheLoopDoes;
using testing::XdotoolWhen;

// A document window whose menu items ask what the program's commands ask, and what
// each box answered; the keys no box took reach the window.
struct Commands {
  Commands() {
    window.SetBounds(100, 100, 400, 300);
    window.KeyDown = [this](const std::string& key) { return toTheWindow.push_back(key), true; };
    bar->Append(std::make_shared<MenuItem>("FileMenu", "&File", ""));
    Add("Erase", "Cmd+K", [this] {
      if (asking) asking();
      answers.push_back(MsgBox("Clear the picture?", kMsgBoxOKCancel));
    });
    Add("Quit", "Cmd+Q", [this] {
      const int answer = MsgBox("Do you want to save the picture?", kMsgBoxYesNoCancel);
      answers.push_back(answer);
      if (answer == kMsgBoxResultYes) SaveIn("Untitled");
    });
    Add("Save", "Cmd+E", [this] { SaveIn(""); });
    Add("Open", "Cmd+O", [this] {
      OpenDialog dialog;
      dialog.InitialDirectory = std::make_shared<FolderItem>(folder.Path().string());
      if (auto chosen = dialog.ShowModal()) chosenFile = chosen->Name();
      ++boxesClosed;
    });
    Add("Twice", "Cmd+W", [this] {
      answers.push_back(MsgBox("First?", kMsgBoxOKCancel));
      answers.push_back(MsgBox("Second?", kMsgBoxOKCancel));
    });
    Add("Later", "Cmd+L", [this] { QTimer::singleShot(30, [this] { AskTheSize(); }); });
    Add("Posted", "Cmd+P", [this] {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [this] { AskTheSize(); }, Qt::QueuedConnection);
    });
    window.SetMenuBar(bar);
    window.EnableMenuItems = [this] {
      for (const std::string& item : items) bar->Lookup(item)->Enable();
    };
  }

  // The window in front, the keys typed then; until `done`, or a while. A box the keys
  // leave open is closed, with a failure.
  void Type(Typed when, const QStringList& keys, const std::function<bool()>& done) {
    ASSERT_TRUE(testing::ActivateAndWait(window));
    const testing::ClosedIfForgotten closed;
    TypeWhen(when, keys, done);
  }

  void Add(const std::string& name, const char* shortcut, std::function<void()> command) {
    items.push_back("File" + name);
    bar->Child("FileMenu")->Append(std::make_shared<MenuItem>(items.back(), name, shortcut));
    window.AddMenuHandler(items.back(), [command = std::move(command)] { return command(), true; });
  }

  void SaveIn(const std::string& suggested) {
    SaveAsDialog dialog;
    dialog.InitialDirectory = std::make_shared<FolderItem>(folder.Path().string());
    dialog.SuggestedFileName = suggested;
    if (auto chosen = dialog.ShowModal()) chosenFile = chosen->Name();
    ++boxesClosed;
  }

  // The New box; closed by the test when no key does.
  void AskTheSize() {
    newSize = testing::AskTheSize([this](Window& box) {
      sizeBox = &box;
      box.ShowModal();
      sizeBox = nullptr;
    });
    ++boxesClosed;
  }

  testing::TempFolder folder;
  std::shared_ptr<MenuBar> bar = std::make_shared<MenuBar>();
  std::vector<std::string> items;
  Window window;
  std::vector<std::string> toTheWindow;
  // Runs as Erase asks its question, before the box shows.
  std::function<void()> asking;
  std::vector<int> answers;
  std::optional<std::string> chosenFile;
  std::optional<testing::PictureSize> newSize;
  Window* sizeBox = nullptr;
  int boxesClosed = 0;
};

// A Tab typed after the key that asks a question moves its focus from OK to Cancel
// before Return answers; after an earlier question answered OK in the same program.
TEST(TypedAhead, ATabMovesTheFocusOfTheBoxTheKeyAskedFor) {
  const testing::NoAutoRepeat noAutoRepeat;
  for (const Typed when : testing::kEveryWay) {
    SCOPED_TRACE(NameOf(when));
    Commands commands;
    commands.Type(when, {"ctrl+k", "Return"}, [&] { return commands.answers.size() >= 1; });
    commands.Type(when, {"ctrl+k", "Tab", "Return"}, [&] { return commands.answers.size() >= 2; });
    EXPECT_EQ(commands.answers, (std::vector<int>{kMsgBoxResultOK, kMsgBoxResultCancel}));
    EXPECT_TRUE(commands.toTheWindow.empty());
  }
}

// A window manager slow to map the box (stopped for a while as the key that asks for it
// is answered, as a busy one is): the keys typed after that key wait for the box however
// late it takes the keyboard, and go into it in order, as typed one at a time, the Tab
// to Cancel and the Return answering Cancel; none goes to the window meanwhile.
TEST(TypedAhead, TheKeysForABoxTheWindowManagerMapsLateGoIntoIt) {
  const testing::NoAutoRepeat noAutoRepeat;
  for (const Typed when : {Typed::kIdle, Typed::kDuringWorkAtXTestSpeed}) {
    SCOPED_TRACE(NameOf(when));
    Commands commands;
    bool stopped = false;
    commands.asking = [&] { stopped = testing::WindowManagerStopsFor(3500); };
    commands.Type(when, {"ctrl+k", "Tab", "Return"}, [&] { return commands.answers.size() >= 1; });
    if (!stopped) GTEST_SKIP() << "no window manager to stop";
    EXPECT_EQ(commands.answers, (std::vector<int>{kMsgBoxResultCancel}));
    EXPECT_TRUE(commands.toTheWindow.empty());
    // The window manager has gone on before the next case.
    testing::Wait(1000);
  }
}

// Return answers "save?" with Yes; the save dialog that answer opens gets the whole
// name typed after it, and the key after the Return that closes it acts on the window.
TEST(TypedAhead, TheDialogAnAnswerOpensGetsTheKeysAfterIt) {
  const testing::NoAutoRepeat noAutoRepeat;
  for (const Typed when : testing::kEveryWay) {
    SCOPED_TRACE(NameOf(when));
    Commands commands;
    commands.Type(when, {"ctrl+q", "Return", "n", "e", "w", "n", "a", "m", "e", "Return", "8"},
                  [&] { return commands.boxesClosed >= 1 && !commands.toTheWindow.empty(); });
    EXPECT_EQ(commands.answers, (std::vector<int>{kMsgBoxResultYes}));
    EXPECT_EQ(commands.chosenFile, "newname");
    EXPECT_EQ(commands.toTheWindow, (std::vector<std::string>{"8"}));
  }
}

// A file opened by a path and Return typed ahead; the key typed after them acts on the
// window, once.
TEST(TypedAhead, AKeyAfterTheKeyThatClosesABoxActs) {
  for (const Typed when : testing::kEveryWay) {
    SCOPED_TRACE(NameOf(when));
    Commands commands;
    commands.folder.WriteFile("a.png", "x");
    commands.Type(when, {"ctrl+o", "a", "period", "p", "n", "g", "Return", "8"},
                  [&] { return commands.boxesClosed >= 1 && !commands.toTheWindow.empty(); });
    testing::WaitForTheKeysToGo(200);
    EXPECT_EQ(commands.chosenFile, "a.png");
    EXPECT_EQ(commands.toTheWindow, (std::vector<std::string>{"8"}));
  }
}

// One key asks a question, and its answer a second: each takes its own keys, the "x"
// typed into the second does nothing there, and the key after both acts on the window.
TEST(TypedAhead, TwoBoxesInARowEachGetTheirKeys) {
  const testing::NoAutoRepeat noAutoRepeat;
  for (const Typed when : testing::kEveryWay) {
    SCOPED_TRACE(NameOf(when));
    Commands commands;
    commands.Type(when, {"ctrl+w", "Escape", "x", "Escape", "y"}, [&] { return !commands.toTheWindow.empty(); });
    testing::WaitForTheKeysToGo(200);
    EXPECT_EQ(commands.answers, (std::vector<int>{kMsgBoxResultCancel, kMsgBoxResultCancel}));
    EXPECT_EQ(commands.toTheWindow, (std::vector<std::string>{"y"}));
  }
}

// Saving over a file that exists: Qt's own question, which the save dialog asks as its
// Return is answered, takes the "y" typed after that Return.
TEST(TypedAhead, QtsOwnQuestionTakesTheKeyTypedAfterTheKeyThatAsks) {
  const testing::NoAutoRepeat noAutoRepeat;
  for (const Typed when : testing::kEveryWay) {
    SCOPED_TRACE(NameOf(when));
    Commands commands;
    commands.folder.WriteFile("exists.png", "x");
    commands.Type(when, {"ctrl+e", "e", "x", "i", "s", "t", "s", "period", "p", "n", "g", "Return", "y"},
                  [&] { return commands.boxesClosed >= 1; });
    EXPECT_EQ(commands.chosenFile, "exists.png");
    EXPECT_TRUE(commands.toTheWindow.empty());
  }
}

// A box shown by a call that a key posted takes the keys typed after that key, as a
// box that key showed itself would: the size, then the Return that answers it. One a
// timer shows (30 ms after the key) is the program's own doing, and takes none of them:
// typed before it could have the keyboard, they reach the window, after it.
TEST(TypedAhead, ABoxAPostedCallShowsTakesTheKeysAfterTheKeyOneATimerShowsTakesNone) {
  const testing::NoAutoRepeat noAutoRepeat;
  const std::vector<std::string> keys = {"1", "0", "0", "\t", "5", "0", "\r"};
  const struct {
    const char* asks;
    bool boxTakesTheKeys;
  } cases[] = {{"ctrl+p", true}, {"ctrl+l", false}};
  for (const auto& c : cases) {
    // As fast as the X server takes them, idle and during work.
    for (const Typed when : {Typed::kIdle, Typed::kDuringWork}) {
      SCOPED_TRACE(std::string(c.asks) + ", " + NameOf(when));
      Commands commands;
      ASSERT_TRUE(testing::ActivateAndWait(commands.window));
      // The box that took none of the keys is closed once it has had the keyboard for a
      // second (the keys it would take go to it as soon as it has), or after a while;
      // its own loop runs meanwhile.
      QElapsedTimer waited, withTheKeyboard;
      waited.start();
      QTimer closer;
      QObject::connect(&closer, &QTimer::timeout, [&] {
        if (commands.sizeBox == nullptr) return;
        if (!withTheKeyboard.isValid() &&
            QGuiApplication::focusWindow() == testing::WidgetOf(*commands.sizeBox)->windowHandle())
          withTheKeyboard.start();
        if ((withTheKeyboard.isValid() && withTheKeyboard.elapsed() > 1000) || waited.elapsed() > kSettleMs)
          commands.sizeBox->Hide();
      });
      closer.start(50);
      const QStringList typing = {"key", "--delay", "0", c.asks, "1", "0", "0", "Tab", "5", "0", "Return"};
      const auto done = [&] {
        return commands.boxesClosed >= 1 && (c.boxTakesTheKeys || !commands.toTheWindow.empty());
      };
      if (!c.boxTakesTheKeys && when == Typed::kIdle) {
        // Typed whole before the program reads the first of them, so that every key is
        // typed before the timer's box could have the keyboard, however busy the machine
        // (xdotool may be held up between keys for longer than the timer takes).
        QProcess::execute("xdotool", typing);
        WaitAsTheLoopDoes(done);
      } else {
        XdotoolWhen(when, typing, done);
      }
      testing::WaitForTheKeysToGo(200);
      if (c.boxTakesTheKeys) {
        EXPECT_EQ(commands.newSize, std::make_pair(std::string("100"), std::string("50")));
        EXPECT_TRUE(commands.toTheWindow.empty()) << "a key meant for the box reached the window";
      } else {
        EXPECT_FALSE(commands.newSize.has_value())
            << "the box answered " << commands.newSize->first << " x " << commands.newSize->second;
        EXPECT_EQ(commands.toTheWindow, keys);
      }
    }
  }
}

// With a layout whose dead keys compose, set after the program started: a dead acute
// and "e" typed ahead into the save dialog type "é".
TEST(TypedAhead, ADeadKeyTypedAheadComposes) {
  const testing::NoAutoRepeat noAutoRepeat;
  const testing::KeyboardLayout intl({"us", "-variant", "intl"});
  for (const Typed when : testing::kEveryWay) {
    SCOPED_TRACE(NameOf(when));
    Commands commands;
    commands.Type(when, {"ctrl+e", "dead_acute", "e", "period", "t", "s", "f", "Return"},
                  [&] { return commands.boxesClosed >= 1; });
    EXPECT_EQ(commands.chosenFile, "\u00e9.tsf");
  }
}

}  // namespace
}  // namespace tessel
