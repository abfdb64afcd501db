#pragma once

#include <memory>
#include <string>

#include "platform/runtime/object.h"

namespace tessel {

class Channel;

// Reads a text file (UTF-8) line by line; FolderItem::OpenAsTextFile makes one.
class TextInputStream : public Object {
 public:
  explicit TextInputStream(std::unique_ptr<Channel> channel);
  ~TextInputStream() override;

  // The next line without its end; a line ends at LF, CR LF or CR. At the end of
  // the file, an empty string.
  std::string ReadLine();
  // Everything from here to the end.
  std::string ReadAll();
  bool EndOfFile() const;
  void Close();

 private:
  std::unique_ptr<Channel> channel_;
};

}  // namespace tessel
