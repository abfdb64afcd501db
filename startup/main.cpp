#include <csignal>

#include "platform/runtime/memory_reserve.h"
#include "platform/runtime/program_end.h"
#include "platform/runtime/program_start.h"
#include "startup/startup.h"

int main(int argc, char** argv) {
  // Before any thread starts, and before anything could run short.
  tessel::GuardTheStart();
  // Room for the box and the save once memory runs short: a start without it ends.
  if (!tessel::TakeTheReserve()) tessel::EndShortOfMemory();
  // Past a file-size limit a write then fails with an error, which the saves
  // report, instead of the signal ending the program with its work unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  return tessel::Main(argc, argv);
}
