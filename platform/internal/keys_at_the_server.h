#pragma once
// Inside platform/ only: the keys followed as held, checked against the keys the X
// server has down as the keyboard comes back to a window of the program's: a release
// typed while it was elsewhere never reached the program (keys_followed.h).

#include <xcb/xcb.h>

namespace tessel {

// The keyboard has come to a window of the program's (the server's FocusIn on it):
// asks the server which keys it has down. One request, answered in the order of the
// events it sends; a mark after it makes sure an event follows the answer.
void AskTheServersKeys(xcb_connection_t* connection);

// Every event the connection hands on, before the key road takes it. The first event the
// server sent after its answer has every event sent before the answer ahead of it, each
// met by the key road (followed, or still on its way): the keys followed are checked
// against the answer then, before this event tells anything.
void CheckTheKeysBefore(xcb_connection_t* connection, const xcb_generic_event_t& event);

}  // namespace tessel
