/*
 * RunInChild forks, the child runs the body under a one-minute alarm and writes its report into a
 * pipe, and the parent reads to end of file, reaps the child and appends how it ended; the limit
 * helpers are for calling inside the body.
 */
#include "support/child_process.h"

#include <unistd.h>
#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>

#include "platform/internal/painting_threads.h"

namespace tessel::testing {

std::string RunInChild(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  // The child gets threads of its own to paint with, the parent its own again.
  LetThePaintingThreadsGo();
  const pid_t child = fork();
  KeepThePaintingThreads();
  // KeepThePaintingThreads runs before the failure check, so the parent keeps its threads even
  // when fork fails.
  if (child < 0) return "no fork";
  if (child == 0) {
    close(pipeEnds[0]);
    // Unhandled, the alarm kills the child with SIGALRM, which the parent reports as a death by
    // signal.
    alarm(60);
    const std::string report = body();
    const char* at = report.data();
    std::size_t left = report.size();
    while (left > 0) {
      const ssize_t n = write(pipeEnds[1], at, left);
      if (n <= 0) break;
      at += n, left -= static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  // The parent closes its write end so read sees end of file once the child's end closes at exit.
  close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, std::size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return report + " (the child died of signal " + std::to_string(WTERMSIG(status)) + ")";
  if (!WIFEXITED(status)) return report + " (the child failed)";
  if (WEXITSTATUS(status) != 0)
    return report + " (the child failed with status " + std::to_string(WEXITSTATUS(status)) + ")";
  return report;
}

void LimitFileSize(long long limitBytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
}

void LimitAddressSpaceGrowth(long long extraBytes) {
  long long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t now = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
  const rlimit limit{now + rlim_t(extraBytes), now + rlim_t(extraBytes)};
  setrlimit(RLIMIT_AS, &limit);
}

}  // namespace tessel::testing
