#include "platform/runtime/ending_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "platform/runtime/program_end.h"

namespace tessel {
namespace {

// Those a user, the session or the system sends to end a program, whose own action
// ends the process (SIGXCPU's with a core). Not SIGQUIT, asked for to get a core, nor
// SIGPROF, which profilers use.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGPWR};

// What takes the signals: the pipe a handler hands a signal on through, the loop's
// watch on it, and the signals taken.
struct Taking {
  int readEnd = -1;
  int writeEnd = -1;
  std::unique_ptr<QSocketNotifier> watch;
  bool taken[NSIG] = {};
};

Taking& TheTaking() {
  static Taking taking;
  return taking;
}

void HandOn(int signal) {
  const int saved = errno;
  const unsigned char which = static_cast<unsigned char>(signal);
  // Full only when signals came faster than the loop turned: the first is the one.
  [[maybe_unused]] const ssize_t wrote = write(TheTaking().writeEnd, &which, 1);
  errno = saved;
}

// Reads the signal handed on, and ends as it asked.
void TakeTheSignal() {
  unsigned char which = 0;
  ssize_t got = 0;
  do {
    got = read(TheTaking().readEnd, &which, 1);
  } while (got < 0 && errno == EINTR);
  if (got == 1) EndAskedBySignal(which);
}

// Once the main loop has returned nothing turns it to take a signal: each ends the
// program as its own action does again.
void GiveBackTheSignals() {
  Taking& taking = TheTaking();
  for (const int signal : kEndingSignals)
    if (taking.taken[signal]) std::signal(signal, SIG_DFL);
  taking.watch.reset();
}

}  // namespace

void TakeEndingSignalsInTheLoop() {
  Taking& taking = TheTaking();
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || taking.readEnd >= 0) return;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return;
  taking.readEnd = ends[0];
  taking.writeEnd = ends[1];
  // Not one of the program's own objects: a yield does not hold back what it raises.
  taking.watch = std::make_unique<QSocketNotifier>(taking.readEnd, QSocketNotifier::Read);
  QObject::connect(taking.watch.get(), &QSocketNotifier::activated, [] { TakeTheSignal(); });
  QObject::connect(application, &QCoreApplication::aboutToQuit, [] { GiveBackTheSignals(); });
  for (const int signal : kEndingSignals) {
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = HandOn;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    taking.taken[signal] = sigaction(signal, &action, nullptr) == 0;
  }
}

}  // namespace tessel
