#pragma once
// The resolution an image file stores, as the platform's image readers see it.

#include <ostream>
#include <string>

namespace tessel::testing {

// Dots per inch across and down; 0 for a file that does not read as an image.
struct StoredDensity {
  int x = 0;
  int y = 0;
  bool operator==(const StoredDensity&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const StoredDensity& d) {
    return out << d.x << " x " << d.y << " dpi";
  }
};

// The density of the image in the file at path, rounded to whole dots per inch.
StoredDensity ReadStoredDensity(const std::string& path);

}  // namespace tessel::testing
