#pragma once
// Runs a piece of a test in a forked child, so limits set there (a file-size limit,
// an address-space limit) stay out of the test program. The child reports back a
// text: empty when all went as expected, else what went wrong.

#include <functional>
#include <string>

namespace tessel::testing {

// Runs body in a child process and answers its report. A child that dies, ends with a
// failure status (the status said), or does not finish within a minute, reports so.
std::string RunInChild(const std::function<std::string()>& body);

// In a child: writes past limitBytes fail with an error instead of stopping the
// process (SIGXFSZ is ignored, as the program does).
void LimitFileSize(long long limitBytes);

// In a child: the address space may grow by at most extraBytes beyond what it
// holds now.
void LimitAddressSpaceGrowth(long long extraBytes);

}  // namespace tessel::testing
