#pragma once

namespace tessel::Keyboard {

// The keys held at this moment. Qt cannot ask the system for them, so they are
// followed from the key and pointer events the program receives, from the start of
// the application on. The space bar ignores auto-repeat; Command is Ctrl, and Option
// is Alt or Shift (window managers take Alt with a drag).
bool SpaceDown();
bool CommandDown();
bool OptionDown();
bool ShiftDown();

}  // namespace tessel::Keyboard
