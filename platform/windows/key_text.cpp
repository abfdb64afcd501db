/*
 * Turns a Qt key event into the text that KeyDown handlers compare with.
 */
#include "platform/windows/key_text.h"

#include <QKeyEvent>

namespace tessel {

std::string KeyText(const QKeyEvent& event) {
  auto control = [](char c) { return std::string(1, c); };
  switch (event.key()) {
    case Qt::Key_Return:
      return control(13);
    case Qt::Key_Enter:
      return control(3);
    case Qt::Key_Escape:
      return control(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return control(9);
    case Qt::Key_Backspace:
      return control(8);
    case Qt::Key_Delete:
      return control(127);
    case Qt::Key_Home:
      return control(1);
    case Qt::Key_End:
      return control(4);
    case Qt::Key_PageUp:
      return control(11);
    case Qt::Key_PageDown:
      return control(12);
    case Qt::Key_Left:
      return control(28);
    case Qt::Key_Right:
      return control(29);
    case Qt::Key_Up:
      return control(30);
    case Qt::Key_Down:
      return control(31);
    default:
      // Any other key, a modifier among them, falls through to Qt's typed text, which may be
      // empty.
      break;
  }
  return event.text().toStdString();
}

}  // namespace tessel
