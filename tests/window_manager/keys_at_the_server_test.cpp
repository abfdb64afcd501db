// The keys followed as held, checked against the keys the X server has down each time
// the keyboard comes to a window of the program's: typed by key code through XTEST on
// a real X server, the keyboard moved as a window manager moves it, and heard as a
// window's KeyDown hears them (a handler that acts on every key while Page Down is held,
// as the document window's page keys do).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <QElapsedTimer>
#include <QRect>
#include <QWidget>

#include "platform/internal/x_stream_watch.h"
#include "platform/runtime/yield.h"
#include "platform/windows/keyboard.h"
#include "platform/windows/window.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"
#include "window_manager/other_client.h"
#include "window_manager/typing_during_work.h"

namespace tessel {
namespace {

using namespace std::chrono_literals;

// Key codes of the usual PC keyboard, and Page Down's code on the original keyboard, as
// Keyboard::AsyncKeyDown takes it.
constexpr std::uint8_t kPageDownCode = 117;
constexpr std::uint8_t kACode = 38;
constexpr int kPageDown = 0x79;

// A key a window's KeyDown heard, and whether Page Down was held as it came.
struct Heard {
  std::string key;
  bool pageDownHeld;
  bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* out) {
  *out << (heard.key == "a"                              ? "a"
           : heard.key.size() == 1 && heard.key[0] == 12 ? "Page Down"
                                                         : "another key")
       << (heard.pageDownHeld ? " with Page Down held" : "");
}

const Heard kPageDownPressed{std::string(1, char(12)), true};
const Heard kAWithPageDownHeld{"a", true};
const Heard kA{"a", false};

// Two windows of the program's, the keys each hears kept in one list, the first with the
// keyboard; nothing repeats, and the pointer is out of the way.
struct TwoWindows {
  TwoWindows() {
    first.SetBounds(100, 100, 300, 200);
    second.SetBounds(500, 100, 300, 200);
    for (Window* window : {&first, &second})
      window->KeyDown = [this](const std::string& key) {
        heard.push_back({key, Keyboard::AsyncKeyDown(kPageDown)});
        return false;
      };
  }
  bool Ready() {
    testing::ParkThePointer();
    return typist.Ready() && other.Connected() && testing::ShowAndWait(second) && testing::ActivateAndWait(first);
  }
  std::uint32_t Id(Window& window) { return std::uint32_t(testing::WidgetOf(window)->winId()); }
  // Page Down pressed while the program waits, and heard.
  void HoldPageDown() {
    typist.Press(kPageDownCode);
    typist.Sync();
    testing::WaitAsTheLoopDoes([&] { return !heard.empty() && !testing::KeysStillGoing(); });
  }

  const testing::NoAutoRepeat noRepeats;
  const testing::PointerPutBack pointerPutBack;
  testing::KeyTypist typist;
  testing::OtherClient other;
  Window first;
  Window second;
  std::vector<Heard> heard;
};

// Work that yields as long work does, until `done` (or for as long as a busy machine may
// need).
void WorkUntil(const std::function<bool()>& done) {
  QElapsedTimer work;
  work.start();
  while (!done() && work.elapsed() < testing::kSettleMs) {
    std::this_thread::sleep_for(5ms);
    YieldToEventLoop();
  }
  EXPECT_TRUE(done()) << "the work never saw what it waited for";
}

// Work that yields until the program has read all the X server sent it before now, and
// then all it sent after that: the keyboard's coming back, told before now, has been
// met, and so has the server's answer to the program's question then.
void WorkThroughTheServersAnswer() {
  for (int round = 0; round < 2; ++round) {
    const std::uint64_t mark = MarkTheXStream();
    WorkUntil([&] { return MarksHandled() >= mark; });
  }
}

// Page Down pressed while work yields, and the keyboard then taken to another program's
// window (at once, or for long enough for Qt to tell the program it lost the keyboard, or
// to the screen's root), Page Down let go of there, and the keyboard given back, all
// before the work ends: its press acts once the work has ended, once, and the keys typed
// after it do not find it held.
TEST(KeysHeld, APressTypedDuringWorkAndLetGoOfElsewhereActsOnce) {
  enum class Elsewhere { kAnotherProgram, kAnotherProgramForAWhile, kTheRoot };
  const struct {
    const char* name;
    Elsewhere elsewhere;
  } cases[] = {
      {"another program's window", Elsewhere::kAnotherProgram},
      {"another program's window, for a while", Elsewhere::kAnotherProgramForAWhile},
      {"the root", Elsewhere::kTheRoot},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TwoWindows windows;
    ASSERT_TRUE(windows.Ready());
    const std::uint32_t others = windows.other.Cover(QRect(900, 400, 40, 40), 0x808080);
    windows.typist.Press(kPageDownCode);
    windows.typist.Sync();
    WorkThroughTheServersAnswer();
    windows.other.Focus(c.elsewhere == Elsewhere::kTheRoot ? 0 : others);
    if (c.elsewhere == Elsewhere::kAnotherProgramForAWhile) {
      QElapsedTimer away;
      away.start();
      WorkUntil([&] { return away.elapsed() > 600; });
    }
    windows.typist.Release(kPageDownCode);
    windows.typist.Sync();
    windows.other.Focus(windows.Id(windows.first));
    WorkThroughTheServersAnswer();
    testing::WaitAsTheLoopDoes([&] { return !windows.heard.empty() && !testing::KeysStillGoing(); });
    windows.typist.Chord({kACode});
    testing::WaitAsTheLoopDoes(
        [&] { return windows.heard.size() >= 2 && !Keyboard::AsyncKeyDown(kPageDown) && !testing::KeysStillGoing(); });
    EXPECT_EQ(windows.heard, (std::vector<Heard>{kPageDownPressed, kA}));
    EXPECT_FALSE(Keyboard::AsyncKeyDown(kPageDown)) << "Page Down still held";
    windows.other.Destroy(others);
  }
}

// Page Down held, then, while work yields, let go of, and the keyboard moved to another
// window of the program's and back: as the server answers, Page Down's release is held
// for after the work, and Page Down is let go of in its place, not as the answer comes.
// The work, at its end, finds it held, as it would had the keyboard stayed.
TEST(KeysHeld, AReleaseStillOnTheRoadAsTheServerAnswersLetsGoInItsPlace) {
  TwoWindows windows;
  ASSERT_TRUE(windows.Ready());
  windows.HoldPageDown();
  windows.typist.Release(kPageDownCode);
  windows.typist.Sync();
  windows.other.Focus(windows.Id(windows.second));
  windows.other.Focus(windows.Id(windows.first));
  WorkThroughTheServersAnswer();
  EXPECT_TRUE(Keyboard::AsyncKeyDown(kPageDown)) << "let go of before its release";
  testing::WaitAsTheLoopDoes([&] { return !Keyboard::AsyncKeyDown(kPageDown) && !testing::KeysStillGoing(); });
  EXPECT_EQ(windows.heard, (std::vector<Heard>{kPageDownPressed}));
  EXPECT_FALSE(Keyboard::AsyncKeyDown(kPageDown)) << "Page Down still held";
}

// Page Down held; the keyboard moved to another window of the program's, and A typed and
// Page Down let go of there, all before the program reads any of it: the server answers
// the program's question (asked as it reads the keyboard's coming) after those keys, and
// its answer is not taken before they have met the road. A finds Page Down held.
TEST(KeysHeld, TheServersAnswerIsTakenAfterTheKeysItSentBeforeIt) {
  TwoWindows windows;
  ASSERT_TRUE(windows.Ready());
  windows.HoldPageDown();
  // The loop does not turn from here until every key has been typed.
  windows.other.Focus(windows.Id(windows.second));
  windows.typist.Chord({kACode});
  windows.typist.Release(kPageDownCode);
  windows.typist.Sync();
  testing::WaitAsTheLoopDoes(
      [&] { return windows.heard.size() >= 2 && !Keyboard::AsyncKeyDown(kPageDown) && !testing::KeysStillGoing(); });
  EXPECT_EQ(windows.heard, (std::vector<Heard>{kPageDownPressed, kAWithPageDownHeld}));
  EXPECT_FALSE(Keyboard::AsyncKeyDown(kPageDown)) << "Page Down still held";
}

}  // namespace
}  // namespace tessel
