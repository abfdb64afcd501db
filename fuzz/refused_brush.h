#pragma once
// A brush record that reads in step but that no fuzz run's memory budget holds: its
// colour picture is 16000 x 16000 pixels, declared in runs. The brush reader weighs
// it, refuses it and passes over the rest of the record, its x and y included.

#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace tessel::fuzzing {

inline constexpr std::int64_t kSmallestRefusedBrush = 48;

// Such a record of exactly bytes bytes (at least kSmallestRefusedBrush): the
// colour's runs, 7 bytes each, and the coordinates of a polygon shape of at most
// three points, 2 bytes each, make up the length.
inline std::string RefusedBrushRecord(std::int64_t bytes) {
  // The shape's tag and last index, the colour's header, the transparency and the
  // texture as 1 x 1 pictures of one run, x and y.
  constexpr std::int64_t kFixed = 4 + 4 + 2 * 11 + 4;
  constexpr std::int64_t kSide = 16000;
  std::int64_t runs = (bytes - kFixed) / 7;
  std::int64_t coordinateBytes = bytes - kFixed - 7 * runs;
  if (coordinateBytes % 2 != 0) --runs, coordinateBytes += 7;
  const std::int64_t coordinates = coordinateBytes / 2;
  BigEndianBytes record;
  record.Short(1);
  record.Short(static_cast<std::int32_t>(coordinates));
  for (std::int64_t i = 0; i < coordinates; ++i) record.Short(static_cast<std::int32_t>(i));
  record.Short(kSide - 1);
  record.Short(kSide - 1);
  // Single black and white pixels in turn, the last run covering the rest.
  for (std::int64_t i = 0; i < runs; ++i) {
    record.bytes.append(3, i % 2 ? '\xff' : '\0');
    record.Long(i + 1 < runs ? 1 : kSide * kSide - (runs - 1));
  }
  for (int picture = 0; picture < 2; ++picture) {
    record.Short(0);
    record.Short(0);
    record.bytes.append(3, '\0');
    record.Long(1);
  }
  record.Short(2);
  record.Short(3);
  return record.bytes;
}

}  // namespace tessel::fuzzing
