/*
 * Orders names by comparing them left to right. Where both sides are at a digit, the whole digit
 * runs are compared by value; other characters are compared one at a time ignoring case. Only when
 * nothing differs that way do lengths and then plain bytes decide.
 */
#include "platform/files/natural_order.h"

#include <cctype>

namespace tessel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Compares the digit runs starting at a[i] and b[j] by value and moves past them.
int CompareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
  while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
  while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
  std::size_t endA = i, endB = j;
  while (endA < a.size() && IsDigit(a[endA])) ++endA;
  while (endB < b.size() && IsDigit(b[endB])) ++endB;
  int result = 0;
  // With no leading zeros left, a longer run is the larger number: "9" against "10" is 1 digit
  // against 2, so "file9" sorts first.
  if (endA - i != endB - j) {
    result = endA - i < endB - j ? -1 : 1;  // fewer significant digits: smaller
  } else {
    // Runs of equal length compare digit by digit, as their values do.
    const int c = a.substr(i, endA - i).compare(b.substr(j, endB - j));
    result = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  i = endA, j = endB;
  return result;
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      if (const int c = CompareNumbers(a, i, b, j)) return c < 0;
      continue;
    }
    const char ca = Lower(a[i]), cb = Lower(b[j]);
    // Compared as unsigned bytes, so non-ASCII bytes sort after every ASCII character.
    if (ca != cb) return static_cast<unsigned char>(ca) < static_cast<unsigned char>(cb);
    ++i, ++j;
  }
  // One name ended while the other goes on: "file" sorts before "file1".
  if ((i < a.size()) != (j < b.size())) return j < b.size();  // a shorter: first
  // Ties such as "a01" against "a1" fall back to bytes, where '0' < '1' puts "a01" first.
  return a < b;
}

}  // namespace tessel
