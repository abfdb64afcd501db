/*
 * Keeps one failing size for the whole process: FailPixelMemory sets it for its lifetime, and
 * PixelMemoryFails matches requests of exactly that size.
 */
#include "platform/pictures/pixel_memory_failure.h"

namespace tessel {
namespace {

std::size_t& FailingSize() {
  static std::size_t bytes = 0;
  return bytes;
}

}  // namespace

FailPixelMemory::FailPixelMemory(std::size_t bytes) { FailingSize() = bytes; }
FailPixelMemory::~FailPixelMemory() { FailingSize() = 0; }

// Zero never fails, because zero is the stored value when no FailPixelMemory is alive.
bool PixelMemoryFails(std::size_t bytes) { return bytes != 0 && bytes == FailingSize(); }

}  // namespace tessel
