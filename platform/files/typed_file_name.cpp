/*
 * Works out the extension of a typed name and adds one when the name lacks it.
 */
#include "platform/files/typed_file_name.h"

#include <algorithm>
#include <cctype>

namespace tessel {

std::string TypedExtension(std::string_view typedPath) {
  const std::size_t slash = typedPath.rfind('/');
  // Only the last name counts: in "v1.2/cat" the dot belongs to a folder, so "cat" has no
  // extension.
  const std::string_view name = slash == std::string_view::npos ? typedPath : typedPath.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A name ending in a dot, such as "cat.", gives an empty extension here.
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string extension(name.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return extension;
}

std::string WithExtensionAdded(std::string_view typedPath, std::string_view extension) {
  std::string path(typedPath);
  // A name that already ends in a dot is not given a second: "cat." and "cat" both become
  // "cat.png".
  if (path.empty() || path.back() != '.') path += '.';
  return path.append(extension);
}

std::string NamedForType(std::string_view typedPath, std::string_view extension) {
  // "cat.JPG" saved as "png" stays "cat.JPG".
  if (extension.empty() || !TypedExtension(typedPath).empty()) return std::string(typedPath);
  return WithExtensionAdded(typedPath, extension);
}

}  // namespace tessel
