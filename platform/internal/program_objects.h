#pragma once
// Inside platform/ only: the Qt objects through which the platform raises events on
// the program's own objects.

class QObject;

namespace tessel {

// Marks a Qt object the platform made for one of the program's objects (a window's
// widget, a control's, a timer).
void MarkAsTheProgramsOwn(QObject& object);

// True for a marked object and for any widget inside a marked one (the parts Qt
// makes inside a control, a box opened over a window).
bool IsTheProgramsOwn(const QObject& object);

}  // namespace tessel
