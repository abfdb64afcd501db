#pragma once

namespace tessel {

// Shows an empty "Tessel" window and runs until it is closed; stands in for the
// program while its own application object is built.
int RunPlaceholderApplication(int argc, char** argv);

}  // namespace tessel
