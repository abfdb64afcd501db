#pragma once
// Brush records that read in step but that no fuzz run's memory budget holds: the
// brush reader weighs each by its pictures' headers and its shape, refuses it and
// passes over the rest of the record, x and y included.

#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace tessel::fuzzing {

// An oval and three pictures of 16000 x 16000 pixels, each picture one run: 45
// bytes that stay too large for the budget through most changes a fuzzer makes.
inline std::string RefusedBrushRecord() {
  constexpr std::int32_t kSide = 16000;
  BigEndianBytes record;
  for (std::int32_t field : {2, kSide, kSide, 0}) record.Short(field);
  for (int picture = 0; picture < 3; ++picture) {
    record.Short(kSide - 1);
    record.Short(kSide - 1);
    record.bytes.append(3, '\x80');
    record.Long(std::int64_t(kSide) * kSide);
  }
  record.Short(2);
  record.Short(3);
  return record.bytes;
}

// One such record of exactly bytes bytes (at least 70), whose
// reading never goes back: a polygon 16000 pixels square, which the brush would be
// glued at, and pictures one pixel high with a run for every pixel, which the
// reader walks to their end and no further. The file reader's read-ahead runs on
// unbroken through it. The colour's runs, 7 bytes each, and the polygon's points,
// 4 bytes each, make up the length.
inline std::string RefusedBrushFiller(std::int64_t bytes) {
  // The polygon's tag and last index, the colour's header, the transparency and
  // the texture as 1 x 1 pictures, x and y.
  constexpr std::int64_t kFixed = 4 + 4 + 2 * 11 + 4;
  constexpr std::int64_t kFewestCoordinates = 4;
  std::int64_t runs = (bytes - kFixed - 2 * kFewestCoordinates) / 7;
  while ((bytes - kFixed - 7 * runs) % 4 != 0) --runs;
  const std::int64_t coordinates = (bytes - kFixed - 7 * runs) / 2;

  BigEndianBytes record;
  record.Short(1);
  record.Short(static_cast<std::int32_t>(coordinates));
  // Corners of the square in turn.
  for (std::int64_t i = 0; i < coordinates; ++i) record.Short(i % 4 == 0 || i % 4 == 3 ? 0 : 16000);
  auto picture = [&](std::int64_t width) {
    record.Short(static_cast<std::int32_t>(width - 1));
    record.Short(0);
    for (std::int64_t x = 0; x < width; ++x) {
      record.bytes.append(3, x % 2 ? '\xff' : '\0');
      record.Long(1);
    }
  };
  picture(runs);
  picture(1);
  picture(1);
  record.Short(2);
  record.Short(3);
  return record.bytes;
}

}  // namespace tessel::fuzzing
