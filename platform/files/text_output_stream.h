#pragma once

#include <memory>
#include <string_view>

#include "platform/runtime/object.h"

namespace tessel {

class Channel;

// Writes a text file (UTF-8); FolderItem::CreateTextFile makes one. The file
// replaces its target only when Close() succeeds.
class TextOutputStream : public Object {
 public:
  explicit TextOutputStream(std::unique_ptr<Channel> channel);
  ~TextOutputStream() override;

  void Write(std::string_view text);
  // The text and a LF.
  void WriteLine(std::string_view text);
  bool WriteError() const;
  // False when anything written was lost; the target is then as it was.
  bool Close();

 private:
  std::unique_ptr<Channel> channel_;
};

}  // namespace tessel
