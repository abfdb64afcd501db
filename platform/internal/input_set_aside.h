#pragma once
// Inside platform/ only: input that arrived while the program yielded is read once
// the work that yielded has ended.

namespace tessel {

// While a yield turns the loop, Qt's X connection sets the user input it meets
// aside, and reads it again only when a later X event wakes the connection; with
// nothing else coming, keys typed during long work would wait for the pointer to
// move. So the connection is made to deliver a harmless event of the program's own,
// and the input set aside is handled with it, in the order it was typed. Nothing on
// platforms other than X.
void ReadInputSetAside();

}  // namespace tessel
