#pragma once

#include <cstddef>

namespace tessel {

// For tests of the paths that handle "no memory": while one lives, every pixel
// allocation of exactly that many bytes fails as if the memory could not be had.
class FailPixelMemory {
 public:
  explicit FailPixelMemory(std::size_t bytes);
  ~FailPixelMemory();
  FailPixelMemory(const FailPixelMemory&) = delete;
  FailPixelMemory& operator=(const FailPixelMemory&) = delete;
};

// While one lives, every pixel allocation of more than maxBytes fails: lets the
// fuzzing runs go through hostile sizes quickly, on the paths that handle "no memory".
class CapPixelMemory {
 public:
  explicit CapPixelMemory(std::size_t maxBytes);
  ~CapPixelMemory();
  CapPixelMemory(const CapPixelMemory&) = delete;
  CapPixelMemory& operator=(const CapPixelMemory&) = delete;
};

// Whether a pixel allocation of this size is to fail now.
bool PixelMemoryFails(std::size_t bytes);

}  // namespace tessel
