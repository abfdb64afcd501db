#pragma once
// How the library fuzz target lays out the library it writes from its input's
// records: the input's first four bytes (0 where the input is shorter); the library
// file the records are read from follows them.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessel::fuzzing {

struct LibraryArrangement {
  static constexpr std::size_t kBytes = 4;
  // A record the reader passes over goes among the input's records.
  static constexpr std::uint8_t kPassedOver = 1;
  // A record stands after the last one the library's count names.
  static constexpr std::uint8_t kAfterLast = 2;
  // A filler after the header makes the first record reach across the file
  // reader's read-ahead.
  static constexpr std::uint8_t kStraddling = 4;

  std::uint8_t kind = 0;   // 0 shapes, 1 brushes, 2 pictures, counted round
  std::uint8_t flags = 0;  // of the three above
  std::uint8_t where = 0;  // the record the passed-over one goes before, counted round
  std::uint8_t split = 0;  // how far into the straddling record the read-ahead ends

  static LibraryArrangement Of(const std::uint8_t* data, std::size_t size) {
    auto at = [&](std::size_t i) { return i < size ? data[i] : std::uint8_t(0); };
    return {at(0), at(1), at(2), at(3)};
  }

  bool Has(std::uint8_t flag) const { return (flags & flag) != 0; }

  std::string Bytes() const { return {char(kind), char(flags), char(where), char(split)}; }
};

}  // namespace tessel::fuzzing
