#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "document/m_point.h"
#include "document/m_rect.h"
#include "platform/color.h"
#include "platform/variant.h"

namespace tessel {

class CanvasWindow;
class FigureShape;
class Graphics;

namespace form {

// A window method that a control event can reach, by the event's arguments.
using Handler = std::variant<
    void (CanvasWindow::*)(), bool (CanvasWindow::*)(const std::string&),
    bool (CanvasWindow::*)(int, int), void (CanvasWindow::*)(int, int),
    void (CanvasWindow::*)(Graphics&), void (CanvasWindow::*)(std::int32_t),
    void (CanvasWindow::*)(const Variant&, std::int32_t), void (CanvasWindow::*)(const mRect&),
    void (CanvasWindow::*)(const mRect&, bool),
    void (CanvasWindow::*)(const mRect&, const std::shared_ptr<FigureShape>&),
    void (CanvasWindow::*)(const mRect&, const Variant&), void (CanvasWindow::*)(const mPoint&),
    void (CanvasWindow::*)(Color)>;

// The window method named control_Event, or null when the window handles no such
// event.
const Handler* FindHandler(std::string_view name);

}  // namespace form
}  // namespace tessel
