// Keys another program sends a window of the program's (XSendEvent, as xdotool's
// --window sends them, at no time of their own) reach its text field as Qt delivers
// them: each once, in its place among the keys typed, and two equal events are two
// keys. A plain Qt line edit sent the same keys is the reference.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/answers/responder.h"
#include "platform/files/folder_item.h"
#include "platform/menus/menu_bar.h"
#include "platform/menus/menu_item.h"
#include "platform/runtime/yield.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"
#include "support/temp_folder.h"
#include "support/user_input.h"
#include "window_manager/input_method.h"
#include "window_manager/key_typist.h"
#include "window_manager/other_client.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

// How a key event reaches the X server: sent by another client, or typed through XTEST.
enum class By { kSent, kTyped };

struct Stroke {
  By by;
  char letter;
  bool press;
};

// The key code of a letter on the usual PC keyboard, US layout.
std::uint8_t CodeOf(char letter) {
  switch (letter) {
    case 'a':
      return 38;
    case 'b':
      return 56;
    case 'c':
      return 54;
    case 's':
      return 39;
    case 'g':
      return 42;
    case 'x':
      return 53;
    case 'y':
      return 29;
    case 'z':
      return 52;
    case '.':
      return 60;
    default:
      ADD_FAILURE() << "no key code for " << letter;
      return 0;
  }
}

// Each letter pressed and let go of.
std::vector<Stroke> Keys(By by, const std::string& letters) {
  std::vector<Stroke> strokes;
  for (const char letter : letters) {
    strokes.push_back({by, letter, true});
    strokes.push_back({by, letter, false});
  }
  return strokes;
}

std::vector<Stroke> Sent(const std::string& letters) { return Keys(By::kSent, letters); }
std::vector<Stroke> Typed(const std::string& letters) { return Keys(By::kTyped, letters); }
// A press or a release alone, sent.
std::vector<Stroke> SentPress(char letter) { return {{By::kSent, letter, true}}; }
std::vector<Stroke> SentRelease(char letter) { return {{By::kSent, letter, false}}; }

std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  const char* name;
  std::vector<Stroke> strokes;
  std::string text;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a burst sent", Sent("bc"), "bc"},
      {"a lone key sent", Sent("g"), "g"},
      {"sent between keys typed", Typed("xy") + Sent("bc") + Typed("z"), "xybcz"},
      {"a key sent twice", Sent("baac"), "baac"},
      // The second press the same event as the first, to the byte.
      {"a press sent again with no release", Sent("b") + SentPress('a') + SentPress('a') + SentRelease('a') + Sent("c"),
       "baac"},
  };
  return cases;
}

// While the program waits, or during work that yields as long work does.
enum class When { kIdle, kDuringWork };

const char* NameOf(When when) { return when == When::kIdle ? "idle" : "during work"; }

// Work that yields a while: what comes meanwhile goes once it has ended.
void WorkThatYields() {
  QElapsedTimer work;
  work.start();
  while (work.elapsed() < 500) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    YieldToEventLoop();
  }
}

// Sends and types the strokes in order for the window (whose field has its focus),
// then a period through XTEST, `when`; returns what the field holds once the period
// has reached it, the period left out (or all it holds when it never came).
std::string Stroked(When when, std::uint32_t window, const std::vector<Stroke>& strokes,
                    const std::function<std::string()>& text) {
  testing::OtherClient sender;
  testing::KeyTypist typist;
  EXPECT_TRUE(sender.Connected());
  EXPECT_TRUE(typist.Ready()) << "the X server has no XTEST";
  // One client's events reach the server in the order sent, but not in order with the
  // other's: each is synced before the other goes.
  std::optional<By> last;
  const auto settle = [&] {
    if (last == By::kSent) sender.Sync();
    if (last == By::kTyped) typist.Sync();
  };
  for (const Stroke& stroke : strokes) {
    if (last != stroke.by) settle();
    last = stroke.by;
    if (stroke.by == By::kSent)
      sender.SendKey(window, CodeOf(stroke.letter), stroke.press);
    else if (stroke.press)
      typist.Press(CodeOf(stroke.letter));
    else
      typist.Release(CodeOf(stroke.letter));
  }
  settle();
  typist.Chord({CodeOf('.')});
  if (when == When::kDuringWork) WorkThatYields();
  testing::WaitAsTheLoopDoes([&] { return text().ends_with('.'); });
  std::string held = text();
  if (held.ends_with('.')) held.pop_back();
  return held;
}

// Each case's strokes into the field, idle and during work.
void ExpectEachCase(std::uint32_t window, const std::function<void()>& clear,
                    const std::function<std::string()>& text) {
  for (const When when : {When::kIdle, When::kDuringWork})
    for (const Case& c : Cases()) {
      SCOPED_TRACE(std::string(c.name) + ", " + NameOf(when));
      clear();
      EXPECT_EQ(Stroked(when, window, c.strokes, text), c.text);
    }
}

// Keys held for work, then keys another program sends once the work is over but before
// the program has read them: the keys held go back through the X server first, and what
// was sent meanwhile is read while those copies are on their way. Returns what the
// field holds once a period typed after them has reached it, the period left out.
std::string SentAsTheKeysHeldGoBack(std::uint32_t window, const std::vector<Stroke>& held,
                                    const std::vector<Stroke>& sentAfter, const std::function<std::string()>& text) {
  testing::OtherClient sender;
  testing::KeyTypist typist;
  EXPECT_TRUE(sender.Connected());
  EXPECT_TRUE(typist.Ready()) << "the X server has no XTEST";
  const auto send = [&](const std::vector<Stroke>& strokes) {
    for (const Stroke& stroke : strokes) sender.SendKey(window, CodeOf(stroke.letter), stroke.press);
    sender.Sync();
  };
  send(held);
  // The work yields while the first keys come, and sends the rest as it ends, without
  // yielding again: the program reads them only after the work.
  WorkThatYields();
  send(sentAfter);
  typist.Chord({CodeOf('.')});
  testing::WaitAsTheLoopDoes([&] { return text().ends_with('.'); });
  std::string got = text();
  if (got.ends_with('.')) got.pop_back();
  return got;
}

// Another program's key alike to a copy of the road's still on its way is a key of its
// own: each reaches the field once, in its place.
TEST(KeysSent, AKeyAlikeToOneGoingBackIsAKeyOfItsOwn) {
  const testing::NoAutoRepeat noAutoRepeat;
  testing::WindowWithAField typedInto;
  ASSERT_TRUE(typedInto.Ready());
  TextField& field = typedInto.field;
  const auto window = std::uint32_t(testing::WidgetOf(typedInto.window)->winId());
  struct AlikeCase {
    const char* name;
    std::vector<Stroke> held;
    std::vector<Stroke> sentAfter;
    std::string text;
  };
  const std::vector<AlikeCase> cases = {
      {"the same key", Sent("a"), Sent("ac"), "aac"},
      {"after another", Sent("ba"), Sent("ac"), "baac"},
      {"a press alone", Sent("b") + SentPress('a'), SentPress('a') + SentRelease('a') + Sent("c"), "baac"},
  };
  for (const AlikeCase& c : cases) {
    SCOPED_TRACE(c.name);
    field.SetText("");
    EXPECT_EQ(SentAsTheKeysHeldGoBack(window, c.held, c.sentAfter, [&] { return field.Text(); }), c.text);
  }
}

// Acts once, on the first modal box that shows while it lives, as Qt shows it: before
// the box is on the screen, while the keyboard is still the window's it blocks.
class AsABoxShows : public QObject {
 public:
  explicit AsABoxShows(std::function<void(QWidget&)> act) : act_(std::move(act)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~AsABoxShows() override { QCoreApplication::instance()->removeEventFilter(this); }
  AsABoxShows(const AsABoxShows&) = delete;
  AsABoxShows& operator=(const AsABoxShows&) = delete;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Show || !act_ || !receiver->isWidgetType()) return false;
    auto& box = static_cast<QWidget&>(*receiver);
    if (!box.isWindow() || !box.isModal()) return false;
    const std::function<void(QWidget&)> act = std::move(act_);
    act_ = nullptr;
    act(box);
    return false;
  }

 private:
  std::function<void(QWidget&)> act_;
};

// Keys another program sends the save dialog a key asked for before the dialog has the
// keyboard: Qt sends a key to the window that has the keyboard as it hears it, not to
// the one the key was sent to, and drops one for a window the dialog blocks. A name typed
// for the window, the keys sent to the dialog's own window as it shows, and Return
// typed: the dialog has the name whole, in the order of the X server's events.
TEST(KeysSent, ToADialogBeforeItHasTheKeyboardReachItInTheirPlace) {
  const testing::NoAutoRepeat noAutoRepeat;
  testing::WindowWithAField typedInto;
  const testing::TempFolder folder;
  std::optional<std::string> chosen;
  auto bar = std::make_shared<MenuBar>();
  bar->Append(std::make_shared<MenuItem>("FileMenu", "&File", ""));
  bar->Child("FileMenu")->Append(std::make_shared<MenuItem>("FileSaveAs", "Save As", "Cmd+S"));
  typedInto.window.AddMenuHandler("FileSaveAs", [&] {
    SaveAsDialog dialog;
    dialog.InitialDirectory = std::make_shared<FolderItem>(folder.Path().string());
    if (auto file = dialog.ShowModal()) chosen = file->Name();
    return true;
  });
  typedInto.window.SetMenuBar(bar);
  typedInto.window.EnableMenuItems = [&] { bar->Lookup("FileSaveAs")->Enable(); };
  ASSERT_TRUE(typedInto.Ready());
  struct BoxCase {
    const char* name;
    std::vector<Stroke> sent;
    std::string chosen;
  };
  const std::vector<BoxCase> cases = {
      {"a key sent twice", Sent("baac"), "xybaac"},
      {"a press sent again with no release", Sent("b") + SentPress('a') + SentPress('a') + SentRelease('a') + Sent("c"),
       "xybaac"},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    chosen.reset();
    ASSERT_TRUE(testing::ActivateAndWait(typedInto.window));
    testing::OtherClient sender;
    testing::KeyTypist typist;
    ASSERT_TRUE(sender.Connected());
    ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
    const AsABoxShows asItShows([&](QWidget& box) {
      for (const char letter : {'x', 'y'}) typist.Chord({CodeOf(letter)});
      typist.Sync();
      const auto boxWindow = std::uint32_t(box.winId());
      for (const Stroke& stroke : c.sent) sender.SendKey(boxWindow, CodeOf(stroke.letter), stroke.press);
      sender.Sync();
      typist.Chord({36});
    });
    const testing::ClosedIfForgotten closed;
    typist.Chord({37, CodeOf('s')});
    testing::WaitAsTheLoopDoes([&] { return chosen.has_value(); });
    EXPECT_EQ(chosen, c.chosen);
  }
}

// A window of the program's, its text field focused.
TEST(KeysSent, ReachTheFieldOnceEachInTheirPlace) {
  const testing::NoAutoRepeat noAutoRepeat;
  testing::WindowWithAField typedInto;
  ASSERT_TRUE(typedInto.Ready());
  TextField& field = typedInto.field;
  ExpectEachCase(
      std::uint32_t(testing::WidgetOf(typedInto.window)->winId()), [&] { field.SetText(""); },
      [&] { return field.Text(); });
}

// The reference: a plain Qt line edit gets each case's text. Not through the input
// method: Qt's context there delivers a key whose answer came back before it looked
// ahead of keys still waiting for theirs, so on a busy machine a plain field's order
// (and whether a key comes before the period) is a matter of timing.
TEST(KeysSent, APlainLineEditGetsTheSameText) {
  if (testing::InputMethodRunning()) GTEST_SKIP() << "through the input method a plain field's order is not fixed";
  const testing::NoAutoRepeat noAutoRepeat;
  QWidget window;
  window.setGeometry(100, 100, 300, 60);
  auto* line = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(line);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(window));
  ASSERT_EQ(QApplication::focusWidget(), line);
  ExpectEachCase(
      std::uint32_t(window.winId()), [&] { line->clear(); }, [&] { return line->text().toStdString(); });
}

}  // namespace
}  // namespace tessel
