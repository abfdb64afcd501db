// The keymaps kept for keys held back while the keyboard's layout changes: with more
// changes of layout during one piece of work than keymaps are kept, a key of any moment
// reads with the layout in force then, the first one's included. Each layout is set by
// setxkbmap, after which the X server reports a new keymap a few times over; a report
// whose keymap is the one already in force is no change.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon.h>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include "platform/internal/x_connection.h"
#include "platform/internal/x_keyboard.h"
#include "platform/runtime/yield.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"
#include "window_manager/keyboard_layout.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;

// How long a busy machine may take to hand on an event: a bound on waiting, never a
// time asserted.
constexpr int kSettleMs = 10000;

// The key of Y on an American keyboard: Z on a German one, F on a Dvorak one.
constexpr std::uint8_t kYCode = 29;
// The key of Q on an American keyboard: A on a French one, Short I on a Russian one.
constexpr std::uint8_t kQCode = 24;

struct Layout {
  const char* name;
  QStringList setxkbmap;
  // What the key reads.
  xkb_keysym_t keysym;
  std::string typed;
};

const Layout kAmerican{"American", {"us"}, XKB_KEY_y, "y"};
const Layout kGerman{"German", {"de"}, XKB_KEY_z, "z"};
const Layout kDvorak{"Dvorak", {"us", "-variant", "dvorak"}, XKB_KEY_f, "f"};
const Layout kFrench{"French", {"fr"}, XKB_KEY_a, "a"};
const Layout kRussian{"Russian", {"ru"}, XKB_KEY_Cyrillic_shorti, "\xD0\xB9"};

// Ten changes, more than the keymaps kept, to and fro between two layouts other than
// the American one in force before them: a key typed before them read with any later
// keymap reads wrong.
std::vector<Layout> LayoutsChangedTo() {
  std::vector<Layout> layouts;
  for (int change = 0; change < 10; ++change) layouts.push_back(change % 2 == 0 ? kGerman : kDvorak);
  return layouts;
}

void SetLayout(const Layout& layout) {
  EXPECT_EQ(QProcess::execute("setxkbmap", QStringList{"-layout"} + layout.setxkbmap), 0) << "setxkbmap failed";
}

// Where an event stands in the server's order of the events it sends the program's
// connection.
struct Moment {
  std::uint32_t sequence = 0;
  xcb_timestamp_t time = 0;
};

// The key of `code` pressed at `moment`, as the connection would hand it on.
xcb_generic_event_t KeyPressedAt(const Moment& moment, std::uint8_t code) {
  xcb_key_press_event_t key{};
  key.response_type = XCB_KEY_PRESS;
  key.detail = code;
  key.time = moment.time;
  xcb_generic_event_t event{};
  std::memcpy(&event, &key, sizeof(key));
  event.full_sequence = moment.sequence;
  return event;
}

// Marks moments in the server's order of the events it sends the program's connection:
// a property changed on an unmapped window of the test's own, on that connection. Once
// the program has handled the mark's event, it has handled every event the server sent
// before it, reports of a new keymap among them.
class Marks : public QAbstractNativeEventFilter {
 public:
  Marks() : connection_(XConnection()) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
  }
  ~Marks() override {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
  }
  Marks(const Marks&) = delete;
  Marks& operator=(const Marks&) = delete;

  // Marks the moment now, and turns the run loop with `turn` until the program has
  // handled the mark; none if it never does. What the server sends from then on has a
  // later sequence number than the mark's.
  std::optional<Moment> Mark(const std::function<void()>& turn) {
    came_.reset();
    const std::uint32_t value = ++marks_;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, XCB_ATOM_WM_NAME, XCB_ATOM_INTEGER, 32, 1, &value);
    xcb_flush(connection_);
    QElapsedTimer waited;
    waited.start();
    while (!came_ && waited.elapsed() < kSettleMs) turn();
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return came_;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    if ((event.response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (property.window == window_ && property.atom == XCB_ATOM_WM_NAME)
      came_ = Moment{event.full_sequence, property.time};
    return false;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
  std::uint32_t marks_ = 0;
  std::optional<Moment> came_;
};

// What the program reads for the key at `moment`: the keysym of the keymap it holds
// in force then.
xkb_keysym_t KeysymAt(const Moment& moment, std::uint8_t code) {
  xcb_connection_t* connection = XConnection();
  const xcb_generic_event_t event = KeyPressedAt(moment, code);
  const std::shared_ptr<const XKeyboard> keyboard =
      XKeyboardOfTheMoment(connection, reinterpret_cast<const xcb_key_press_event_t&>(event));
  if (!keyboard) return XKB_KEY_NoSymbol;
  const std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(xkb_state_new(keyboard->keymap.get()),
                                                                     &xkb_state_unref);
  return state ? xkb_state_key_get_one_sym(state.get(), code) : XKB_KEY_NoSymbol;
}

bool TypedBeforeTheChangeAt(const Moment& moment, std::uint8_t code) {
  const xcb_generic_event_t event = KeyPressedAt(moment, code);
  return TypedBeforeTheKeymapChanged(XConnection(), reinterpret_cast<const xcb_key_press_event_t&>(event));
}

void TurnTheLoop() {
  std::this_thread::sleep_for(5ms);
  QCoreApplication::processEvents();
}

// A moment before the changes and one after each, and then the layout in force set
// once more, which changes nothing: the key of each moment reads with the layout set
// before it, and those before the last change are typed before the keymap changed, the
// one after it not, though reports of a new keymap followed it. Each change is handled
// before the next is made, so that each is known.
TEST(KeymapsKept, AKeyOfEveryMomentAmongManyLayoutChangesReadsWithItsLayout) {
  xcb_connection_t* connection = XConnection();
  ASSERT_NE(connection, nullptr);
  const testing::KeyboardLayout american(kAmerican.setxkbmap);
  FollowXKeyboard(connection);
  Marks marks;
  const std::vector<Layout> changes = LayoutsChangedTo();

  std::vector<std::pair<Layout, Moment>> moments;
  const std::optional<Moment> before = marks.Mark(TurnTheLoop);
  ASSERT_TRUE(before) << "the mark never came";
  moments.emplace_back(kAmerican, *before);
  for (const Layout& layout : changes) {
    SetLayout(layout);
    const std::optional<Moment> after = marks.Mark(TurnTheLoop);
    ASSERT_TRUE(after) << "the mark never came";
    moments.emplace_back(layout, *after);
  }
  SetLayout(changes.back());
  ASSERT_TRUE(marks.Mark(TurnTheLoop)) << "the mark never came";

  for (std::size_t i = 0; i < moments.size(); ++i) {
    const auto& [layout, moment] = moments[i];
    SCOPED_TRACE("after " + std::to_string(i) + " changes, " + layout.name);
    EXPECT_EQ(KeysymAt(moment, kYCode), layout.keysym);
    EXPECT_EQ(TypedBeforeTheChangeAt(moment, kYCode), i + 1 < moments.size());
  }
}

// The same with keys typed during one piece of work that yields, held back until it
// ends: each acts then as typed in the layout of its moment, the one typed before the
// changes in the American one.
TEST(KeymapsKept, KeysTypedAmongManyLayoutChangesInOneWorkReadWithTheirLayouts) {
  // Another layout first: the server then switches to the typist's keyboard with a
  // keymap of its own before the first key, and that switch is read after the change
  // that follows the key, as the layout the keyboard switched to.
  SetLayout(kGerman);
  const testing::KeyboardLayout american(kAmerican.setxkbmap);
  Window window;
  window.SetBounds(100, 100, 400, 300);
  bool working = true;
  std::vector<std::string> duringWork, afterWork;
  window.KeyDown = [&](const std::string& key) {
    (working ? duringWork : afterWork).push_back(key);
    return true;
  };
  ASSERT_TRUE(testing::ActivateAndWait(window));
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready());
  Marks marks;
  const auto yield = [] {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  };

  YieldToEventLoop();
  typist.Chord({kYCode});
  std::vector<std::string> typed{kAmerican.typed};
  for (const Layout& layout : LayoutsChangedTo()) {
    SetLayout(layout);
    ASSERT_TRUE(marks.Mark(yield)) << "the mark never came during the work";
    typist.Chord({kYCode});
    typed.push_back(layout.typed);
  }
  working = false;

  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(kSettleMs);
  while (deadline.isActive() && afterWork.size() < typed.size())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  testing::Wait(200);
  EXPECT_TRUE(duringWork.empty()) << "a key acted in the middle of the work";
  EXPECT_EQ(afterWork, typed);
}

// French, two keys, Russian, two keys, three times over with no pause, from the
// American layout: what each key read, and the layout it was typed in. Idle, the loop
// turns after each step until the program has handled what the server sent; during
// work that yields, nothing turns it until the end.
void TypeAmongQuickLayoutChanges(testing::Typed when, std::vector<std::string>& read, std::vector<Layout>& typedIn) {
  const bool duringWork = when == testing::Typed::kDuringWork;
  const testing::KeyboardLayout american(kAmerican.setxkbmap);
  Window window;
  window.SetBounds(100, 100, 400, 300);
  window.KeyDown = [&](const std::string& key) {
    read.push_back(key);
    return true;
  };
  ASSERT_TRUE(testing::ActivateAndWait(window));
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready());
  Marks marks;
  const auto handled = [&] {
    if (!duringWork) {
      EXPECT_TRUE(marks.Mark(TurnTheLoop)) << "the mark never came";
    }
  };

  if (duringWork) YieldToEventLoop();
  for (int round = 0; round < 3; ++round)
    for (const Layout& layout : {kFrench, kRussian}) {
      SetLayout(layout);
      handled();
      for (int key = 0; key < 2; ++key) {
        typist.Chord({kQCode});
        handled();
        typedIn.push_back(layout);
      }
    }
  if (duringWork) {
    const auto yield = [] {
      std::this_thread::sleep_for(5ms);
      YieldToEventLoop();
    };
    ASSERT_TRUE(marks.Mark(yield)) << "the mark never came during the work";
  }
  testing::WaitAsTheLoopDoes([&] { return read.size() >= typedIn.size(); });
  testing::Wait(200);
}

// Idle, each key reads as typed. During the work, the reports of all six changes are
// handled at once after the last, when the server has only the Russian keymap left to
// read: a key then reads with the layout it was typed in or the latest, as Qt reads
// every key, never with one from before the last change before it (the American one
// least of all).
TEST(KeymapsKept, KeysAmongQuickLayoutChangesReadWithTheirLayoutOrTheLatest) {
  for (const testing::Typed when : {testing::Typed::kDuringWork, testing::Typed::kIdle}) {
    SCOPED_TRACE(testing::NameOf(when));
    std::vector<std::string> read;
    std::vector<Layout> typedIn;
    TypeAmongQuickLayoutChanges(when, read, typedIn);
    ASSERT_EQ(read.size(), typedIn.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
      SCOPED_TRACE("key " + std::to_string(i) + ", typed in " + typedIn[i].name);
      if (when == testing::Typed::kDuringWork && read[i] != typedIn[i].typed)
        EXPECT_EQ(read[i], kRussian.typed) << "read with neither its layout nor the latest";
      else
        EXPECT_EQ(read[i], typedIn[i].typed);
    }
  }
}

}  // namespace
}  // namespace tessel
