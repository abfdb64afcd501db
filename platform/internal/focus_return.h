#pragma once
// Inside platform/ only: the keyboard handed back when a box or dialog goes.

#include <QPointer>
#include <QWidget>

class QDialog;

namespace tessel {

// The window that had the keyboard when a box, dialog or owned window was shown,
// to give it back when that one goes. Without a window manager nobody else does:
// the window system leaves the keyboard with the screen's root window, where no key
// reaches the program.
class FocusReturn {
 public:
  FocusReturn() = default;
  // The active window; without one, the window of owner (the one the box is shown
  // within), if any.
  explicit FocusReturn(const QWidget* owner);

  // As leaving hides: if it held the keyboard, gives the keyboard back to the window
  // remembered, when that one is still shown. The window's own focused control
  // takes it there, as on any activation.
  void Restore(const QWidget& leaving) const;

 private:
  QPointer<QWidget> window_;
};

// Runs the dialog modally (QDialog::exec), giving the keyboard back as it hides.
int ExecModal(QDialog& dialog);

}  // namespace tessel
