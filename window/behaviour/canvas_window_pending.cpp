#include <memory>
#include <string>

#include "window/form/canvas_window.h"

// The document window's methods whose work is still to be written: each does nothing
// yet (a press handler takes the press, a key handler leaves the key to the field).
// As each gains its body it moves to a file of its own here.

namespace tessel {

void CanvasWindow::maskbtn_Action() {}
bool CanvasWindow::Event_KeyDown(const std::string&) { return false; }

bool CanvasWindow::_ShapeStore_Action() { return false; }
bool CanvasWindow::_ColorsRotate_Action() { return false; }
bool CanvasWindow::_TransparencyRotate_Action() { return false; }
bool CanvasWindow::_TextureRotate_Action() { return false; }
bool CanvasWindow::_ShapeDelete_Action() { return false; }
bool CanvasWindow::_ColorsFlipHorizontal_Action() { return false; }
bool CanvasWindow::_ColorsFlipVertical_Action() { return false; }
bool CanvasWindow::_TextureFlipHorizontal_Action() { return false; }
bool CanvasWindow::_TextureFlipVertical_Action() { return false; }
bool CanvasWindow::_TransparencyFlipHorizontal_Action() { return false; }
bool CanvasWindow::_TransparencyFlipVertical_Action() { return false; }
bool CanvasWindow::_SelectionStoreColor_Action() { return false; }
bool CanvasWindow::_SelectionStoreShape_Action() { return false; }
bool CanvasWindow::_SelectionRemoveCurrent_Action() { return false; }
bool CanvasWindow::_SelectionRemoveAll_Action() { return false; }

void CanvasWindow::AddShapeToLayer(const std::shared_ptr<mBrush>&) {}

}  // namespace tessel
