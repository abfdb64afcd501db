#pragma once
// Inside platform/ only: what the X connection hands on to Qt, watched: marks put in
// the order of the server's events, and a hook run ahead of the user's input.

#include <cstdint>
#include <functional>

#include <xcb/xcb.h>

namespace tessel {

// Puts a mark in the order of the events the X server sends the program: once the
// connection has handed it on, it has handed on everything the server sent before it.
// Its number, counting from 1; 0 off X.
std::uint64_t MarkTheXStream();
// The number of the last mark handed on (marks are handed on in the order made).
std::uint64_t MarksHandled();

// Has `before` run ahead of each piece of user input the X connection hands on to Qt.
void RunBeforeEachInput(std::function<void()> before);

// Runs that hook for the event, if it is user input. The filter that gives the event its
// place among the input runs it once it has: the hook's work may yield, and the input
// read meanwhile, later in the server's order, must take places after this event's.
void RaiseBeforeInput(const xcb_generic_event_t& event);

}  // namespace tessel
