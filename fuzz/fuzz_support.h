#pragma once
// What every fuzz target shares: no modal call reaches a desktop (messages are
// answered by a script), pixel allocations over a ceiling fail as if memory had run
// out (a hostile size takes the no-memory path instead of a gigabyte), and a broken
// promise of the code under test stops the run like a crash.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/binary_stream.h"
#include "platform/pixel_memory_failure.h"
#include "platform/responder.h"
#include "platform/scripted_responder.h"

namespace tessel::fuzzing {

inline constexpr std::size_t kPixelMemoryCeiling = std::size_t(1) << 20;

struct Harness {
  std::shared_ptr<ScriptedResponder> script = std::make_shared<ScriptedResponder>();
  ResponderScope scope{script};
  CapPixelMemory ceiling{kPixelMemoryCeiling};
};

inline void Setup() { static Harness harness; }

inline std::shared_ptr<BinaryStream> StreamOver(const std::uint8_t* data, std::size_t size) {
  return BinaryStream::InMemory(std::string(reinterpret_cast<const char*>(data), size));
}

inline void Require(bool promise) {
  if (!promise) __builtin_trap();
}

}  // namespace tessel::fuzzing
