#pragma once

#include <string>

namespace tessel {

// Shows an OK-only message box with the text: the way the model reports a
// picture or an undo buffer that could not be made.
void ShowMessage(const std::string& text);

}  // namespace tessel
