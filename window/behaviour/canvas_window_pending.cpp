#include <memory>
#include <string>

#include "window/form/canvas_window.h"

// The document window's methods whose work is still to be written: each does nothing
// yet (a press handler takes the press, a key handler leaves the key to the field).
// As each gains its body it moves to a file of its own here.

namespace tessel {

void CanvasWindow::maskbtn_Action() {}

void CanvasWindow::AddShapeToLayer(const std::shared_ptr<mBrush>&) {}

}  // namespace tessel
