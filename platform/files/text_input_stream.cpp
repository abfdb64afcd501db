/*
 * Reads a text file through a Channel, one byte at a time; the channel's read-ahead keeps
 * single-byte reads cheap.
 */
#include "platform/files/text_input_stream.h"

#include "platform/internal/channel.h"

namespace tessel {

TextInputStream::TextInputStream(std::unique_ptr<Channel> channel) : channel_(std::move(channel)) {}
TextInputStream::~TextInputStream() = default;

std::string TextInputStream::ReadLine() {
  std::string line;
  char c;
  while (!channel_->AtEnd() && channel_->Read(&c, 1)) {
    if (c == '\n') break;
    // A CR that a LF follows is one line end, so that LF is consumed here; a lone CR ends the line
    // by itself.
    if (c == '\r') {
      char next;
      if (channel_->Peek(&next) && next == '\n') channel_->Read(&next, 1);
      break;
    }
    line.push_back(c);
  }
  // A last line without an end is returned as read.
  return line;
}

std::string TextInputStream::ReadAll() {
  std::string text;
  char c;
  while (!channel_->AtEnd() && channel_->Read(&c, 1)) text.push_back(c);
  return text;
}

bool TextInputStream::EndOfFile() const { return channel_->AtEnd(); }
void TextInputStream::Close() { channel_->Close(); }

}  // namespace tessel
