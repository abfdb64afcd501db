#pragma once
// Inside platform/ only: input that arrived while the program yielded is read as soon
// as the run loop is back on its own.

namespace tessel {

// For the point where the run loop is about to wait, after whatever is raised there.
// While a yield turns the loop, Qt's X connection sets the user input it meets aside,
// and reads it again only when a later X event wakes the connection; with nothing
// else coming, keys typed during long work would wait for the pointer to move. So
// when a yield has turned the loop since the last call, the connection is made to
// deliver a harmless event of the program's own, and the input set aside is handled
// with it, in the order it was typed. Nothing on platforms other than X.
void ReadInputSetAsideByYields();

}  // namespace tessel
