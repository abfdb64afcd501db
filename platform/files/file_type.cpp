/*
 * Keeps a process-wide list of registered file types and finds them by name.
 */
#include "platform/files/file_type.h"

#include <algorithm>
#include <vector>

namespace tessel {
namespace {

std::vector<std::shared_ptr<FileType>>& Registered() {
  static std::vector<std::shared_ptr<FileType>> types;
  return types;
}

}  // namespace

void RegisterFileType(const std::shared_ptr<FileType>& type) {
  auto& types = Registered();
  // Duplicates are judged by object identity, not by name, and an empty pointer is ignored.
  if (type && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

std::shared_ptr<FileType> FindFileType(std::string_view name) {
  // Returns the first registered type with exactly that name.
  for (const auto& type : Registered())
    if (type->Name == name) return type;
  return nullptr;
}

}  // namespace tessel
