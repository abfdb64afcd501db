// The keys the program follows as held, typed by key code through XTEST on a real X
// server: a key of the keyboard is held as what its press meant until its own
// release, whatever that release reads as.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "platform/windows/keyboard.h"
#include "support/user_input.h"
#include "window_manager/key_typist.h"

namespace tessel {
namespace {

constexpr int kSettleMs = 10000;

// Key codes of the usual PC keyboard.
constexpr std::uint8_t kLeftShift = 50;
constexpr std::uint8_t kNumLock = 77;
constexpr std::uint8_t kKeypad9 = 81;
constexpr std::uint8_t kKeypad3 = 89;

struct Delivered {
  QEvent::Type type;
  int key;
  quint32 code;
};

// Keeps the key events Qt delivers to it.
class KeyTarget : public QWidget {
 public:
  // Waits until the press or release of the key with this code has come; what it
  // read as, else 0.
  int WaitFor(QEvent::Type type, std::uint8_t code) {
    const auto next = [&] {
      return std::find_if(delivered_.begin() + std::ptrdiff_t(seen_), delivered_.end(),
                          [&](const Delivered& key) { return key.type == type && key.code == code; });
    };
    if (!QTest::qWaitFor([&] { return next() != delivered_.end(); }, kSettleMs)) return 0;
    const auto found = next();
    seen_ = std::size_t(found - delivered_.begin()) + 1;
    return found->key;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      delivered_.push_back({key.type(), key.key(), key.nativeScanCode()});
    }
    return QWidget::event(event);
  }

 private:
  std::vector<Delivered> delivered_;
  std::size_t seen_ = 0;
};

// Num Lock on while it lives, typed on the keyboard.
class NumLockOn {
 public:
  NumLockOn(testing::KeyTypist& typist, KeyTarget& target) : typist_(typist), target_(target) { Toggle(); }
  ~NumLockOn() { Toggle(); }
  NumLockOn(const NumLockOn&) = delete;
  NumLockOn& operator=(const NumLockOn&) = delete;

 private:
  void Toggle() {
    typist_.Chord({kNumLock});
    EXPECT_EQ(target_.WaitFor(QEvent::KeyRelease, kNumLock), Qt::Key_NumLock);
  }

  testing::KeyTypist& typist_;
  KeyTarget& target_;
};

// With Num Lock on, a keypad key pressed with Shift reads as a page key, and let go
// of after Shift as its digit: the page key is no longer held.
TEST(KeysHeld, AKeypadKeyPressedAsAPageKeyIsLetGoOfAsItsDigit) {
  const struct {
    const char* name;
    std::uint8_t code;
    int pressedAs, releasedAs;
    // The page key's code on the original keyboard, as Keyboard::AsyncKeyDown takes it.
    int held;
  } cases[] = {
      {"keypad 3, Page Down", kKeypad3, Qt::Key_PageDown, Qt::Key_3, 0x79},
      {"keypad 9, Page Up", kKeypad9, Qt::Key_PageUp, Qt::Key_9, 0x74},
  };
  testing::KeyTypist typist;
  ASSERT_TRUE(typist.Ready()) << "the X server has no XTEST";
  KeyTarget target;
  target.setGeometry(100, 100, 200, 100);
  ASSERT_TRUE(testing::ShowWithTheKeyboard(target));
  const NumLockOn numLock(typist, target);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    typist.Press(kLeftShift);
    typist.Press(c.code);
    typist.Sync();
    ASSERT_EQ(target.WaitFor(QEvent::KeyPress, c.code), c.pressedAs);
    EXPECT_TRUE(Keyboard::AsyncKeyDown(c.held));
    typist.Release(kLeftShift);
    typist.Release(c.code);
    typist.Sync();
    ASSERT_EQ(target.WaitFor(QEvent::KeyRelease, c.code), c.releasedAs);
    EXPECT_FALSE(Keyboard::AsyncKeyDown(c.held)) << "still held after its key was let go of";
  }
}

}  // namespace
}  // namespace tessel
