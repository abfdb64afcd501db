#pragma once
// Inside platform/ only: keys typed after a key that opens a box, until that box has
// the keyboard, go to the box.

#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace tessel {

// True while a key press is being answered: it is being delivered (by the window
// system, or raised late), and since it began no other input, timer tick, yield or
// wait of the run loop has come. A box shown now is the one that key asked for.
bool AKeyAsksForTheBox();

// The answer to the key press under way ends here: work yields, or a box took it.
void KeyAnswerEnds();

// The keys typed for a box a key asked for, from that key on until the box has the
// keyboard, in the order typed; made just before the box shows. Once the box has the
// keyboard, each goes into it as though typed there then, before any key typed into
// it. When the box goes (a key among them closes it, or the program), `leftOver` gets
// each key it did not take, in order. A box that one of these keys asks for takes the
// keys after that key.
class TypeAhead {
 public:
  using LeftOver = std::function<void(QWidget& typedInto, const QKeyEvent& key)>;
  explicit TypeAhead(LeftOver leftOver);
  ~TypeAhead();
  TypeAhead(const TypeAhead&) = delete;
  TypeAhead& operator=(const TypeAhead&) = delete;

  // A key typed into a window of the program's before the box had the keyboard.
  void Add(QWidget& typedInto, const QKeyEvent& key);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tessel
