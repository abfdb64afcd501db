// Text typed through a real input method (an ibus daemon, which Qt's input context
// hands each key to and hears back from later) comes out as typed: the name typed into
// the save dialog is the one the engine made, in order, whether the dialog was open
// before the keys, opened by the key before them, or opened by keys typed during work.
// A plain Qt line edit on the same daemon, typed the same keys, is the reference. Both
// are held to the engine's order wherever Qt's input context waited for the engine's
// answers; a typing that Qt's context handed a key on ahead of an answer is typed again
// (see KeyAheadOfTheInputMethod).
// These run only when the test's main started the daemon (--with-input-method).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "platform/answers/responder.h"
#include "platform/files/folder_item.h"
#include "platform/internal/key_road.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/runtime/yield.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"
#include "support/temp_folder.h"
#include "support/user_input.h"
#include "window_manager/input_method.h"
#include "window_manager/key_typist.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

using testing::InputMethodEngine;
using testing::kSettleMs;
using testing::Typed;
using testing::XdotoolWhen;

// What is typed through an engine, and the text the engine makes of it (as a plain Qt
// line edit on the same daemon shows).
struct EngineText {
  const char* name;
  InputMethodEngine (*engine)();
  QStringList keys;
  std::string text;
};

const EngineText kTexts[] = {
    {"Plain", testing::PlainEngine, {"h", "e", "l", "l", "o", "w", "o", "r", "l", "d"}, "helloworld"},
    // Each accent after its letter; the last one held as preedit until Return commits it.
    {"AccentsAfter",
     testing::AccentsAfterEngine,
     {"a", "apostrophe", "e", "quotedbl", "o", "asciicircum", "c", "a", "f", "e", "apostrophe"},
     "\u00e1\u00eb\u00f4caf\u00e9"},
};

enum class Opened { kBeforeTheKeys, kByTheKeyBefore, kByTheKeyBeforeDuringWork };

// When the name is typed, and how fast (0: as fast as the X server takes the keys).
struct Moment {
  const char* name;
  Opened opened;
  int delayMs;
};

const Moment kMoments[] = {
    {"IntoTheOpenDialogAtXTestSpeed", Opened::kBeforeTheKeys, 0},
    {"IntoTheOpenDialogEvery120ms", Opened::kBeforeTheKeys, 120},
    {"TypedAheadAfterTheKeyThatOpensIt", Opened::kByTheKeyBefore, 0},
    {"TypedDuringWorkThatYields", Opened::kByTheKeyBeforeDuringWork, 0},
};

// A document window whose Save (Cmd+E) asks for a name in the save dialog.
struct SaveCommand {
  SaveCommand() {
    window.SetBounds(100, 100, 400, 300);
    bar->Append(std::make_shared<MenuItem>("FileMenu", "&File", ""));
    bar->Child("FileMenu")->Append(std::make_shared<MenuItem>("FileSave", "Save", "Cmd+E"));
    window.AddMenuHandler("FileSave", [this] {
      SaveAsDialog dialog;
      dialog.InitialDirectory = std::make_shared<FolderItem>(folder.Path().string());
      if (auto chosen = dialog.ShowModal()) chosenFile = chosen->Name();
      ++boxesClosed;
      return true;
    });
    window.SetMenuBar(bar);
    window.EnableMenuItems = [this] { bar->Lookup("FileSave")->Enable(); };
  }

  testing::TempFolder folder;
  std::shared_ptr<MenuBar> bar = std::make_shared<MenuBar>();
  Window window;
  std::optional<std::string> chosenFile;
  int boxesClosed = 0;
};

// Cases print by name.
void PrintTo(const EngineText& text, std::ostream* out) { *out << text.name; }
void PrintTo(const Moment& moment, std::ostream* out) { *out << moment.name; }

// The engine the daemon types through for as long as it lives; the plain one again
// after it, which the other tests typing through the daemon take for granted.
class EngineSelected {
 public:
  explicit EngineSelected(const testing::InputMethodEngine& engine) : selected_(testing::SelectEngine(engine)) {}
  ~EngineSelected() { testing::SelectEngine(testing::PlainEngine()); }
  EngineSelected(const EngineSelected&) = delete;
  EngineSelected& operator=(const EngineSelected&) = delete;
  bool Selected() const { return selected_; }

 private:
  bool selected_;
};

class SaveAsName : public ::testing::TestWithParam<std::tuple<EngineText, Moment>> {};

// The name the save dialog was given, the name's keys typed at the moment.
std::string SavedName(const EngineText& text, const Moment& moment) {
  SaveCommand command;
  if (!testing::ActivateAndWait(command.window)) return "(the window never had the keyboard)";
  const testing::ClosedIfForgotten closed;
  const QStringList typing = {"key", "--delay", QString::number(moment.delayMs)};
  const QStringList name = text.keys + QStringList{"Return"};
  const auto saved = [&] { return command.boxesClosed >= 1; };
  switch (moment.opened) {
    case Opened::kBeforeTheKeys: {
      QProcess typist;
      testing::OnceAModalShows([&](QWidget* dialog) {
        EXPECT_TRUE(testing::WaitForTheKeyboard(*dialog));
        typist.start("xdotool", typing + name);
      });
      XdotoolWhen(Typed::kIdle, {"key", "ctrl+e"}, saved);
      typist.waitForFinished(kSettleMs);
      break;
    }
    case Opened::kByTheKeyBefore:
      XdotoolWhen(Typed::kIdle, typing + QStringList{"ctrl+e"} + name, saved);
      break;
    case Opened::kByTheKeyBeforeDuringWork:
      XdotoolWhen(Typed::kDuringWork, typing + QStringList{"ctrl+e"} + name, saved);
      break;
  }
  return command.chosenFile.value_or("(nothing saved)");
}

TEST_P(SaveAsName, IsTheTextTheEngineMade) {
  if (!testing::InputMethodRunning()) GTEST_SKIP() << "the input method runs with --with-input-method";
  const auto& [text, moment] = GetParam();
  const EngineSelected engine(text.engine());
  ASSERT_TRUE(engine.Selected());
  const testing::NoAutoRepeat noAutoRepeat;
  // In the engine's order, as the plain line edit of the reference below is held to.
  EXPECT_EQ(testing::TypedInTheEnginesOrder([&] { return SavedName(text, moment); }), text.text);
}

INSTANTIATE_TEST_SUITE_P(InputMethod, SaveAsName,
                         ::testing::Combine(::testing::ValuesIn(kTexts), ::testing::ValuesIn(kMoments)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The reference: a plain Qt line edit gets each engine's text, typed at either speed.
TEST(InputMethodReference, APlainLineEditGetsTheTextTheEngineMade) {
  if (!testing::InputMethodRunning()) GTEST_SKIP() << "the input method runs with --with-input-method";
  for (const EngineText& text : kTexts) {
    const EngineSelected engine(text.engine());
    ASSERT_TRUE(engine.Selected());
    for (const int delayMs : {0, 120}) {
      SCOPED_TRACE(std::string(text.name) + ", keys " + std::to_string(delayMs) + " ms apart");
      EXPECT_EQ(testing::TypedInTheEnginesOrder([&] {
                  return testing::TypedIntoALineEdit(text.keys + QStringList{"Return"}, delayMs).toStdString();
                }),
                text.text);
    }
  }
}

// Keys typed through the input method into a field while work comes and goes (60 ms of
// work that yields, every 70 ms) go in as typed, in order: each answer of the input
// method's, handed on during a yield, keeps the place of the press it answers, and the
// road hears of it, so no key waits for the bound.
TEST(InputMethodDuringWork, KeysTypedWhileWorkComesAndGoesKeepTheirPlaces) {
  if (!testing::InputMethodRunning()) GTEST_SKIP() << "the input method runs with --with-input-method";
  const EngineSelected engine(testing::PlainEngine());
  ASSERT_TRUE(engine.Selected());
  const testing::NoAutoRepeat noAutoRepeat;
  testing::WindowWithAField typedInto;
  ASSERT_TRUE(typedInto.Ready());
  TextField& field = typedInto.field;
  bool working = false;
  QTimer work;
  QObject::connect(&work, &QTimer::timeout, [&] {
    if (working) return;
    working = true;
    QElapsedTimer busy;
    busy.start();
    while (busy.elapsed() < 60) YieldToEventLoop();
    working = false;
  });
  work.start(70);
  const QStringList alphabet = QString("abcdefghijklmnopqrstuvwxyz").split("", Qt::SkipEmptyParts);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    field.SetText("");
    const std::uint64_t boundsBefore = WaitsEndedByTheBound();
    QProcess typist;
    typist.start("xdotool", QStringList{"key", "--delay", "0"} + alphabet);
    testing::WaitAsTheLoopDoes([&] { return field.Text().size() >= 26 && typist.state() == QProcess::NotRunning; });
    EXPECT_EQ(field.Text(), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(WaitsEndedByTheBound(), boundsBefore);
  }
  work.stop();
}

// A key typed into a field waits for the input method's answer with the program at
// rest: while the daemon does not answer (stopped for a moment, as a busy machine stops
// it), the run loop waits for it rather than turning again and again, which would keep
// the processor from the daemon; the key shows once the answer comes.
TEST(InputMethodAnswer, IsAwaitedWithTheLoopAtRest) {
  if (!testing::InputMethodRunning()) GTEST_SKIP() << "the input method runs with --with-input-method";
  constexpr std::uint8_t kACode = 38;
  const testing::NoAutoRepeat noAutoRepeat;
  testing::WindowWithAField typedInto;
  ASSERT_TRUE(typedInto.Ready());
  TextField& field = typedInto.field;
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready());
  int waits = 0;
  {
    const testing::InputMethodPaused paused;
    typist.Chord({kACode});
    const QMetaObject::Connection counted = QObject::connect(QAbstractEventDispatcher::instance(),
                                                             &QAbstractEventDispatcher::aboutToBlock, [&] { ++waits; });
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counted);
    EXPECT_EQ(field.Text(), "") << "the key went past the input method";
  }
  // The key, its release and the loop's own timers turn the loop a few times.
  EXPECT_LT(waits, 50) << "the loop turned " << waits << " times while the input method had the key";
  testing::WaitAsTheLoopDoes([&] { return field.Text() == "a"; });
  EXPECT_EQ(field.Text(), "a");
}

}  // namespace
}  // namespace tessel
