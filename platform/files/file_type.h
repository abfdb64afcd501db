#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"

namespace tessel {

// A kind of file the program knows: a name, its extensions (one string, several
// separated by semicolons) and the type and creator codes of the desktop it came
// from. On this platform the codes are kept as inert data.
class FileType : public Object {
 public:
  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;
};

// Makes the type known to the platform; registering the same object again does nothing.
void RegisterFileType(const std::shared_ptr<FileType>& type);
// The registered type of that name, or empty.
std::shared_ptr<FileType> FindFileType(std::string_view name);

}  // namespace tessel
