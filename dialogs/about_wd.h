#pragma once

#include <memory>

#include "dialogs/dialog_form.h"
#include "dialogs/single_window.h"

namespace tessel {

class Graphics;
class StaticText;

// The About panel: the backdrop picture stretched over the whole window, the product
// name and a notice. It shows itself when built; a click in it closes it.
class AboutWd : public SingleWindow<AboutWd> {
 public:
  AboutWd();

  std::shared_ptr<StaticText> StaticText1, StaticText2;

  void Event_Open() override;
  void Event_Paint(Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;

  const DialogForm& Form() const { return form_; }

 private:
  DialogForm form_;
};

// The one About window, built (and so shown) when none exists.
std::shared_ptr<class AboutWd> AboutWd();

}  // namespace tessel
