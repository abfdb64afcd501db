/*
 * Reads numbers from text and rounds them. Val skips leading blanks, measures the number at the
 * front with NumberLength, and converts only that much with strtod. IsNumeric also trims trailing
 * blanks and accepts the text only when that measure covers all of it.
 */
#include "platform/runtime/numeric.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace tessel {

double Round(double value) { return std::round(value); }
double Ceil(double value) { return std::ceil(value); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number that starts at text[0] (no leading blanks), 0 if none.
std::size_t NumberLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // Digits before and after the point are counted together, so "." or "-" alone measures 0 while
  // ".5" measures 2.
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < text.size() && IsDigit(text[j])) ++j, ++expDigits;
    // An exponent counts only with digits after it: "3e+" measures 1 and reads 3.
    if (expDigits > 0) i = j;
  }
  return i;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

}  // namespace

double Val(std::string_view text) {
  text = TrimLeft(text);
  const std::size_t n = NumberLength(text);
  if (n == 0) return 0;
  // The prefix is copied so that strtod gets a terminated string.
  return std::strtod(std::string(text.substr(0, n)).c_str(), nullptr);
}

bool IsNumeric(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return !text.empty() && NumberLength(text) == text.size();
}

}  // namespace tessel
