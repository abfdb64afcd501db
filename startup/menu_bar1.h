#pragma once

#include <memory>
#include <string_view>

#include "platform/menus/menu_bar.h"

namespace tessel {

// The program's one menu bar with its eight menus: File, Edit, Colors, Shape,
// Texture, Transparency, Mask and Selection. Each builder builds one whole menu,
// title first, from the menu tree (startup/menu_tree.h).
class MenuBar1 : public MenuBar {
 public:
  // Builds the eight menus, in bar order. Runs on an object already held by a
  // shared pointer, since the items keep weak references to their parents.
  void Constructor();

  void Untitled0();  // File
  void Untitled1();  // Edit
  void Untitled2();  // Colors
  void Untitled3();  // Shape
  void Untitled4();  // Texture
  void Untitled5();  // Transparency
  void Untitled6();  // Mask
  void Untitled7();  // Selection

 private:
  void BuildMenu(std::string_view title);
};

// The single instance, built on first call; every later call returns the same
// object.
std::shared_ptr<class MenuBar1> MenuBar1();
// Lets the single instance go (at the end of the run); a later call of the accessor
// builds a new one.
void ReleaseMenuBar1();

}  // namespace tessel
