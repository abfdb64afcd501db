/*
 * Maps an XKB keysym to the Qt key it stands for, and gives 0 when none is known. The lookup tries
 * three sources in turn. First come runs whose keysyms and Qt keys advance together. Next come
 * Latin-1 keysyms, folded to upper case because Qt names letter keys by their capitals. Last comes
 * a table of single keysyms, sorted at compile time for binary search. Several keysyms share one
 * Qt key, such as both Shift keys, or a keypad key and its main-keyboard twin.
 */
#include "platform/internal/keysym_key.h"

#include <algorithm>
#include <array>

#include <Qt>

namespace tessel {
namespace {

// Runs of keysyms that stand for a run of Qt keys in the same order.
struct Run {
  // Inclusive bounds: every keysym from first to last must be contiguous and in the same order as
  // the Qt keys counted from firstKey.
  xkb_keysym_t first;
  xkb_keysym_t last;
  int firstKey;
};

// Example: XKB_KEY_F5 lies four past XKB_KEY_F1, so it maps to Qt::Key_F1 + 4, which is
// Qt::Key_F5. Keypad digits map to the plain digit keys the same way.
constexpr std::array kRuns = {
    Run{XKB_KEY_F1, XKB_KEY_F35, Qt::Key_F1},
    Run{XKB_KEY_KP_0, XKB_KEY_KP_9, Qt::Key_0},
    Run{XKB_KEY_dead_grave, XKB_KEY_dead_currency, Qt::Key_Dead_Grave},
    Run{XKB_KEY_dead_a, XKB_KEY_dead_greek, Qt::Key_Dead_a},
    Run{XKB_KEY_dead_lowline, XKB_KEY_dead_longsolidusoverlay, Qt::Key_Dead_Lowline},
};

struct Named {
  xkb_keysym_t keysym;
  int key;
};

// Keys of their own, sorted by keysym.
constexpr auto kNamed = [] {
  // Entries may be written in any order; the sort below puts them in keysym order, which the
  // lower_bound in QtKeyOfKeysym requires. If a keysym were listed twice, only one of its entries
  // could be found.
  std::array table = {
      Named{XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr},
      Named{XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
      Named{XKB_KEY_BackSpace, Qt::Key_Backspace},
      Named{XKB_KEY_Tab, Qt::Key_Tab},
      Named{XKB_KEY_Clear, Qt::Key_Delete},
      Named{XKB_KEY_Return, Qt::Key_Return},
      Named{XKB_KEY_Pause, Qt::Key_Pause},
      Named{XKB_KEY_Scroll_Lock, Qt::Key_ScrollLock},
      Named{XKB_KEY_Sys_Req, Qt::Key_SysReq},
      Named{XKB_KEY_Escape, Qt::Key_Escape},
      Named{XKB_KEY_Multi_key, Qt::Key_Multi_key},
      Named{XKB_KEY_Codeinput, Qt::Key_Codeinput},
      Named{XKB_KEY_Home, Qt::Key_Home},
      Named{XKB_KEY_Left, Qt::Key_Left},
      Named{XKB_KEY_Up, Qt::Key_Up},
      Named{XKB_KEY_Right, Qt::Key_Right},
      Named{XKB_KEY_Down, Qt::Key_Down},
      Named{XKB_KEY_Prior, Qt::Key_PageUp},
      Named{XKB_KEY_Next, Qt::Key_PageDown},
      Named{XKB_KEY_End, Qt::Key_End},
      Named{XKB_KEY_Begin, Qt::Key_Clear},
      Named{XKB_KEY_Select, Qt::Key_Select},
      Named{XKB_KEY_Print, Qt::Key_Print},
      Named{XKB_KEY_Execute, Qt::Key_Execute},
      Named{XKB_KEY_Insert, Qt::Key_Insert},
      Named{XKB_KEY_Undo, Qt::Key_Undo},
      Named{XKB_KEY_Redo, Qt::Key_Redo},
      Named{XKB_KEY_Menu, Qt::Key_Menu},
      Named{XKB_KEY_Find, Qt::Key_Find},
      Named{XKB_KEY_Cancel, Qt::Key_Cancel},
      Named{XKB_KEY_Help, Qt::Key_Help},
      Named{XKB_KEY_Mode_switch, Qt::Key_Mode_switch},
      Named{XKB_KEY_Num_Lock, Qt::Key_NumLock},
      Named{XKB_KEY_KP_Space, Qt::Key_Space},
      Named{XKB_KEY_KP_Tab, Qt::Key_Tab},
      Named{XKB_KEY_KP_Enter, Qt::Key_Enter},
      Named{XKB_KEY_KP_F1, Qt::Key_F1},
      Named{XKB_KEY_KP_F2, Qt::Key_F2},
      Named{XKB_KEY_KP_F3, Qt::Key_F3},
      Named{XKB_KEY_KP_F4, Qt::Key_F4},
      Named{XKB_KEY_KP_Home, Qt::Key_Home},
      Named{XKB_KEY_KP_Left, Qt::Key_Left},
      Named{XKB_KEY_KP_Up, Qt::Key_Up},
      Named{XKB_KEY_KP_Right, Qt::Key_Right},
      Named{XKB_KEY_KP_Down, Qt::Key_Down},
      Named{XKB_KEY_KP_Prior, Qt::Key_PageUp},
      Named{XKB_KEY_KP_Next, Qt::Key_PageDown},
      Named{XKB_KEY_KP_End, Qt::Key_End},
      Named{XKB_KEY_KP_Begin, Qt::Key_Clear},
      Named{XKB_KEY_KP_Insert, Qt::Key_Insert},
      Named{XKB_KEY_KP_Delete, Qt::Key_Delete},
      Named{XKB_KEY_KP_Multiply, Qt::Key_Asterisk},
      Named{XKB_KEY_KP_Add, Qt::Key_Plus},
      Named{XKB_KEY_KP_Separator, Qt::Key_Comma},
      Named{XKB_KEY_KP_Subtract, Qt::Key_Minus},
      Named{XKB_KEY_KP_Decimal, Qt::Key_Period},
      Named{XKB_KEY_KP_Divide, Qt::Key_Slash},
      Named{XKB_KEY_KP_Equal, Qt::Key_Equal},
      Named{XKB_KEY_Shift_L, Qt::Key_Shift},
      Named{XKB_KEY_Shift_R, Qt::Key_Shift},
      Named{XKB_KEY_Control_L, Qt::Key_Control},
      Named{XKB_KEY_Control_R, Qt::Key_Control},
      Named{XKB_KEY_Caps_Lock, Qt::Key_CapsLock},
      Named{XKB_KEY_Shift_Lock, Qt::Key_Shift},
      Named{XKB_KEY_Meta_L, Qt::Key_Meta},
      Named{XKB_KEY_Meta_R, Qt::Key_Meta},
      Named{XKB_KEY_Alt_L, Qt::Key_Alt},
      Named{XKB_KEY_Alt_R, Qt::Key_Alt},
      Named{XKB_KEY_Super_L, Qt::Key_Super_L},
      Named{XKB_KEY_Super_R, Qt::Key_Super_R},
      Named{XKB_KEY_Hyper_L, Qt::Key_Hyper_L},
      Named{XKB_KEY_Hyper_R, Qt::Key_Hyper_R},
      Named{XKB_KEY_Delete, Qt::Key_Delete},
  };
  // std::ranges::sort is constexpr in C++20, so the table is sorted during compilation.
  std::ranges::sort(table, {}, &Named::keysym);
  return table;
}();

// Upper case of a Latin-1 letter: a to z, and the accented letters but the division
// sign (the rest, ß and ÿ included, have no Latin-1 upper case).
xkb_keysym_t UpperLatin1(xkb_keysym_t keysym) {
  // Lower- and upper-case letters lie in parallel ranges, so subtracting the fixed gap maps one to
  // the other: XKB_KEY_b becomes XKB_KEY_B.
  if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) return keysym - (XKB_KEY_a - XKB_KEY_A);
  if (keysym >= XKB_KEY_agrave && keysym <= XKB_KEY_thorn && keysym != XKB_KEY_division)
    return keysym - (XKB_KEY_agrave - XKB_KEY_Agrave);
  // Digits, punctuation and capitals come back unchanged, and their keysym already equals their Qt
  // key.
  return keysym;
}

}  // namespace

// Runs are checked before the other two sources. A keysym found nowhere gives 0, which
// HeldModifiers::TakeModifierKey treats as a key that changes no modifier.
int QtKeyOfKeysym(xkb_keysym_t keysym) {
  for (const Run& run : kRuns)
    if (keysym >= run.first && keysym <= run.last) return run.firstKey + int(keysym - run.first);
  // The folded Latin-1 keysym is itself the Qt key: XKB_KEY_a becomes XKB_KEY_A, the same value as
  // Qt::Key_A.
  if (IsLatin1Keysym(keysym)) return int(UpperLatin1(keysym));
  // lower_bound returns the first entry not below the keysym, which for an unlisted keysym is the
  // next larger one, hence the exact-match check.
  const auto found = std::ranges::lower_bound(kNamed, keysym, {}, &Named::keysym);
  return found != kNamed.end() && found->keysym == keysym ? found->key : 0;
}

}  // namespace tessel
