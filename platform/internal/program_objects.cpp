/*
 * Tags Qt objects as the program's through a dynamic property, and finds the tag on an object or
 * on any widget above it.
 */
#include "platform/internal/program_objects.h"

#include <QObject>
#include <QWidget>

namespace tessel {
namespace {

constexpr char kMark[] = "tessel.programsOwn";

bool Marked(const QObject& object) { return object.property(kMark).toBool(); }

}  // namespace

void MarkAsTheProgramsOwn(QObject& object) { object.setProperty(kMark, true); }

bool IsTheProgramsOwn(const QObject& object) {
  if (Marked(object)) return true;
  // A non-widget counts only when tagged itself; a widget also counts through any of its parent
  // widgets.
  if (!object.isWidgetType()) return false;
  for (const QWidget* up = static_cast<const QWidget&>(object).parentWidget(); up != nullptr; up = up->parentWidget())
    if (Marked(*up)) return true;
  return false;
}

}  // namespace tessel
