#pragma once

#include <functional>
#include <string>

#include "platform/windows/text_control.h"

namespace tessel {

// A pop-up list of text rows, one of them chosen. Rows count from 0; ListIndex -1
// means none is chosen. Change is raised after every change of ListIndex, whether
// chosen by the user or set by code (adding the first row chooses it).
class PopupMenu : public TextControl {
 public:
  explicit PopupMenu(Window& window);

  void AddRow(const std::string& text);
  // Rows outside the list are ignored.
  void RemoveRow(int row);
  void DeleteAllRows();
  int ListCount() const;
  // The text of a row; empty outside the list.
  std::string List(int row) const;

  int ListIndex() const;
  // An index outside the list chooses none.
  void SetListIndex(int row);
  // The chosen row's text; empty when none is chosen.
  std::string Text() const;

  std::function<void()> Change;
  virtual void Event_Change();
};

}  // namespace tessel
