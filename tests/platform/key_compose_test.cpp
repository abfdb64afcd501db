// Keys composed as Qt's compose input context composes the keys typed into a text
// field, fed press by press through the compose table of the environment's locale.
// Each outcome here is what Qt 6.4's line edit (kKeysReadAsQt) was seen to get from
// the same presses on the X server (tests/window_manager/every_key_code_test.cpp
// types some of them).

#include "platform/internal/key_compose.h"

#include <gtest/gtest.h>

#include <vector>

#include <xkbcommon/xkbcommon-keysyms.h>

namespace tessel {
namespace {

using Outcome = KeyCompose::Outcome;

struct Press {
  xkb_keysym_t keysym;
  Outcome outcome;
  // What the press types when it ends a sequence.
  const char* composed = "";
};

TEST(KeyCompose, ComposesAsQtComposesKeysTypedIntoATextField) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {"acute, e", {{XKB_KEY_dead_acute, Outcome::kSwallow}, {XKB_KEY_e, Outcome::kComposed, "\u00e9"}}},
      {"acute, Control, e: a modifier pressed between goes no further",
       {{XKB_KEY_dead_acute, Outcome::kSwallow},
        {XKB_KEY_Control_L, Outcome::kSwallow},
        {XKB_KEY_e, Outcome::kComposed, "\u00e9"}}},
      {"acute, Control, Shift, E",
       {{XKB_KEY_dead_acute, Outcome::kSwallow},
        {XKB_KEY_Control_L, Outcome::kSwallow},
        {XKB_KEY_Shift_L, Outcome::kSwallow},
        {XKB_KEY_E, Outcome::kComposed, "\u00c9"}}},
      {"Control, acute, e: a modifier before a sequence passes",
       {{XKB_KEY_Control_L, Outcome::kPass},
        {XKB_KEY_dead_acute, Outcome::kSwallow},
        {XKB_KEY_e, Outcome::kComposed, "\u00e9"}}},
      {"acute, Control, q, Control, a: the key that breaks the sequence passes, and so does all after",
       {{XKB_KEY_dead_acute, Outcome::kSwallow},
        {XKB_KEY_Control_L, Outcome::kSwallow},
        {XKB_KEY_q, Outcome::kPass},
        {XKB_KEY_Control_L, Outcome::kPass},
        {XKB_KEY_a, Outcome::kPass}}},
      {"grave, a, then circumflex, o: one sequence after another",
       {{XKB_KEY_dead_grave, Outcome::kSwallow},
        {XKB_KEY_a, Outcome::kComposed, "\u00e0"},
        {XKB_KEY_dead_circumflex, Outcome::kSwallow},
        {XKB_KEY_o, Outcome::kComposed, "\u00f4"}}},
      {"Compose, o, c",
       {{XKB_KEY_Multi_key, Outcome::kSwallow},
        {XKB_KEY_o, Outcome::kSwallow},
        {XKB_KEY_c, Outcome::kComposed, "\u00a9"}}},
      {"e alone", {{XKB_KEY_e, Outcome::kPass}, {XKB_KEY_Shift_L, Outcome::kPass}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    KeyCompose compose;
    for (std::size_t i = 0; i < each.presses.size(); ++i) {
      const Press& press = each.presses[i];
      const KeyCompose::Result result = compose.Press(press.keysym);
      EXPECT_EQ(int(result.outcome), int(press.outcome)) << "press " << i;
      EXPECT_EQ(result.text, QString::fromUtf8(press.composed)) << "press " << i;
    }
  }
}

}  // namespace
}  // namespace tessel
