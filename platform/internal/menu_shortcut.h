#pragma once
// Inside platform/ only: the keys of a menu item's shortcut text.

#include <string_view>

#include <QKeySequence>
#include <QList>

namespace tessel {

// The key sequences that carry out a shortcut such as "Cmd+Option+S": Cmd is
// Ctrl, Option is Alt, and a shortcut with Option answers to Shift in its place
// too. Empty for the empty text and for text naming no key.
QList<QKeySequence> KeySequencesOf(std::string_view shortcut);

}  // namespace tessel
