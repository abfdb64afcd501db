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

// Whether a pixel allocation of this size is to fail now.
bool PixelMemoryFails(std::size_t bytes);

}  // namespace tessel
