#pragma once
// Inside platform/ only: input that arrived while the program yielded is read once
// the work that yielded has ended, or taken in before the work shows a box.

#include <cstdint>
#include <functional>

namespace tessel {

// While a yield turns the loop, Qt's X connection sets the user input it meets
// aside (keys, buttons, the pointer, a close asked through the window manager) and
// reads it again only when the loop next reads the connection without excluding
// input, which an idle loop does only for a later X event. So the connection is made
// to deliver a harmless event of the program's own, which also brings in everything
// the X server had before it, and the input set aside is handled just before it, in
// the order it was typed. Nothing on platforms other than X.
void ReadInputSetAside();

// Reads the input set aside now, before returning: the loop is turned, with nothing
// excluded, until the connection has handled the event that follows it. The caller
// holds back what the input would raise on the program. False when there is nothing
// to read it from (not on X) or the server did not answer within a second.
bool ReadInputSetAsideNow();

// A turn that set input aside has just ended, inside no other: until the run loop
// begins its next turn, Qt's X connection may go on setting input aside (its glib
// dispatcher keeps the last turn's exclusion for the rest of the turn it dispatches
// from, waiting included), and a wake-up of the loop then passes with nothing more
// from the X server. So the next turn of the loop is woken, and reads the connection
// with its own flags: what was set aside meanwhile is read.
void ExcludingTurnEnded();

// Puts a mark in the order of the events the X server sends the program: once the
// connection has handed it on, it has handed on everything the server sent before it.
// Its number, counting from 1; 0 off X.
std::uint64_t MarkTheXStream();
// The number of the last mark handed on (marks are handed on in the order made).
std::uint64_t MarksHandled();

// Has `before` run just ahead of each piece of user input the X connection hands on
// to Qt, outside the turns that set it aside.
void RunBeforeEachInput(std::function<void()> before);

}  // namespace tessel
