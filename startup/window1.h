#pragma once

#include <memory>

#include "dialogs/dialog_form.h"
#include "platform/windows/static_text.h"
#include "platform/windows/window.h"

namespace tessel {

class Picture;

// The splash window: the title, "Initializing...", "Please wait" and a credit line
// over the backdrop picture, shown while the program starts. It carries no logic;
// nothing changes it once built. Its labels are a form table like the dialogs'.
class Window1 : public Window {
 public:
  // Builds the window hidden: its settings and menu bar, then its labels.
  Window1();

  // The four labels, in tab order.
  std::shared_ptr<StaticText> StaticText1;
  std::shared_ptr<StaticText> StartUpText;
  std::shared_ptr<StaticText> InitTextBox;
  std::shared_ptr<StaticText> StaticText2;

  const DialogForm& Form() const { return form_; }

  // The bundle picture "Nubes.jpg" drawn behind the labels; empty when it is not
  // there, and the plain background shows.
  std::shared_ptr<Picture> Backdrop() const { return backdrop_; }
  void Event_Paint(Graphics& g) override;

  // Closed by the user: the accessor builds a new one on its next call.
  bool ClosedByUser() const { return closedByUser_; }
  void Event_Close() override;

 private:
  // Gives the window its settings, menu bar and backdrop, before its labels are made.
  static Window& Settled(class Window1& w);

  std::shared_ptr<Picture> backdrop_;
  DialogForm form_;
  bool closedByUser_ = false;
};

// The splash window: the one that exists, shown or hidden, else a new one, hidden.
std::shared_ptr<class Window1> Window1();
// Lets the splash window go (at the end of the run).
void ReleaseWindow1();

}  // namespace tessel
