#pragma once
// Inside platform/ only: a key press delivered as though the user typed it into a
// widget of one of the program's windows.

class QKeyEvent;
class QWidget;

namespace tessel {

// The widget may claim the key as a shortcut of its own; else the menu bar its
// window shows carries out the item with that shortcut; else the key goes to the
// widget and on to the widgets that hold it. So a key reaches its window's menu
// whether or not the window system has made that window the active one yet. True
// when taken.
bool DeliverTypedKey(QWidget& target, const QKeyEvent& key);

}  // namespace tessel
